#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using cascade_test::Games;
using cascade_test::Planner;

TEST(Score, TimesPlayedTable) {
    EXPECT_EQ(cascade::TimesPlayedTable(40, 20),
              (std::array<int32_t, 8>{0, 0, 10, 80, 640, 5120, 40960, 10 * 8 * 8 * 8 * 8 * 8}));
    // One game per team on average: meeting twice already costs 80.
    EXPECT_EQ(cascade::TimesPlayedTable(7, 7), (std::array<int32_t, 8>{0, 0, 80, 640, 5120, 40960, 327680, 2621440}));
}

TEST(Score, NeighboursThatNeverMeet) {
    // Twenty teams in seven games, every pair meeting at most once, no two teams less than
    // five apart together: each pair d apart (d < 5) costs 5 - d.
    const Games apart = {{1, 6, 11}, {16, 2, 7}, {12, 17, 3}, {8, 13, 18}, {4, 9, 14}, {19, 5, 10}, {15, 20, 1}};
    // Teams 1 and 2, and 6 and 7, meet instead; the pairs five apart they leave cost nothing.
    const Games closer = {{1, 2, 11}, {16, 6, 7}, {12, 17, 3}, {8, 13, 18}, {4, 9, 14}, {19, 5, 10}, {15, 20, 1}};
    const std::pair<const Games*, int> cases[] = {{&apart, 19 * 4 + 18 * 3 + 17 * 2 + 16 * 1},
                                                  {&closer, 19 * 4 + 18 * 3 + 17 * 2 + 16 * 1 - 4 - 4}};
    for (const auto& [games, expected] : cases) {
        Planner p;
        p.Prepare(20, 1, *games);
        p.form.ScoreGrid(p.form.Grid);
        EXPECT_EQ(p.form.TimesPlayedScore, expected);
    }
}

TEST(Score, TimeOnSiteAndPlayingSelf) {
    // Three teams over 30 games (teams placed at games 9, 19 and 29), most games holding team 3
    // alone: every such game costs 1000.
    Games games(30, std::vector<int>{3, 3, 3});
    games[0] = {1, 2, 3};
    Planner p;
    p.Prepare(3, 30, games);
    p.form.ScoreGrid(p.form.Grid);
    // Team 1 starts 4 games early, team 2 14, team 3 24: half the squares.
    EXPECT_EQ(p.form.TimeOnSiteScore, 8 + 98 + 288);
    EXPECT_EQ(p.form.PlaySelfScore, 29000);

    // Team 1 in the last game as well: 4 early plus 15 late.
    games[29] = {1, 3, 3};
    p.SetGrid(games);
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_EQ(p.form.TimeOnSiteScore, (19 * 19) / 2 + 98 + 288);
    EXPECT_EQ(p.form.PlaySelfScore, 29000);
}

TEST(Score, MeanOpponentsAndDifficultyPenalty) {
    // The start for three teams, two games: (1,2,1), (3,2,3). A team held twice counts the game
    // once, with its own number once in the sum: team 1 meets (2 + 1) / 2.
    Planner p;
    p.Size(3, 2);
    p.Click(p.form.SetupButton);
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[0], 1.5);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[1], 2.0);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[2], 2.5);
    // Targets 2.5, 2.0, 1.5: misses -1, 0, 1 cost 1 + 0 + 1, and neighbours' misses differ by
    // 1 twice, costing 10 each.
    EXPECT_EQ(p.form.DifficultyPenalty, 22);

    // A mean opponent above the next team's costs 10 more: team 1 meets (3 + 3) and (2 + 1),
    // team 2 meets (1 + 1), team 3 (1 + 3).
    p.SetGrid({{1, 3, 3}, {2, 1, 1}});
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[0], 2.25);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[1], 1.0);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[2], 2.0);
    // Misses -0.25, -1, 0.5; neighbours' misses differ by -0.75 and 1.5:
    // 0.0039 + 1 + 0.0625 + 3.1641 + 50.625 + 10 = 64.86.
    EXPECT_EQ(p.form.DifficultyPenalty, 65);
}

