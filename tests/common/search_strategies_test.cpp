#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/acceptance.h"
#include "common/errors.h"
#include "common/run_search.h"
#include "tests/support/form_driver.h"

namespace {

using namespace common;

// ---- Acceptance rules ---------------------------------------------------------------------

TEST(LateAcceptance, ThresholdIsTheHigherOfNowAndTheScoreHeldLengthTrialsAgo) {
    LateAcceptance rule(3);
    // Before any grid was scored the rule asks no more than the specified search.
    EXPECT_EQ(rule.Before(kUnscored).threshold, kUnscored);
    rule.After(50, 50);  // the first score fills the history
    struct Step {
        int32_t current;    // the score held before the trial
        int32_t threshold;  // what the trial must meet
        int32_t after;      // the score held after it
    };
    const Step steps[] = {
        {50, 50, 40},  // history 50 50 50 -> 50 40 50 (the slot just read is overwritten)
        {40, 50, 45},  // reads 50 (slot 2)
        {45, 50, 45},  // reads 50 (slot 0, written by the first score)
        {45, 45, 30},  // reads 40 (slot 1): the current score is higher
        {30, 45, 30},  // reads 45
        {30, 45, 30},  // reads 45
        {30, 30, 30},
    };
    for (const Step& step : steps) {
        const Verdict verdict = rule.Before(step.current);
        EXPECT_EQ(verdict.threshold, step.threshold) << "at current " << step.current;
        EXPECT_EQ(verdict.cutoff, verdict.threshold);
        rule.After(step.after, step.after);
    }
}

TEST(Annealing, ThresholdRisesAreExponentialDrawsOfTheTemperatureMadeBeforeScoring) {
    Annealing rule(7, {10.0, 0, 1000000000});
    Annealing same(7, {10.0, 0, 1000000000});
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const Verdict verdict = rule.Before(100);
        EXPECT_EQ(verdict.threshold, same.Before(100).threshold);  // the same seed, the same thresholds
        EXPECT_EQ(verdict.cutoff, verdict.threshold);
        ASSERT_GE(verdict.threshold, 100);
        sum += verdict.threshold - 100;
        rule.After(100, 100);
        same.After(100, 100);
    }
    // floor of an exponential of mean 10 has mean 1 / (e^(1/10) - 1), about 9.51; the period is
    // long, so the temperature stays at 10 within a thousandth.
    EXPECT_NEAR(sum / kDraws, 9.51, 0.3);
    // Near the top of the range the threshold stops at the largest score, not past it.
    EXPECT_EQ(rule.Before(kUnscored - 1).threshold >= kUnscored - 1, true);
}

TEST(Annealing, CoolsOverTheBudgetOrOverEachPeriod) {
    Annealing budgeted(1, {8.0, 100, 1000});
    Annealing periodic(1, {8.0, 0, 100});
    for (int i = 0; i < 100; ++i) {
        budgeted.Before(10), budgeted.After(10, 10);
        periodic.Before(10), periodic.After(10, 10);
    }
    EXPECT_DOUBLE_EQ(budgeted.Temperature(), 8.0 * Annealing::kEndRatio);
    EXPECT_DOUBLE_EQ(periodic.Temperature(), 8.0);  // a new period starts hot again
    for (int i = 0; i < 50; ++i) budgeted.Before(10), budgeted.After(10, 10);
    EXPECT_DOUBLE_EQ(budgeted.Temperature(), 8.0 * Annealing::kEndRatio);  // and stays cold past the budget
}

TEST(Annealing, WithATimeBudgetCoolsOverTheTimeAndNeverReheats) {
    static double now = 0.0;
    Annealing::Settings settings{8.0, 0, 100};
    settings.seconds = 10.0;
    settings.clock = [] { return now; };
    Annealing rule(1, settings);
    const auto run = [&rule](int64_t trials) {
        for (int64_t i = 0; i < trials; ++i) rule.Before(10), rule.After(10, 10);
    };
    now = 5.0;
    run(Annealing::kTemperatureTrials + 1);  // the clock is read again
    EXPECT_DOUBLE_EQ(rule.Temperature(), 8.0 * std::sqrt(Annealing::kEndRatio));
    now = 30.0;
    run(Annealing::kTemperatureTrials);
    EXPECT_DOUBLE_EQ(rule.Temperature(), 8.0 * Annealing::kEndRatio);  // cold past the time, many periods on

    // A trial budget, when there is one, is what the cooling follows.
    settings.budget = 1000;
    Annealing budgeted(1, settings);
    for (int i = 0; i < 500; ++i) budgeted.Before(10), budgeted.After(10, 10);
    EXPECT_DOUBLE_EQ(budgeted.Temperature(), 8.0 * std::sqrt(Annealing::kEndRatio));
}

