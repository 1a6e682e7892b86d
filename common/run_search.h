// The one entry point of a planner's search: the specified search on the calling thread, or
// one of the other acceptance rules, on one thread or on several (search_options.h).
//
// A planner passes what RunTrials takes, its generator and the form's search options, and,
// to run on threads, a worker factory (search_threads.h: `makeWorker(Random)` returning a
// worker with `Evaluator()` and `Moves(trial, sinceBest)`). With the strategy Improve and one
// thread this is RunTrials with NoWorse, call for call. A planner without a worker factory
// runs every strategy on the calling thread.
//
// On threads, onBest runs on the calling thread after `grid` was copied from the thread that
// found it: what the planner's own evaluator left behind (a text it fills while scoring)
// belongs to another grid, so a report that reads such state rescores `grid` first.
#pragma once

#include <cstdint>
#include <utility>

#include "acceptance.h"
#include "random.h"
#include "search_options.h"
#include "search_threads.h"
#include "trial_loop.h"

namespace common {

// A factory for planners that cannot run on threads yet.
struct NoWorkers {};

inline LateAcceptance MakeLateAcceptance(const SearchOptions& options) {
    return LateAcceptance(options.lateLength > 0 ? options.lateLength : kLateLength);
}

inline Annealing MakeAnnealing(const SearchOptions& options, uint32_t seed) {
    return Annealing(RuleSeed(seed),
                     {options.temperature, options.trialBudget, options.annealPeriod, options.secondsBudget});
}

template <TrialEvaluator E, class ApplyMoves, class OnBest, class MakeWorker>
void RunSearch(const SearchOptions& options, Random& random, Grid& grid, Grid& trial, E& eval, TrialCounts counts,
               ApplyMoves&& applyMoves, OnBest&& onBest, MakeWorker&& makeWorker, bool& stop,
               SearchProgress& progress, Host& host) {
    constexpr bool kThreads = WorkerFactory<std::remove_cvref_t<MakeWorker>>;
    if constexpr (kThreads) {
        if (options.threads > 1) {
            const auto run = [&](auto makeRule) {
                using Rule = decltype(makeRule(uint32_t{}));
                RunThreads<Rule>(options.threads, random, grid, counts, makeWorker, makeRule, onBest, stop, progress,
                                 host);
            };
            switch (options.strategy) {
                case SearchStrategy::kLate: run([&](uint32_t) { return MakeLateAcceptance(options); }); return;
                case SearchStrategy::kAnneal:
                    run([&](uint32_t seed) { return MakeAnnealing(options, seed); });
                    return;
                case SearchStrategy::kImprove:
                default: run([](uint32_t) { return ImproveRule{}; }); return;
            }
        }
    }
    switch (options.strategy) {
        case SearchStrategy::kLate: {
            LateAcceptance accept = MakeLateAcceptance(options);
            RunTrials(grid, trial, eval, accept, counts, applyMoves, onBest, stop, progress, host);
            return;
        }
        case SearchStrategy::kAnneal: {
            Annealing accept = MakeAnnealing(options, random.Seed());
            RunTrials(grid, trial, eval, accept, counts, applyMoves, onBest, stop, progress, host);
            return;
        }
        case SearchStrategy::kImprove:
        default: {
            NoWorse accept;
            RunTrials(grid, trial, eval, accept, counts, std::forward<ApplyMoves>(applyMoves),
                      std::forward<OnBest>(onBest), stop, progress, host);
            return;
        }
    }
}

}  // namespace common
