/*
 * Tests of CheckedEvaluator, which scores each trial with both a fast evaluator and a full rescore
 * and throws when they disagree, and of WithEvaluator, which hands a body the evaluator for a
 * ScoringMode. ToldEvaluator serves as the fast evaluator: it returns the score it is given or
 * throws the error it is given, and reports a difference string. Its other hooks do nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/errors.h"
#include "common/scoring_choice.h"

namespace {

using namespace common;

// A fast evaluator that says what it is told: a score, or an error.
struct ToldEvaluator {
    int32_t score = 0;
    std::string error;
    std::string difference;

    void Reset(const Grid&, Grid&) {}
    bool InStep(const Grid&) const { return true; }
    void Touch(Grid&, int64_t) {}
    int32_t Score(const Grid&, int32_t) {
        // A non-empty error is thrown as RuntimeError at every Score, whatever the grid or cutoff.
        if (!error.empty()) throw RuntimeError(error);
        return score;
    }
    void Accept(const Grid&, Grid&) {}
    void Reject(const Grid&, const Grid&) {}
    std::string Difference(const Grid&) const { return difference; }
};

struct CheckCase {
    const char* what;
    int32_t fast;
    std::string fastError;
    int32_t full;
    std::string fullError;
    int32_t cutoff;
    std::string difference;  // what the fast evaluator says besides its score
    // The score returned, or the message thrown.
    std::optional<int32_t> score;
    std::string message;
};

// After seven trials, the failure messages name trial 8. Above a cutoff of 9, a fast score of 10
// counts only as a bound, so a full rescore of 12 passes and is returned, while a full 9 meets the
// cutoff and fails. The same error from both passes through unchanged, and a non-empty difference
// fails the check even when the scores are equal.
TEST(CheckedEvaluator, ComparesEveryTrialWithTheFullRescore) {
    const std::string failed = "Scoring check failed at trial 8: ";
    const CheckCase cases[] = {
        {"equal scores", 5, "", 5, "", 9, "", 5, ""},
        {"both above the cutoff, the fast one a bound", 10, "", 12, "", 9, "", 12, ""},
        {"different scores", 4, "", 5, "", 9, "", std::nullopt, failed + "the fast evaluator scores 4, the full rescore 5."},
        {"put above a cutoff it meets", 10, "", 9, "", 9, "", std::nullopt,
         failed + "the fast evaluator puts it above 9, the full rescore says \"9\"."},
        {"the same error", 0, "Range check error", 0, "Range check error", 9, "", std::nullopt, "Range check error"},
        {"an error only in full", 3, "", 0, "Integer overflow", 9, "", std::nullopt,
         failed + "the fast evaluator says \"3\", the full rescore \"Integer overflow\"."},
        {"an error only in fast", 0, "Integer overflow", 3, "", 9, "", std::nullopt,
         failed + "the fast evaluator says \"Integer overflow\", the full rescore \"3\"."},
        {"a kept count that drifted", 5, "", 5, "", 9, "team 3 meets team 4 twice, not once", std::nullopt,
         failed + "team 3 meets team 4 twice, not once."},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t trials = 7;
        ToldEvaluator fast{c.fast, c.fastError, c.difference};
        CheckedEvaluator eval(
            fast,
            [&](const Grid&) -> int32_t {
                // The full rescore throws RangeError, so the check below can tell that its error
                // reaches the caller with its own type.
                if (!c.fullError.empty()) throw RangeError(c.fullError);
                return c.full;
            },
            trials);
        Grid trial;
        if (c.score) {
            EXPECT_EQ(eval.Score(trial, c.cutoff), *c.score);
        } else {
            try {
                eval.Score(trial, c.cutoff);
                ADD_FAILURE() << "no error";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.what(), c.message);
                // The full rescore's own error reaches the caller as it was thrown.
                if (c.message == c.fullError) {
                    EXPECT_NE(dynamic_cast<const RangeError*>(&e), nullptr);
                }
            }
        }
    }
}

// With no trials made, each mode scores a one-row grid of three cells. Fast mode returns the fast
// 3 and full mode the full 7. Check mode sees 3 against 7 and throws, which the body records as
// -2.
TEST(WithEvaluator, GivesEachModeItsEvaluator) {
    const int64_t trials = 0;
    const auto full = [](const Grid&) { return 7; };
    const auto makeFast = [] { return ToldEvaluator{3, "", ""}; };
    const auto scored = [&](ScoringMode mode) {
        int32_t score = -1;
        WithEvaluator(mode, makeFast, full, trials, [&](auto& eval) {
            Grid grid, trial;
            grid.Resize(1, 3);
            eval.Reset(grid, trial);
            try {
                score = eval.Score(trial, 100);
            } catch (const RuntimeError&) {
                score = -2;
            }
        });
        return score;
    };
    EXPECT_EQ(scored(ScoringMode::kFast), 3);
    EXPECT_EQ(scored(ScoringMode::kFull), 7);
    EXPECT_EQ(scored(ScoringMode::kCheck), -2);
}

}  // namespace
