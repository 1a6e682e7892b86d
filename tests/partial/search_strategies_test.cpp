// PartialPlanner's Go under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_host.h"
#include "tests/support/strategy_runs.h"

namespace {

using partial_test::Planner;

struct GoRun {
    std::vector<std::string> lines;
    int32_t bestScore;
    int32_t gridScore;  // the form's grid rescored after the run
};

// Go on a 20-team grid, whose Shuffle subset, Symmetric and scoring the caller may set.
struct GoSetup {
    int shuffle = 0;
    int n = 0;
    bool symmetric = false;
    common::ScoringMode scoring = common::ScoringMode::kFast;
};

GoRun Go(const GoSetup& setup, common::SearchStrategy strategy, int32_t threads, uint32_t seed, int trials) {
    Planner p;
    p.Size(20, 9);
    p.form.Symmetric.SetChecked(setup.symmetric);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    p.form.Shuffle.SetItemIndex(setup.shuffle);
    p.Type(p.form.ShuffleSpin, std::to_string(setup.n));
    p.form.SetScoringMode(setup.scoring);
    test_support::PressUnder(p, p.form.GoButton, strategy, threads, seed, trials);
    return {p.LinesFrom(0), int32_t(p.form.Progress().bestScore), p.form.ScoreGrid(p.form.Grid)};
}

TEST(PartialGoStrategies, RepeatForTheSameSeedAndKeepTheBestGrid) {
    const GoSetup setups[] = {
        {},
        {1, 12, false, common::ScoringMode::kFast},  // top 12 teams
        {3, 6, true, common::ScoringMode::kFast},    // first 6 games, mirrored
        {0, 0, false, common::ScoringMode::kFull},   // the lanes score fast, the reports in full
    };
    for (const GoSetup& setup : setups)
        for (const auto strategy : {common::SearchStrategy::kLate, common::SearchStrategy::kAnneal})
            for (const int32_t threads : {1, 2}) {
                SCOPED_TRACE("shuffle " + std::to_string(setup.shuffle) + ", rule " + std::to_string(int(strategy)) +
                             " on " + std::to_string(threads) + " threads");
                const GoRun first = Go(setup, strategy, threads, 41, 1500);
                EXPECT_EQ(Go(setup, strategy, threads, 41, 1500).lines, first.lines);
                // The grid left is the one the last report shows, whichever thread found it.
                const auto last = std::find_if(first.lines.rbegin(), first.lines.rend(),
                                               [](const std::string& l) { return l.starts_with("Score: "); });
                ASSERT_NE(last, first.lines.rend());
                EXPECT_TRUE(last->starts_with("Score: " + std::to_string(first.bestScore) + " ")) << *last;
                EXPECT_EQ(first.gridScore, first.bestScore);
            }
}

// A subset without two cells to swap stops every lane at its first move, and Go can be
// pressed again, as on one thread.
TEST(PartialGoStrategies, NothingToShuffleOnThreadsLeavesGoEnabled) {
    Planner p;
    p.Size(20, 9);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    const common::Grid start = p.form.Grid;
    p.form.Shuffle.SetItemIndex(1);  // top 0 teams
    p.Type(p.form.ShuffleSpin, "0");
    common::SearchOptions options;
    options.strategy = common::SearchStrategy::kLate;
    options.threads = 2;
    p.form.SetSearchOptions(options);
    const std::string message = p.Click(p.form.GoButton);
    EXPECT_NE(message.find("nothing to shuffle"), std::string::npos) << message;
    EXPECT_NE(message.find("\"top 0 teams\""), std::string::npos) << message;
    EXPECT_EQ(p.form.Grid, start);
    EXPECT_TRUE(p.form.GoButton.Enabled());
}

}  // namespace