TEST(Score, BackToBacksAndColours) {
    // Team 3 plays games 0 and 1, team 5 is held twice in game 2 after game 1: three
    // back-to-backs. With one game per team nobody may hold a slot even once.
    const Games games = {{1, 2, 3}, {3, 4, 5}, {5, 5, 6}};
    const std::pair<int, int> cases[] = {{100, 240}, {1, 240 + 9}};
    for (const auto& [perTeam, expected] : cases) {
        Planner p;
        p.Prepare(6, perTeam, games);
        const int32_t score = p.form.ScoreGrid(p.form.Grid);
        EXPECT_EQ(p.form.BackToBackText, "3, 5, 5, ");
        EXPECT_EQ(score - p.form.TimesPlayedScore - p.form.PlaySelfScore - p.form.TimeOnSiteScore -
                      p.form.DifficultyPenalty,
                  expected)
            << perTeam << " games per team";
    }

    Planner p;
    p.Prepare(6, 1, {{1, 2, 3}, {4, 5, 6}});
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_EQ(p.form.BackToBackText, "");
    p.form.ShowScore(7, 3);
    EXPECT_EQ(p.form.GridMemo.Lines().end()[-2], "Back-to-backs: ");
}

TEST(Score, FailuresEndTheRunAndKeepTheGrid) {
    struct Case {
        const char* name;
        int teams, perTeam;
        const char* manual;      // typed targets, or nullptr for automatic ones
        const char* typedTeams;  // Teams typed after Setup, or nullptr
        const char* message;
        bool teamMovesKeepIt;  // whether every trial of Go Team fails as well
    } cases[] = {
        {"pair meets eight times", 2, 12, nullptr, nullptr, "Teams 1 and 2 meet 16 times", false},
        {"team without games", 21, 2, nullptr, nullptr, "Team 11 has no game in the grid", true},
        {"fewer teams since Setup", 20, 6, nullptr, "19",
         "Range check error: the number of teams is now 19, but the grid was set up for 20; set it back to 20 or "
         "press Setup again.",
         true},
        {"more teams since Setup", 20, 6, nullptr, "25",
         "Range check error: the number of teams is now 25, but the grid was set up for 20; set it back to 20 or "
         "press Setup again.",
         true},
        {"penalty past 32 bits", 3, 6, "1\n100000\n2\n", nullptr, "The difficulty penalty of this grid is too large",
         true},
    };
    for (const bool wholeGames : {false, true}) {
        for (const Case& c : cases) {
            if (!wholeGames && !c.teamMovesKeepIt) continue;
            Planner p;
            p.StopAfter(100);  // should the run not fail
            p.Size(c.teams, c.perTeam);
            if (c.manual) {
                p.form.DifficultyType.SetItemIndex(cascade::kManual);
                p.form.DifficultiesMemo.SetText(c.manual);
            }
            ASSERT_EQ(p.Click(p.form.SetupButton), "") << c.name;
            if (c.typedTeams) p.Type(p.form.Teams, c.typedTeams);
            const cascade::TGames grid = p.form.Grid;
            const std::size_t lines = p.form.GridMemo.Count();

            common::Button& go = wholeGames ? p.form.GoGameButton : p.form.GoTeamButton;
            const std::string caption = wholeGames ? "Stop Game" : "Stop Team";
            EXPECT_EQ(p.Click(go).rfind(c.message, 0), 0u) << c.name << ": " << p.host.messages.back();
            EXPECT_EQ(p.form.Grid, grid) << c.name;
            EXPECT_EQ(p.form.GridMemo.Count(), lines) << c.name;
            // The run's state stays until Stop.
            EXPECT_EQ(p.form.StopButton.Caption(), caption);
            EXPECT_FALSE(p.form.GoTeamButton.Enabled());
            EXPECT_FALSE(p.form.GoGameButton.Enabled());
            EXPECT_TRUE(p.host.Busy());
            p.Click(p.form.StopButton);
            EXPECT_EQ(p.form.GridMemo.Lines().back(), caption);
            EXPECT_EQ(p.form.StopButton.Caption(), "Stop");
            EXPECT_TRUE(p.form.GoTeamButton.Enabled());
            EXPECT_FALSE(p.host.Busy());
        }
    }
}

}  // namespace
