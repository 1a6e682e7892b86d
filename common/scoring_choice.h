// How a search gets its evaluator from the scoring mode: the planner's fast evaluator, the full
// rescore, or both checked against each other at every trial. Every planner offers all three by
// construction, since the checked one is made from the other two.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "errors.h"
#include "planner_form.h"
#include "text.h"
#include "trial_loop.h"

namespace common {

// A fast evaluator may explain a difference in what it keeps (a count, a text) that its score
// alone would not show; an empty text means none.
template <class E>
concept ExplainsDifference = requires(const E e, const Grid& trial) {
    { e.Difference(trial) } -> std::convertible_to<std::string>;
};

// Scores every trial with the fast evaluator and with the full rescore of the same trial grid,
// and stops the search at the first trial where they differ, in score, in error, or where the
// fast one put above the cutoff a trial that rescores at or below it.
// `trials` is the search's count of trials done, read to name the trial that failed.
template <TrialEvaluator Fast, class FullFn>
class CheckedEvaluator {
public:
    CheckedEvaluator(Fast fast, FullFn full, const int64_t& trials)
        : fast_(std::move(fast)), full_(std::move(full)), trials_(trials) {}

    void Reset(const Grid& grid, Grid& trial) { fast_.Reset(grid, trial); }
    bool InStep(const Grid& grid) { return fast_.InStep(grid); }
    void Touch(Grid& trial, int64_t game) { fast_.Touch(trial, game); }
    void Accept(Grid& trial, Grid& grid) { fast_.Accept(trial, grid); }
    void Reject(Grid& trial, Grid& grid) { fast_.Reject(trial, grid); }

    int32_t Score(Grid& trial, int32_t cutoff) {
        std::string fastError, fullError;
        std::exception_ptr fullFailure;
        int32_t fastScore = 0, fullScore = 0;
        try {
            fastScore = fast_.Score(trial, cutoff);
        } catch (const RuntimeError& e) {
            fastError = e.what();
        }
        try {
            fullScore = full_(static_cast<const Grid&>(trial));
        } catch (const RuntimeError& e) {
            fullError = e.what();
            fullFailure = std::current_exception();
        }
        const auto said = [](const std::string& error, int32_t score) {
            return "\"" + (error.empty() ? std::to_string(score) : error) + "\"";
        };
        std::string difference;
        if (fastError != fullError) {
            difference = "the fast evaluator says " + said(fastError, fastScore) + ", the full rescore " +
                         said(fullError, fullScore);
        } else if (fullError.empty() && fastScore > cutoff) {
            if (fullScore <= cutoff)
                difference = Sprintf("the fast evaluator puts it above %d, the full rescore says ", cutoff) +
                             said(fullError, fullScore);
        } else if (fullError.empty() && fastScore != fullScore) {
            difference = Sprintf("the fast evaluator scores %d, the full rescore %d", fastScore, fullScore);
        } else if constexpr (ExplainsDifference<Fast>) {
            if (fullError.empty()) difference = fast_.Difference(trial);
        }
        if (!difference.empty())
            throw ScoringCheckFailure(Sprintf("Scoring check failed at trial %lld: ", static_cast<long long>(trials_ + 1)) +
                               difference + ".");
        if (fullFailure) std::rethrow_exception(fullFailure);
        return fullScore;
    }

    Fast& Inner() { return fast_; }

private:
    Fast fast_;
    FullFn full_;
    const int64_t& trials_;
};

// Runs `search(evaluator)` with the evaluator the mode asks for: `makeFast()` makes the planner's
// fast evaluator, `full(grid)` is its full score. `trials` names a failed check's trial.
template <class MakeFast, class FullFn, class Search>
void WithEvaluator(ScoringMode mode, MakeFast&& makeFast, FullFn full, const int64_t& trials, Search&& search) {
    switch (mode) {
        case ScoringMode::kFull: {
            FullRescore eval(std::move(full));
            search(eval);
            return;
        }
        case ScoringMode::kCheck: {
            CheckedEvaluator eval(makeFast(), std::move(full), trials);
            search(eval);
            return;
        }
        case ScoringMode::kFast:
        default: {
            auto eval = makeFast();
            search(eval);
            return;
        }
    }
}

}  // namespace common
