// Several searches from the same start at once, one a thread, of which only a new overall best
// is reported. The result does not depend on timing: a run with a trial budget prints the same
// for the same seed, rule and number of threads.
//
// How. Each thread ("lane") runs its own search: its own generator, its own copies of the grid
// and its own evaluator, made by the planner's worker factory from a snapshot of the settings;
// it logs each of its own new bests (the round, i.e. its trial number, and a copy of the grid).
// The calling thread handles rounds in order, once every lane has finished them: for round r
// it reports, lane by lane, each logged best of round r that beats the overall best, then
// counts the round and pumps the messages, exactly as the single search does after a trial. A
// lane runs at most kLead trials ahead of the last round handled. When the pump of round r
// sets the stop flag, every lane stops at its next trial and nothing after round r is
// reported, so the stop falls on a trial count, never on a time. A planner budget of N trials
// is N rounds, N trials on every thread.
//
// What a planner gives (the SearchWorker concept below): a factory, called on the calling
// thread once per lane before any lane starts, `makeWorker(Random random)` returning a worker
// by value (it need not be movable) that holds `random` for its moves and an evaluator over
// nothing but its own copies of the tables. Its `Evaluator()` returns that evaluator, and
// `Moves(trial, sinceBest)` applies a trial's moves to the trial grid, drawing from its own
// generator and calling its evaluator's Touch before each game it changes, and returns how
// many it made. Nothing a worker does may touch the form, the host or another worker.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "acceptance.h"
#include "grid.h"
#include "host.h"
#include "planner_form.h"
#include "random.h"
#include "trial_loop.h"