TEST(Annealing, SamplesItsStartFromTheRisesOfTheFirstTrials) {
    Annealing rule(3, {0.0, 0, 1000000});
    for (int64_t i = 0; i < Annealing::kSampleTrials; ++i) {
        const Verdict verdict = rule.Before(100);
        EXPECT_EQ(verdict.threshold, 100);  // the specified search while it samples
        EXPECT_GT(verdict.cutoff, 1000000);  // with exact scores
        // Rises of 20 on every other trial, of 500 on one in twenty-five: the steep ones do not
        // set the start.
        rule.After(i % 2 ? 90 : i % 25 == 0 ? 600 : 120, 100);
    }
    EXPECT_DOUBLE_EQ(rule.Start(), Annealing::kStartPerRise * 20);
    EXPECT_GE(rule.Before(100).threshold, 100);
}

TEST(Annealing, HearsOnlyTheRisesOfTrialsOfAMoveOrTwoAndSamplesUntilItHeardEnough) {
    // Bursts of many moves that rise by 5000, and one trial in 40 of a single move that rises
    // by 30: the start comes from the small rises, once a hundred of them were heard.
    Annealing rule(3, {0.0, 0, 1000000});
    int64_t trials = 0;
    for (; rule.Start() == 0.0 && trials < Annealing::kMostSampleTrials; ++trials) {
        const bool nudge = trials % 40 == 0;
        rule.Moves(nudge ? 1 : 60);
        EXPECT_EQ(rule.Before(100).threshold, 100);
        rule.After(nudge ? 130 : 5100, 100);
    }
    EXPECT_EQ(trials, 40 * (Annealing::kSampleRises - 1) + 1);
    EXPECT_DOUBLE_EQ(rule.Start(), Annealing::kStartPerRise * 30);

    // Nothing but bursts: sampling stops in time, from the smallest rise heard.
    Annealing bursting(3, {0.0, 0, 1000000});
    for (trials = 0; bursting.Start() == 0.0 && trials < 2 * Annealing::kMostSampleTrials; ++trials) {
        bursting.Moves(60);
        bursting.Before(100);
        bursting.After(trials == 7 ? 2100 : 5100, 100);
    }
    EXPECT_EQ(trials, Annealing::kMostSampleTrials);
    EXPECT_DOUBLE_EQ(bursting.Start(), Annealing::kStartPerRise * 2000);
}

TEST(Annealing, WithoutABudgetEachCoolingLastsTwiceAsLongAsTheOneBefore) {
    Annealing rule(1, {8.0, 0, 100});
    auto run = [&](int trials) {
        for (int i = 0; i < trials; ++i) rule.Before(10), rule.After(10, 10);
    };
    run(100);
    EXPECT_DOUBLE_EQ(rule.Temperature(), 8.0);  // the second cooling starts hot
    run(100);
    EXPECT_DOUBLE_EQ(rule.Temperature(), 8.0 * std::sqrt(Annealing::kEndRatio));  // half way through 200
    run(100);
    EXPECT_DOUBLE_EQ(rule.Temperature(), 8.0);  // the third, of 400, starts
    run(399);
    EXPECT_NEAR(rule.Temperature(), 8.0 * Annealing::kEndRatio, 0.01);
}

