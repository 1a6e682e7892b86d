/*
 * Tests CostByCount, a table of costs by count that a rule function fills for one key at a time,
 * in its up-front and lazy fill modes. The rules push every count they are asked for onto `calls`,
 * which the fixture clears before each test, so a test sees which counts were worked out and when.
 * For sets the key. The call operator serves counts inside the table from the table and sends any
 * other count to the rule.
 */
#include "common/cost_by_count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Every call of the rule, so that a test sees what the table worked out and when.
std::vector<int32_t> calls;

int64_t Square(int32_t count, double scale) {
    calls.push_back(count);
    // The scale is cut to an integer, so Square(3, 2.0) = 9 × 2 = 18.
    return static_cast<int64_t>(count) * count * static_cast<int64_t>(scale);
}

struct Scale {
    // The key is compared with the defaulted ==, as a double key is with its own.
    int32_t by = 0;
    bool operator==(const Scale&) const = default;
};

// Raises for a count of 3 under a key of 0, so that a fill can fail half way.
int32_t FailsAtThree(int32_t count, const Scale& key) {
    calls.push_back(count);
    if (key.by == 0 && count == 3) throw std::runtime_error("no cost");
    return count * key.by;
}

using UpFront = common::CostByCount<&Square, common::CountFill::kUpFront>;
using Lazily = common::CostByCount<&Square, common::CountFill::kLazily>;

class CostByCountTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(CostByCountTest, UpFrontWorksOutTheWholeTableOncePerKey) {
    // A table of size 4 holds counts 0 to 3, so For(2.0) makes four calls. costs(3) = 9 × 2 = 18,
    // and entry 2 = 4 × 2 = 8.
    UpFront costs(4);
    costs.For(2.0);
    EXPECT_EQ(calls, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(costs(3), 18);
    EXPECT_EQ(costs.Data()[2], 8);
    costs.For(2.0);
    EXPECT_EQ(calls.size(), 4u) << "the same key keeps the table";
    // A new key refills all four counts: four more calls, and costs(3) = 9 × 3 = 27.
    costs.For(3.0);
    EXPECT_EQ(costs(3), 27) << "a new key refills it";
    EXPECT_EQ(calls.size(), 8u);
}

TEST_F(CostByCountTest, LazilyWorksOutEachCountWhenFirstAskedAndForgetsItWithTheKey) {
    Lazily costs(8);
    // A lazy For works out nothing. Count 5 is asked twice but computed once, so the calls are {5,
    // 0}.
    costs.For(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(costs(5), 25);
    EXPECT_EQ(costs(5), 25);
    EXPECT_EQ(costs(0), 0);
    EXPECT_EQ(calls, (std::vector<int32_t>{5, 0}));
    costs.For(2.0);
    EXPECT_EQ(costs(5), 50) << "a value kept for the old key is not served for the new one";
    EXPECT_EQ(calls, (std::vector<int32_t>{5, 0, 5}));
}

TEST_F(CostByCountTest, CountsOutsideTheTableGoToTheRuleEveryTime) {
    // Both tables have size 3, so count 3 lies outside, as do 1000 and -2. Each is sent to the
    // rule on every call, once per table.
    UpFront upFront(3);
    Lazily lazily(3);
    upFront.For(1.0);
    lazily.For(1.0);
    calls.clear();
    for (const int32_t count : {3, 3, 1000, -2}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(upFront(count), int64_t{count} * count);
        EXPECT_EQ(lazily(count), int64_t{count} * count);
    }
    EXPECT_EQ(calls, (std::vector<int32_t>{3, 3, 3, 3, 1000, 1000, -2, -2}));
}

TEST_F(CostByCountTest, ANaNKeyIsWorkedOutAfreshEachTime) {
    UpFront costs(2);
    // NaN never equals itself, so the second For counts as a new key and refills both counts: 2 +
    // 2 calls.
    costs.For(NAN);
    costs.For(NAN);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(CostByCountTest, AFillTheRuleStopsLeavesNoKeyBehind) {
    common::CostByCount<&FailsAtThree, common::CountFill::kUpFront> costs(5);
    // Scale{2} fills counts 0 to 4. Then Scale{0} fails at count 3, after counts 0 to 2.
    costs.For(Scale{2});
    EXPECT_THROW(costs.For(Scale{0}), std::runtime_error);
    EXPECT_EQ(costs.Size(), 0);
    // The key that failed is not taken for filled, nor is the one before kept.
    EXPECT_THROW(costs.For(Scale{0}), std::runtime_error);
    // The earlier Scale{2} table is not reused: the table refills, and 4 × 2 = 8.
    costs.For(Scale{2});
    EXPECT_EQ(costs(4), 8);
    EXPECT_EQ(costs.Size(), 5);
}

}  // namespace