namespace common {

template <class W>
concept SearchWorker = requires(W& worker, Grid& trial, int64_t sinceBest) {
    requires TrialEvaluator<std::remove_reference_t<decltype(worker.Evaluator())>>;
    { worker.Moves(trial, sinceBest) } -> std::convertible_to<int32_t>;
};

template <class F>
concept WorkerFactory = requires(F& make, Random random) {
    requires SearchWorker<decltype(make(random))>;
};

// Lane `lane`'s generator seed: lane 0 draws the planner's own sequence, so its search is the
// one a single thread would run; the others are spread from it.
inline uint32_t LaneSeed(uint32_t seed, int32_t lane) {
    if (lane == 0) return seed;
    SplitMix mix(uint64_t{seed} << 32 | static_cast<uint32_t>(lane));
    return static_cast<uint32_t>(mix.Next() >> 32);
}

// The seed of a rule's own generator for a search whose generator starts at `seed`.
inline uint64_t RuleSeed(uint32_t seed) { return SplitMix(uint64_t{seed} ^ 0xA5A5A5A5'5A5A5A5Aull).Next(); }

namespace detail {

// A new best a lane found, waiting for the calling thread to reach its round.
struct LaneBest {
    int64_t round;
    int32_t score;
    int32_t moves;
    Grid grid;
};

template <class Worker, class Rule>
struct Lane {
    template <class Make, class MakeRule>
    Lane(Make& make, Random random, MakeRule& makeRule, const Grid& start, int32_t startScore)
        : worker(make(random)), rule(makeRule(random.Seed())), currentScore(startScore), best(startScore) {
        CopyGrid(start, current);
        CopyGrid(start, bestGrid);
    }

    Worker worker;
    Rule rule;
    Grid current, trial;
    Grid bestGrid;  // the lane's best, which it takes up again after a trial it cannot score
    int32_t currentScore;
    int32_t best;
    int64_t sinceBest = 0;
    bool inStep = false;

    // The last round this lane finished; kFinished once it ran its last (a score of 0, an error
    // or the stop).
    std::atomic<int64_t> done{0};
    std::mutex logMutex;
    std::deque<LaneBest> log;        // the lane's side, under logMutex
    std::deque<LaneBest> pending;    // the calling thread's side
    std::exception_ptr failure;      // written before done turns kFinished
    int64_t failedRound = 0;
};

inline constexpr int64_t kFinished = INT64_MAX;

}  // namespace detail

// Runs `threads` searches under the rules `makeRule(seed)` makes, from `grid` scored
// counts.best, until `stop` is set or a lane reaches 0; reports as RunTrials does. Leaves the
// planner's generator at a state drawn from its start and the rounds run, so that a next search
// differs and still repeats.
template <class Rule, class MakeWorker, class MakeRule, class OnBest>
    requires WorkerFactory<MakeWorker>
void RunThreads(int32_t threads, Random& random, Grid& grid, TrialCounts counts, MakeWorker& makeWorker,
                MakeRule&& makeRule, OnBest&& onBest, bool& stop, SearchProgress& progress, Host& host) {
    using Worker = decltype(makeWorker(std::declval<Random>()));
    using LaneT = detail::Lane<Worker, Rule>;
    // How far a lane may run ahead of the rounds handled: what bounds its log and what the
    // calling thread must catch up after a long handler in its pump.
    constexpr int64_t kLead = 1024;

    const uint32_t startSeed = random.Seed();
    std::vector<std::unique_ptr<LaneT>> lanes;
    for (int32_t i = 0; i < threads; ++i) {
        Random laneRandom;
        laneRandom.SetSeed(LaneSeed(startSeed, i));
        lanes.push_back(std::make_unique<LaneT>(makeWorker, laneRandom, makeRule, grid, counts.best));
    }

    std::atomic<int64_t> handled{0};      // rounds the calling thread has handled
    std::atomic<int64_t> stopAfter{detail::kFinished};  // no lane runs a round past this
    std::atomic<int32_t> published{counts.best};         // the overall best, to spare useless logs

    auto runLane = [&](LaneT& lane) {
        int64_t round = 0;
        try {
            while (true) {
                ++round;
                for (int64_t h = handled.load(std::memory_order_acquire); round - kLead > h;
                     h = handled.load(std::memory_order_acquire)) {
                    if (round > stopAfter.load(std::memory_order_acquire)) break;
                    handled.wait(h, std::memory_order_acquire);
                }
                if (round > stopAfter.load(std::memory_order_acquire)) break;
                auto moves = [&lane](Grid& trial, int64_t sinceBest) {
                    return lane.worker.Moves(trial, sinceBest);
                };
                const TrialStep step =
                    StepFromCurrent(lane.current, lane.currentScore, lane.bestGrid, lane.trial,
                                    lane.worker.Evaluator(), lane.rule, {lane.best, lane.sinceBest}, moves,
                                    lane.inStep);
                if (step.newBest) {
                    lane.sinceBest = 0;
                    CopyGrid(lane.current, lane.bestGrid);
                    // A best no better than one already reported for an earlier round would not
                    // be reported either: the overall best only falls as rounds are handled.
                    if (lane.best < published.load(std::memory_order_relaxed)) {
                        detail::LaneBest found{round, lane.best, step.moves, {}};
                        CopyGrid(lane.current, found.grid);
                        std::lock_guard lock(lane.logMutex);
                        lane.log.push_back(std::move(found));
                    }
                }
                lane.done.store(round, std::memory_order_release);
                if (lane.best == 0) break;
            }
        } catch (...) {
            lane.failure = std::current_exception();
            lane.failedRound = round;
        }
        lane.done.store(detail::kFinished, std::memory_order_release);
    };

    // Whatever ends the calling thread's loop (the stop, a report that fails, a lane's error)
    // stops every lane at its next trial and waits for it.
    struct Crew {
        std::vector<std::jthread> threads;
        std::atomic<int64_t>& stopAfter;
        std::atomic<int64_t>& handled;
        ~Crew() {
            stopAfter.store(-1, std::memory_order_release);
            handled.store(detail::kFinished, std::memory_order_release);
            handled.notify_all();
            threads.clear();  // joins
        }
    } crew{{}, stopAfter, handled};
    for (auto& lane : lanes) crew.threads.emplace_back([&runLane, &lane] { runLane(*lane); });

    int64_t round = 0;
    bool ended = false;
    while (!ended) {
        int64_t ready = detail::kFinished;
        for (auto& lane : lanes) ready = std::min(ready, lane->done.load(std::memory_order_acquire));
        if (ready <= round) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        for (auto& lane : lanes) {
            std::lock_guard lock(lane->logMutex);
            for (auto& found : lane->log) lane->pending.push_back(std::move(found));
            lane->log.clear();
        }
        while (round < ready && !ended) {
            ++round;
            ++counts.sinceBest;
            for (auto& lane : lanes) {
                while (!lane->pending.empty() && lane->pending.front().round == round) {
                    detail::LaneBest& found = lane->pending.front();
                    if (found.score < counts.best) {
                        counts.best = found.score;
                        published.store(counts.best, std::memory_order_relaxed);
                        CopyGrid(found.grid, grid);
                        onBest(counts.best, counts.sinceBest, found.moves);
                        counts.sinceBest = 0;
                    }
                    lane->pending.pop_front();
                }
                // A lane that failed has finished: its error is read only once it says so.
                if (lane->done.load(std::memory_order_acquire) == detail::kFinished && lane->failure &&
                    lane->failedRound == round)
                    std::rethrow_exception(lane->failure);
            }
            if (counts.best == 0) stop = true;
            progress.trials += threads;
            progress.bestScore = counts.best;
            host.ProcessMessages();
            if (stop) ended = true;
        }
        handled.store(round, std::memory_order_release);
        handled.notify_all();
    }
    random.SetSeed(LaneSeed(startSeed ^ static_cast<uint32_t>(round), threads));
}

}  // namespace common
