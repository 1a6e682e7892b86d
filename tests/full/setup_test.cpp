#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid.h"
#include "full/starter_table.h"
#include "test_host.h"

namespace {

using full_test::Planner;

std::string Game(const full::TGrid& grid, int g) {
    return std::to_string(grid(g, 0)) + "-" + std::to_string(grid(g, 1)) + "-" + std::to_string(grid(g, 2));
}

// How many games each team plays (slots it holds).
std::vector<int> GamesPerTeam(const Planner& p) {
    std::vector<int> games;
    for (int t = 0; t < p.form.Teams.Value(); ++t)
        games.push_back(p.form.RedCount[t] + p.form.BlueCount[t] + p.form.YellowCount[t]);
    return games;
}

TEST(Setup, BuildsTheStartingGridOfTheSizes) {
    struct Case {
        int teams, perTeam;
        int games;              // 0: the computed total
        const char* starter;    // a last memo line, or nullptr
        std::vector<std::pair<int, const char*>> expected;  // game index, teams
    } cases[] = {
        // Row 17 at the defaults: (1, 3), (4, 12), (5, 14), (6, 13).
        {24, 10, 0, nullptr, {{0, "1-2-4"}, {23, "24-1-3"}, {24, "1-5-13"}, {48, "1-6-15"}, {79, "8-14-21"}}},
        // Row 16 and its fixed tail.
        {24, 11, 0, nullptr, {{0, "1-2-12"}, {71, "24-5-12"}, {72, "1-5-9"}, {79, "12-16-20"}, {80, "17-21-1"},
                              {84, "13-21-5"}, {87, "16-24-8"}}},
        // No row for 40 teams: the teams in turn, wrapping round.
        {40, 10, 0, nullptr, {{0, "1-2-3"}, {1, "4-5-6"}, {13, "40-1-2"}, {133, "40-1-2"}}},
        // A starter line: the second digit steps from the blue team.
        {7, 6, 0, "x12,13", {{0, "1-2-4"}, {6, "7-1-3"}, {7, "1-2-5"}, {13, "7-1-4"}}},
        // A capital X is no starter line: row 4 of the table for seven teams in 14 games.
        {7, 6, 0, "X12,13", {{0, "1-2-4"}, {7, "1-5-7"}}},
        // Row 5: eight teams.
        {8, 6, 0, nullptr, {{0, "1-2-3"}, {8, "1-2-4"}, {15, "8-1-3"}}},
    };
    for (const auto& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam);
        if (c.starter) p.form.GridMemo.Append(c.starter);
        EXPECT_EQ(p.Click(p.form.SetupButton), "") << c.teams;
        for (const auto& [g, teams] : c.expected) EXPECT_EQ(Game(p.form.Grid, g), teams) << c.teams << " game " << g;
        EXPECT_TRUE(p.form.GoTeamButton.Enabled());
        EXPECT_TRUE(p.form.GoGameButton.Enabled());
    }
}

TEST(Setup, TwentyFourTeamsInEightyEightGamesPlayElevenEach) {
    Planner p;
    p.Size(24, 11);
    p.Click(p.form.SetupButton);
    EXPECT_EQ(p.form.Grid.Games(), 88);
    EXPECT_EQ(GamesPerTeam(p), std::vector<int>(24, 11));
}

TEST(Setup, SixTeamsGetTheirFixedGamesWhereTheGridHasThem) {
    Planner p;
    p.Size(6, 5);
    p.Click(p.form.SetupButton);
    EXPECT_EQ(common::GridText(p.form.Grid),
              "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3, 1-2-3, 5-6-1, 3-4-5, 2-4-6");
    EXPECT_EQ(GamesPerTeam(p), std::vector<int>(6, 5));

    // Eight games: game 7 is fixed, game 9 does not exist, and Setup succeeds.
    Planner eight;
    eight.Size(6, 4);
    EXPECT_EQ(eight.Click(eight.form.SetupButton), "");
    EXPECT_EQ(common::GridText(eight.form.Grid), "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3, 1-2-3, 5-6-1");
}

TEST(Setup, GamesNoBlockReachesKeepTheirContent) {
    // Row 24 fills 70 of 100 games for 14 teams: on a fresh grid the rest hold no team.
    Planner p;
    p.Size(14, 10);
    p.form.TotalGames.OnDblClick();
    p.Type(p.form.TotalGamesEdit, "100");
    EXPECT_EQ(p.Click(p.form.SetupButton),
              "Range check error: game 71 of 100 holds no team; type fewer games, or a starter line that fills every "
              "game with teams 1 to 14.");
    EXPECT_EQ(p.form.Grid.Games(), 0);
    EXPECT_FALSE(p.form.GoTeamButton.Enabled());
    EXPECT_EQ(p.form.GridMemo.Count(), 0u);

    // After a grid that a starter line filled, the same Setup keeps games 70 to 99.
    p.form.GridMemo.Append("x12,13,14,15,16,17,18,19");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    const full::TGrid fromLine = p.form.Grid;
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(Game(p.form.Grid, 0), "1-2-4");  // row 24's first block, (1, 3)
    for (int g = 70; g < 100; ++g) EXPECT_EQ(Game(p.form.Grid, g), Game(fromLine, g));
}