TEST(Annealing, ASampledStartIsTakenAgainFromTheRisesAtTheEndOfEachCooling) {
    const int64_t period = 3 * Annealing::kSampleTrials;
    Annealing rule(5, {0.0, 0, period});
    for (int64_t i = 0; i < period; ++i) {
        const Verdict verdict = rule.Before(100);
        const bool last = i >= period - Annealing::kSampleTrials;
        // The first trials sample as before; the last of the cooling are scored exactly, the
        // ones between against their threshold.
        if (i < Annealing::kSampleTrials || last) {
            EXPECT_GT(verdict.cutoff, 1000000) << "trial " << i;
        }
        else EXPECT_EQ(verdict.cutoff, verdict.threshold) << "trial " << i;
        // Steep rises early, rises of 4 once the search has settled in a basin.
        rule.After(i < Annealing::kSampleTrials ? 300 : last ? 104 : 90, 100);
        if (i == Annealing::kSampleTrials) {
            EXPECT_DOUBLE_EQ(rule.Start(), Annealing::kStartPerRise * 200);
        }
    }
    EXPECT_DOUBLE_EQ(rule.Start(), Annealing::kStartPerRise * 4);
    EXPECT_DOUBLE_EQ(rule.Temperature(), Annealing::kStartPerRise * 4);
}

// ---- A toy planner: one game of kSlots places whose values are swapped ---------------------

constexpr int32_t kSlots = 12;

// A rugged score with local optima a swap cannot leave, and no score of 0 unless `zeroable`.
struct ToyScore {
    bool zeroable = false;
    int32_t operator()(const Grid& grid) const {
        int32_t score = zeroable ? 0 : 1;
        const int32_t* row = grid.Row(0);
        for (int32_t i = 0; i < kSlots; ++i) {
            const int32_t d = row[i] - i;
            score += zeroable ? (d < 0 ? -d : d) : (row[i] * 7 + i * 5) % 13 + (i > 0 && row[i] < row[i - 1] ? 3 : 0);
        }
        return score;
    }
};

// Counts what every evaluator of a run scores, on whatever thread; fails at every trial from
// its failAt-th on, and refuses to score a grid more than `refuseRise` above the least score it
// gave (the search's best), as a planner's rules refuse a pair met too often.
struct ToyEvaluator : FullRescore<ToyScore> {
    explicit ToyEvaluator(ToyScore score, int64_t failAt = 0, int32_t refuseRise = kUnscored)
        : FullRescore<ToyScore>(score), failAt(failAt), refuseRise(refuseRise) {}
    int32_t Score(const Grid& trial, int32_t cutoff) {
        if (++scored >= failAt && failAt > 0) throw RuntimeError("toy failure");
        const int32_t score = FullRescore<ToyScore>::Score(trial, cutoff);
        if (int64_t{score} - least > refuseRise) {
            ++refused;
            throw RangeError("toy refusal");
        }
        least = std::min(least, score);
        return score;
    }
    int64_t failAt;
    int32_t refuseRise;
    int32_t least = kUnscored;
    int64_t scored = 0;
    static inline std::atomic<int64_t> refused{0};
};

void ToyMove(Grid& trial, Random& random) {
    const int32_t a = random.Below(kSlots), b = random.Below(kSlots);
    trial.SwapCells(0, 0, a, b);
}

struct ToyWorker {
    ToyWorker(Random r, ToyScore score, int64_t failAt, int32_t refuseRise)
        : random(r), eval(score, failAt, refuseRise) {}
    ToyWorker(const ToyWorker&) = delete;
    ToyEvaluator& Evaluator() { return eval; }
    int32_t Moves(Grid& trial, int64_t) {
        ToyMove(trial, random);
        return 1;
    }
    Random random;
    ToyEvaluator eval;
};

struct ToyWorkers {
    ToyScore score;
    int64_t failAt = 0;  // every lane's trials fail from this many of its own trials on
    int32_t refuseRise = kUnscored;
    ToyWorker operator()(Random random) const { return ToyWorker(random, score, failAt, refuseRise); }
};
static_assert(WorkerFactory<ToyWorkers>);

struct Reported {
    int32_t score;
    std::vector<int32_t> grid;
    bool operator==(const Reported&) const = default;
};

struct ToyRun {
    std::vector<Reported> reports;
    int32_t best = kUnscored;
    int64_t trials = 0;
    int pumps = 0;
    uint32_t seedAfter = 0;
    std::string error;
    bool operator==(const ToyRun&) const = default;
};

