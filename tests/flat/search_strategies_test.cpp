// EvenPlanner's Go under the other acceptance rules and on threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <iterator>
#include <sstream>
#include "test_host.h"
#include "tests/support/strategy_runs.h"

namespace {

using flat_test::Planner;

// The result of one run: every memo line it wrote and the best score its progress reported.
struct GoRun {
    std::vector<std::string> lines;
    int32_t bestScore;
};

// Each run uses 16 teams, 5 games per team and 4 teams per game, and is pressed through PressUnder
// with the given strategy, thread count, seed and trial count.
GoRun Go(common::SearchStrategy strategy, int32_t threads, uint32_t seed, int trials, int penalty = 10) {
    Planner p;
    p.Size(16, 5, 4);
    p.Type(p.form.BackToBackPenalty, std::to_string(penalty));
    test_support::PressUnder(p, p.form.GoButton, strategy, threads, seed, trials);
    return {p.LinesFrom(0), int32_t(p.form.Progress().bestScore)};
}

TEST(GoStrategies, ThreadsRepeatAndReportTheBestGridWithItsOwnBackToBacks) {
    for (const auto strategy :
         {common::SearchStrategy::kImprove, common::SearchStrategy::kLate, common::SearchStrategy::kAnneal}) {
        SCOPED_TRACE(int(strategy));
        const GoRun first = Go(strategy, 3, 77, 3000);
        // The same seed and settings must write exactly the same lines, even with three threads.
        EXPECT_EQ(Go(strategy, 3, 77, 3000).lines, first.lines);

        // The last report is the best grid: rescoring the grid it shows gives its score and
        // back-to-backs, though a thread other than the form scored it.
        Planner p;
        p.Size(16, 5, 4);
        const auto& lines = first.lines;
        // Searches from the end for the last "Score: " line, which belongs to the newest report.
        auto score = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
            return l.starts_with("Score: ");
        });
        ASSERT_NE(score, lines.rend());
        EXPECT_EQ(*score, "Score: " + std::to_string(first.bestScore));
        std::vector<std::vector<int>> games;
        // Walks back from the score line over the game lines until the blank line that closes the
        // report before it; inserting each game at the front puts the games back in their original
        // order.
        for (auto line = std::next(score); line != lines.rend() && !line->empty(); ++line) {
            std::vector<int> game;
            std::istringstream in(*line);
            for (int n; in >> n;) game.push_back(n);
            games.insert(games.begin(), game);
        }
        // Uses the same penalty as Go's default of 10, so that the rescore matches.
        p.Type(p.form.BackToBackPenalty, "10");
        EXPECT_EQ(p.form.ScoreGrid(flat_test::MakeGrid(games)), first.bestScore);
        // std::prev on a reverse iterator moves forward in the vector, so this is the line right
        // after the score.
        EXPECT_EQ(*std::prev(score), "Back-to-backs: " + p.form.BackToBackText);
    }
}

// Seeding the form's own generator and pressing Go directly must write the same lines as kImprove
// run on one thread through PressUnder.
TEST(GoStrategies, OneThreadOfImproveIsTheSpecifiedGo) {
    Planner p;
    p.Size(16, 5, 4);
    p.form.RandomGenerator().SetSeed(77);
    p.StopAfter(3000);
    p.Click(p.form.GoButton);
    EXPECT_EQ(Go(common::SearchStrategy::kImprove, 1, 77, 3000).lines, p.LinesFrom(0));
}

}  // namespace