TEST(Setup, AFailedSetupLeavesGridMemoAndButtonsAsTheyWere) {
    struct Case {
        const char* lastLine;
        const char* message;
    } cases[] = {
        // no rulers: every game keeps team 0 of a bigger grid
        {"x", "Range check error: game 8 of 14 holds no team; type fewer games, or a starter line that fills every "
              "game with teams 1 to 7."},
        {"xx", "Range check error: ruler 1 ('x') has one digit; give every ruler two team digits, as in 12,13."},
        {"x,12", "Range check error: ruler 1 is empty; give every ruler two team digits, as in 12,13."},
        // a digit outside the alphabet gives team 0
        {"x-1", "Range check error: game 1 of 14 holds no team; type fewer games, or a starter line that fills every "
                "game with teams 1 to 7."},
    };
    for (const auto& c : cases) {
        Planner p;
        p.Size(7, 3);
        p.Click(p.form.SetupButton);
        const full::TGrid before = p.form.Grid;
        p.Size(7, 6);  // 14 games: the grid grows
        p.form.GridMemo.Append(c.lastLine);
        const std::size_t lines = p.form.GridMemo.Count();
        p.form.GoTeamButton.SetEnabled(false);
        EXPECT_EQ(p.Click(p.form.SetupButton), c.message) << c.lastLine;
        EXPECT_EQ(p.form.Grid, before) << c.lastLine;
        EXPECT_EQ(p.form.GridMemo.Count(), lines) << c.lastLine;
        EXPECT_FALSE(p.form.GoTeamButton.Enabled()) << c.lastLine;
    }
}

TEST(Setup, SizesTheMachineCannotHoldAreOutOfMemory) {
    Planner p;
    p.Type(p.form.GamesPerTeam, "1");
    p.Type(p.form.Teams, "2000000000");
    EXPECT_EQ(p.Click(p.form.SetupButton), "Out of memory");
    p.Type(p.form.Teams, "24");
    p.form.TotalGames.OnDblClick();
    p.Type(p.form.TotalGamesEdit, "2147483647");
    EXPECT_EQ(p.Click(p.form.SetupButton), "Out of memory");
    EXPECT_EQ(p.form.Grid.Games(), 0);
    // The form goes on working.
    p.Type(p.form.GamesPerTeam, "10");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(p.form.Grid.Games(), 80);
}

TEST(Setup, TheReportOfAFreshGridShowsNoOneWaiting) {
    Planner p;
    p.form.BreakAfter.SetText("40");
    p.Click(p.form.SetupButton);
    p.StopAfter(50);
    p.Click(p.form.GoTeamButton);
    bool waited = false;  // the search's scores filled waits
    for (int g = 0; g < p.form.Grid.Games(); ++g)
        for (int t = 0; t < 24; ++t) waited = waited || p.form.OnSite(g, t);
    ASSERT_TRUE(waited);
    const std::size_t from = p.form.GridMemo.Count();
    p.Click(p.form.SetupButton);
    for (const std::string& line : p.LinesFrom(from + 1))
        EXPECT_EQ(line.substr(0, 80).find('-'), std::string::npos) << line;
}

TEST(StarterTable, FirstMatchingRowWins) {
    struct Case {
        int teams, games;
        int row;  // 1-based, 0 for none
    } cases[] = {
        {5, 10, 1},  {5, 11, 10}, {6, 10, 2},  {6, 8, 2},    {6, 11, 6},   {7, 7, 3},    {7, 14, 4},
        {8, 48, 5},  {8, 49, 0}, {12, 28, 7}, {12, 44, 8},  {12, 45, 10}, {13, 26, 9},  {19, 57, 11},
        {20, 80, 13}, {20, 100, 14}, {21, 70, 15}, {21, 71, 17}, {24, 88, 16}, {24, 96, 17}, {25, 100, 18},
        {26, 130, 19}, {27, 117, 20}, {28, 140, 21}, {29, 145, 22}, {30, 150, 23}, {31, 155, 24},
        {32, 192, 25}, {33, 176, 26}, {33, 177, 0}, {34, 1, 0},   {4, 1, 10},   {1, 4, 10},
    };
    const auto table = full::StarterTable();
    ASSERT_EQ(table.size(), 26u);
    for (const auto& c : cases) {
        const common::StarterRow* row = full::FindStarterRow(c.teams, c.games);
        const int index = row ? int(row - table.data()) + 1 : 0;
        EXPECT_EQ(index, c.row) << c.teams << " teams, " << c.games << " games";
    }
}

}  // namespace