// Runs the toy planner for `rounds` pumps (the budget presses Stop in the pump, as planner-cli
// does) from the grid 11, 10, ..., 0.
ToyRun RunToy(SearchOptions options, uint32_t seed, int rounds, ToyWorkers workers = {}) {
    test_support::FakeHost host;
    bool stop = false;
    host.onPump = [&] {
        if (host.pumps == rounds) stop = true;
    };
    Grid grid, trial;
    grid.Resize(1, kSlots);
    for (int32_t i = 0; i < kSlots; ++i) grid(0, i) = kSlots - 1 - i;
    Random random;
    random.SetSeed(seed);
    ToyEvaluator eval(workers.score, 0, workers.refuseRise);
    SearchProgress progress;
    ToyRun run;
    int64_t sinceBest = 0;
    try {
        RunSearch(
            options, random, grid, trial, eval, {run.best, sinceBest},
            [&](Grid& t, int64_t) {
                ToyMove(t, random);
                return 1;
            },
            [&](int32_t score, int64_t, int32_t) {
                // The grid the planner keeps is the one reported, and it scores what is reported.
                EXPECT_EQ(workers.score(grid), score);
                run.reports.push_back({score, std::vector<int32_t>(grid.Row(0), grid.Row(0) + kSlots)});
            },
            workers, stop, progress, host);
    } catch (const RuntimeError& e) {
        run.error = e.what();
    }
    EXPECT_EQ(workers.score(grid), run.reports.empty() ? workers.score(grid) : run.best);
    run.trials = progress.trials;
    run.pumps = host.pumps;
    run.seedAfter = random.Seed();
    return run;
}

SearchOptions Options(SearchStrategy strategy, int32_t threads) {
    SearchOptions options;
    options.strategy = strategy;
    options.threads = threads;
    options.lateLength = 20;
    options.temperature = 3.0;
    options.annealPeriod = 500;
    return options;
}

const SearchStrategy kStrategies[] = {SearchStrategy::kImprove, SearchStrategy::kLate, SearchStrategy::kAnneal};

TEST(RunSearch, ImproveOnOneThreadIsTheSpecifiedSearch) {
    // The same run through RunTrials with NoWorse, by hand.
    test_support::FakeHost host;
    bool stop = false;
    host.onPump = [&] { stop = host.pumps == 3000; };
    Grid grid, trial;
    grid.Resize(1, kSlots);
    for (int32_t i = 0; i < kSlots; ++i) grid(0, i) = kSlots - 1 - i;
    Random random;
    random.SetSeed(42);
    FullRescore eval{ToyScore{}};
    NoWorse accept;
    SearchProgress progress;
    int32_t best = kUnscored;
    int64_t sinceBest = 0;
    std::vector<Reported> reports;
    RunTrials(
        grid, trial, eval, accept, {best, sinceBest},
        [&](Grid& t, int64_t) {
            ToyMove(t, random);
            return 1;
        },
        [&](int32_t score, int64_t, int32_t) {
            reports.push_back({score, std::vector<int32_t>(grid.Row(0), grid.Row(0) + kSlots)});
        },
        stop, progress, host);

    const ToyRun run = RunToy(SearchOptions{}, 42, 3000);
    EXPECT_EQ(run.reports, reports);
    EXPECT_EQ(run.seedAfter, random.Seed());
}

TEST(RunSearch, EveryStrategyKeepsItsBestAndReportsOnlyBetterGrids) {
    for (const SearchStrategy strategy : kStrategies)
        for (const int32_t threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << "strategy " << int(strategy) << ", threads " << threads);
            const ToyRun run = RunToy(Options(strategy, threads), 9, 4000);
            ASSERT_FALSE(run.reports.empty());
            for (std::size_t i = 1; i < run.reports.size(); ++i)
                EXPECT_LT(run.reports[i].score, run.reports[i - 1].score);
            EXPECT_EQ(run.best, run.reports.back().score);
            EXPECT_EQ(run.pumps, 4000);
            EXPECT_EQ(run.trials, int64_t{4000} * threads);
        }
}

