/*
 * Tests the checked integer and real arithmetic and the range checks, one call at a time: exact
 * results within range, the short run-time message of each failure, and the longer messages that
 * add a reason and a remedy. ErrorOf turns a call into the text of the RuntimeError it throws, so
 * each case table compares whole messages. Separate checks show that range errors throw
 * RangeError, which a RuntimeError handler also catches, while overflow is no RangeError.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "common/checked.h"
#include "common/errors.h"

namespace {

using namespace common;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

// The message a failing call raises, or "" when it succeeds.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.what();
    }
    return "";
}

TEST(Checked, ResultsWithinRangeAreExact) {
    EXPECT_EQ(Add(kMax - 1, 1), kMax);
    EXPECT_EQ(Sub(kMin + 1, 1), kMin);
    // 46341 × 46340 = 2147441940, so the product is -2147441940, just above kMin (-2147483648),
    // and must not be reported as overflow.
    EXPECT_EQ(Mul(-46341, 46340), -2147441940);
    // Div cuts toward zero: 7 / -2 = -3.5 becomes -3, and -7 / 2 becomes -3 as well.
    EXPECT_EQ(Div(7, -2), -3);
    EXPECT_EQ(Div(-7, 2), -3);
    // The remainder takes the sign of the dividend.
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_EQ(Mod(7, -3), 1);
    // Mod(kMin, -1) gives 0, while Div(kMin, -1) overflows in the failure cases below.
    EXPECT_EQ(Mod(kMin, -1), 0);
    EXPECT_EQ(Mod64(kMin64, -1), 0);
    EXPECT_EQ(Mod64(-7, 3), -1);
    EXPECT_EQ(Add64(kMax64 - 1, 1), kMax64);
    // 2^31 × 2^31 = 2^62: too large for 32 bits but exact in 64.
    EXPECT_EQ(Mul64(int64_t{1} << 31, int64_t{1} << 31), int64_t{1} << 62);
}

TEST(Checked, EveryFailureRaisesItsRunTimeMessage) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"add", [] { Add(kMax, 1); }, "Integer overflow"},
        {"sub", [] { Sub(kMin, 1); }, "Integer overflow"},
        {"mul", [] { Mul(65536, 32768); }, "Integer overflow"},
        {"div min by -1", [] { Div(kMin, -1); }, "Integer overflow"},
        {"div by 0", [] { Div(1, 0); }, "Division by zero"},
        {"mod by 0", [] { Mod(1, 0); }, "Division by zero"},
        {"mod64 by 0", [] { Mod64(1, 0); }, "Division by zero"},
        {"add64", [] { Add64(kMax64, 1); }, "Integer overflow"},
        {"sub64", [] { Sub64(kMin64, 1); }, "Integer overflow"},
        {"mul64", [] { Mul64(kMax64, 2); }, "Integer overflow"},
        {"real x/0", [] { FDiv(1.0, 0.0); }, "Floating point division by zero"},
        {"real -x/0", [] { FDiv(-1.0, 0.0); }, "Floating point division by zero"},
        {"real 0/0", [] { FDiv(0.0, 0.0); }, "Invalid floating point operation"},
        {"narrow above", [] { Narrow32(int64_t{kMax} + 1); }, "Range check error"},
        {"narrow below", [] { Narrow32(int64_t{kMin} - 1); }, "Range check error"},
        {"index -1", [] { Index(-1, 3); }, "Range check error"},
        {"index size", [] { Index(3, 3); }, "Range check error"},
        {"index empty", [] { Index(0, 0); }, "Range check error"},
    };
    // Messages are compared whole, so the short forms carry no appended reason.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message) << c.what;
}

// A failure told in full keeps the run time's text as its start, and a range error stays one
// (PartialPlanner's Read catches range errors alone).
TEST(Checked, FailuresToldInFullStartWithTheRunTimeText) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"real x/0", [] { FDiv(1.0, 0.0, "a single team has no one to meet", "set Teams to 2 or more"); },
         "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more."},
        {"real 0/0", [] { FDiv(0.0, 0.0, "nothing to share", "type a number"); },
         "Invalid floating point operation: nothing to share; type a number."},
        {"range", [] { ThrowRangeError("the break 100 lies past the last game (80)", "type breaks from 0 to 80"); },
         "Range check error: the break 100 lies past the last game (80); type breaks from 0 to 80."},
        {"teams changed", [] { ThrowCountChangedSinceSetup("players", 20, 40); },
         "Range check error: the number of players is now 20, but the grid was set up for 40; set it back to 40 or "
         "press Setup again."},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.message) << c.what;
    // The text "Range check error" makes ThrowExplained raise a RangeError, the type that Read
    // catches.
    EXPECT_THROW(ThrowExplained("Range check error", "a", "b"), RangeError);
    EXPECT_THROW(ThrowCountChangedSinceSetup("teams", 1, 2), RangeError);
    // With a nonzero divisor the reason and remedy are never used, and FDiv returns the plain
    // quotient.
    EXPECT_EQ(FDiv(1.0, 4.0, "never", "said"), 0.25);
}

TEST(Checked, BoundariesPass) {
    EXPECT_EQ(Narrow32(kMax), kMax);
    EXPECT_EQ(Narrow32(kMin), kMin);
    // Index accepts 0 up to size - 1 and returns the index as an unsigned size.
    EXPECT_EQ(Index(2, 3), 2u);
    EXPECT_EQ(FDiv(1.0, 4.0), 0.25);
}

TEST(Checked, RangeErrorIsItsOwnType) {
    // Read catches exactly this error, so it must be distinguishable from the others.
    EXPECT_THROW(Index(5, 1), RangeError);
    EXPECT_THROW(Narrow32(int64_t{1} << 40), RangeError);
    try {
        // The handler order matters. RangeError is also caught as a RuntimeError, so it must be
        // tested first to tell the two apart.
        Add(kMax, kMax);
        FAIL();
    } catch (const RangeError&) {
        FAIL() << "overflow is not a range error";
    } catch (const RuntimeError&) {
    }
}

TEST(Checked, NotAnIntegerMessageQuotesTheText) {
    EXPECT_EQ(ErrorOf([] { ThrowNotAnInteger("5x"); }), "'5x' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { ThrowOutOfMemory(); }), "Out of memory");
}

}  // namespace
