// FullPlanner's Go team and Go game under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using full_test::Planner;

struct GoRun {
    std::vector<std::string> lines;
    int32_t bestScore;
    int32_t gridScore;  // the form's grid rescored after the run
};

GoRun Go(common::Button full::TMainForm::*button, common::SearchStrategy strategy, int32_t threads, uint32_t seed,
         int trials) {
    Planner p;
    p.Size(12, 6);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    common::SearchOptions options;
    options.strategy = strategy;
    options.threads = threads;
    options.trialBudget = trials;
    p.form.SetSearchOptions(options);
    p.form.RandomGenerator().SetSeed(seed);
    p.StopAfter(trials);
    EXPECT_EQ(p.Click(p.form.*button), "");
    return {p.LinesFrom(0), int32_t(p.form.Progress().bestScore), p.form.ScoreGrid(p.form.Grid)};
}

TEST(FullGoStrategies, RepeatForTheSameSeedAndKeepTheBestGrid) {
    for (const auto button : {&full::TMainForm::GoTeamButton, &full::TMainForm::GoGameButton})
        for (const auto strategy : {common::SearchStrategy::kLate, common::SearchStrategy::kAnneal})
            for (const int32_t threads : {1, 2}) {
                SCOPED_TRACE(std::to_string(int(strategy)) + " on " + std::to_string(threads) + " threads");
                const GoRun first = Go(button, strategy, threads, 41, 1500);
                EXPECT_EQ(Go(button, strategy, threads, 41, 1500).lines, first.lines);
                // The grid left is the one the last report shows, whichever thread found it (a
                // run of whole-game moves may find nothing better than the grid it started from).
                const auto last = std::find_if(first.lines.rbegin(), first.lines.rend(),
                                               [](const std::string& l) { return l.starts_with("Score: "); });
                if (last != first.lines.rend()) {
                    EXPECT_TRUE(last->starts_with("Score: " + std::to_string(first.bestScore) + " ")) << *last;
                }
                EXPECT_EQ(first.gridScore, first.bestScore);
            }
}

}  // namespace
