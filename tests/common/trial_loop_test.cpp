/*
 * Drives RunTrials with a scripted evaluator and a fake host to check the acceptance rule, what
 * gets reported, the trials since the best as the move schedule sees them, stopping, and the reset
 * of an evaluator that fell out of step. The last test checks FullRescore's copy, score and
 * copy-back cycle on real grids.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/trial_loop.h"
#include "tests/support/form_driver.h"

namespace {

using namespace common;

// An evaluator that plays back a script of scores and records what the loop asks of it.
struct ScriptedEvaluator {
    std::vector<int32_t> scores;
    // Index of the next scripted score; at() throws if the loop asks for more scores than the
    // script holds.
    std::size_t next = 0;
    bool inStep = true;
    std::vector<std::string> calls;
    std::vector<int32_t> cutoffs;

    void Reset(const Grid&, Grid&) { calls.push_back("reset"); }
    bool InStep(const Grid&) const { return inStep; }
    void Touch(Grid&, int64_t) {}
    // Each call records the cutoff it was given, which the tests compare with the best score at
    // that moment.
    int32_t Score(const Grid&, int32_t cutoff) {
        cutoffs.push_back(cutoff);
        return scores.at(next++);
    }
    void Accept(const Grid&, Grid&) { calls.push_back("accept"); }
    void Reject(const Grid&, const Grid&) { calls.push_back("reject"); }
};

struct Report {
    int32_t score;
    int64_t sinceBest;
    bool operator==(const Report&) const = default;
};

struct ScriptRun {
    std::vector<Report> reports;
    std::vector<int64_t> movesAsked;  // the trials since the best, as the move schedule saw them
    int32_t best;
    SearchProgress progress;
};

// The grids stay empty because the scripted evaluator never reads them; the test after this one
// shows the final best written back into run.best.
ScriptRun RunScript(ScriptedEvaluator& eval, int32_t best, test_support::FakeHost& host, bool& stop) {
    ScriptRun run{{}, {}, best, {}};
    Grid grid, trial;
    NoWorse accept;
    int64_t sinceBest = 0;
    RunTrials(
        grid, trial, eval, accept, {run.best, sinceBest},
        [&](Grid&, int64_t since) {
            run.movesAsked.push_back(since);
            return 1;
        },
        [&](int32_t score, int64_t since, int32_t) { run.reports.push_back({score, since}); }, stop, run.progress,
        host);
    return run;
}

// With best 6: the 5 is reported after 1 trial, the 7 rejected, the tied 5 kept silently, the 3
// reported 3 trials after the last best, another tie kept, and the 0 reported 2 trials later ends
// the run. The move schedule sees 0 right after each report.
TEST(RunTrials, KeepsTiesReportsOnlyBetterGridsAndStopsAtZero) {
    ScriptedEvaluator eval{.scores = {5, 7, 5, 3, 3, 0}};
    test_support::FakeHost host;
    bool stop = false;
    const ScriptRun run = RunScript(eval, 6, host, stop);

    EXPECT_EQ(run.reports, (std::vector<Report>{{5, 1}, {3, 3}, {0, 2}}));
    EXPECT_EQ(run.movesAsked, (std::vector<int64_t>{0, 0, 1, 2, 0, 1}));
    EXPECT_EQ(eval.calls, (std::vector<std::string>{"reset", "accept", "reject", "accept", "accept", "accept",
                                                    "accept"}));
    // The threshold a trial must meet is the evaluator's cutoff.
    EXPECT_EQ(eval.cutoffs, (std::vector<int32_t>{6, 5, 5, 5, 3, 3}));
    EXPECT_EQ(run.best, 0);
    EXPECT_TRUE(stop);
    EXPECT_EQ(run.progress.trials, 6);
    EXPECT_EQ(run.progress.bestScore, 0);
    EXPECT_EQ(host.pumps, 6);
}

// Every 9 is worse than 8, so all trials are rejected and nothing is reported; pump 2 puts the
// evaluator out of step, so the third trial starts with a reset, and pump 3 sets stop, so no
// fourth trial runs.
TEST(RunTrials, StopsAfterThePumpThatSetsTheFlagAndResetsAnEvaluatorOutOfStep) {
    ScriptedEvaluator eval{.scores = {9, 9, 9, 9}};
    test_support::FakeHost host;
    bool stop = false;
    host.onPump = [&] {
        // A handler run from the pump changes what the score reads, then Stop is pressed.
        if (host.pumps == 2) eval.inStep = false;
        if (host.pumps == 3) stop = true;
    };
    const ScriptRun run = RunScript(eval, 8, host, stop);

    EXPECT_TRUE(run.reports.empty());
    EXPECT_EQ(eval.calls, (std::vector<std::string>{"reset", "reject", "reject", "reset", "reject"}));
    EXPECT_EQ(run.progress.trials, 3);
}

// InStep is false before any reset, and the scorer runs once because Reset and Accept only copy.
TEST(FullRescore, EveryTrialStartsFromACopyAndAKeptTrialIsCopiedBack) {
    Grid grid;
    grid.Resize(2, 3);
    grid(0, 0) = 1;
    Grid trial;
    int scored = 0;
    FullRescore eval([&](const Grid& g) {
        ++scored;
        return g(0, 0);
    });
    EXPECT_FALSE(eval.InStep(grid));
    eval.Reset(grid, trial);
    EXPECT_EQ(trial, grid);
    trial(0, 0) = 7;
    EXPECT_EQ(eval.Score(trial, 0), 7);
    eval.Accept(trial, grid);
    EXPECT_EQ(grid(0, 0), 7);
    EXPECT_EQ(scored, 1);
}

}  // namespace