TEST(RunSearch, RulesBeyondImproveLeaveALocalOptimumThatImproveCannot) {
    // Over many seeds the specified search stops at local optima of the rugged score; the
    // other rules, given the same trials, end lower on the whole.
    int64_t improve = 0, late = 0, anneal = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        improve += RunToy(Options(SearchStrategy::kImprove, 1), seed, 3000).best;
        late += RunToy(Options(SearchStrategy::kLate, 1), seed, 3000).best;
        anneal += RunToy(Options(SearchStrategy::kAnneal, 1), seed, 3000).best;
    }
    EXPECT_LT(late, improve);
    EXPECT_LT(anneal, improve);
}

TEST(RunSearch, ThreadsRepeatForTheSameSeedAndBudget) {
    for (const SearchStrategy strategy : kStrategies) {
        SCOPED_TRACE(testing::Message() << "strategy " << int(strategy));
        // Budgets shorter and longer than how far a thread may run ahead.
        for (const int rounds : {1, 700, 5000}) {
            const ToyRun first = RunToy(Options(strategy, 3), 5, rounds);
            for (int again = 0; again < 3; ++again) EXPECT_EQ(RunToy(Options(strategy, 3), 5, rounds), first);
            EXPECT_NE(RunToy(Options(strategy, 3), 6, rounds).seedAfter, first.seedAfter);
        }
    }
}

TEST(RunSearch, ThreadsStopAtZeroAndAtAnErrorInTheRoundTheyHappen) {
    // A score of 0 ends the search at its round, without a Stop.
    ToyWorkers zeroable{{true}, 0};
    const ToyRun zero = RunToy(Options(SearchStrategy::kImprove, 2), 4, 1000000, zeroable);
    EXPECT_EQ(zero.best, 0);
    EXPECT_LT(zero.pumps, 1000000);
    EXPECT_EQ(zero.trials, int64_t{zero.pumps} * 2);
    EXPECT_EQ(RunToy(Options(SearchStrategy::kImprove, 2), 4, 1000000, zeroable), zero);

    // A lane's error ends the search in the round it happened, before that round's pump: at
    // once from a grid as good as the lane's best, else at the next trial, from the best taken up.
    ToyWorkers failing{{}, 300};
    const ToyRun failed = RunToy(Options(SearchStrategy::kLate, 2), 4, 1000000, failing);
    EXPECT_EQ(failed.error, "toy failure");
    EXPECT_GE(failed.pumps, 299);
    EXPECT_LE(failed.pumps, 300);
    EXPECT_EQ(RunToy(Options(SearchStrategy::kLate, 2), 4, 1000000, failing), failed);
}

TEST(RunSearch, ATrialTheRulesRefuseNextToADriftedGridIsTurnedDown) {
    // Annealing hot enough to wander far above its best meets grids the score refuses; the
    // search takes up its best again and runs its budget, on one thread and on several. A swap
    // moves two places and their four neighbours, so it raises the score by at most
    // 2 * 12 + 4 * 3: no trial from a grid as good as the best is refused. The specified
    // search, whose grid is always its best, stops at such a trial with the error.
    const ToyWorkers refusing{{}, 0, 2 * 12 + 4 * 3};
    SearchOptions hot = Options(SearchStrategy::kAnneal, 1);
    hot.temperature = 60.0;
    for (const int32_t threads : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        hot.threads = threads;
        ToyEvaluator::refused = 0;
        const ToyRun run = RunToy(hot, 3, 5000, refusing);
        EXPECT_EQ(run.error, "");
        EXPECT_EQ(run.pumps, 5000);
        EXPECT_GT(ToyEvaluator::refused.load(), 0);
        EXPECT_FALSE(run.reports.empty());
    }
    EXPECT_EQ(RunToy(Options(SearchStrategy::kImprove, 1), 3, 5000, ToyWorkers{{}, 0, 0}).error, "toy refusal");
}

TEST(RunSearch, StopFromThePumpEndsEveryThreadAtOnce) {
    // A search without a budget stops when a handler in the pump sets the flag, however far the
    // threads have run ahead: the call returns, and no round after it is counted.
    for (const int32_t threads : {2, 4}) {
        const ToyRun run = RunToy(Options(SearchStrategy::kAnneal, threads), 11, 12345);
        EXPECT_EQ(run.pumps, 12345);
        EXPECT_EQ(run.trials, int64_t{12345} * threads);
    }
}

}  // namespace
