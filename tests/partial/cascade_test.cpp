/*
 * Tests the Cascade button: for a team count and games per team it fills the grid, sets rising
 * target difficulties and writes the memo, or else ends with an error message. Each test drives a
 * Planner, and the text that Click returns is compared with the expected message, empty when none.
 * Grids are compared as common::GridText, with each game's teams joined by dashes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid.h"
#include "test_host.h"

namespace {

using partial_test::Planner;

// Sets the size and the Symmetric box, then presses Cascade and returns what the click returns.
std::string Cascade(Planner& p, int teams, int gamesPerTeam, bool symmetric = false) {
    p.Size(teams, gamesPerTeam);
    p.form.Symmetric.SetChecked(symmetric);
    return p.Click(p.form.CascadeButton);
}

TEST(Cascade, SixGamesEach) {
    struct Case {
        bool symmetric;
        const char* grid;
    } cases[] = {
        // The ladder writes games 5 to 12; the nine closing games overwrite its last two.
        {false,
         "3-5-1, 4-2-6, 5-1-7, 1-2-3, 2-1-4, 6-3-1, 1-8-2, 7-4-2, 2-3-9, 8-5-3, 3-4-10, 9-6-4, 4-9-8, "
         "10-7-5, 9-8-10, 10-5-6, 7-10-9, 6-8-7, 5-7-9, 8-10-6"},
        {true,
         "3-5-1, 4-2-6, 5-1-7, 1-2-3, 2-1-4, 6-3-1, 1-8-2, 7-4-2, 2-3-8, 5-6-4, 6-5-7, 9-8-3, 4-7-9, "
         "10-3-9, 5-8-10, 9-10-7, 10-9-8, 6-10-4, 7-9-5, 8-6-10"},
    };
    for (const Case& c : cases) {
        Planner p;
        EXPECT_EQ(Cascade(p, 10, 6, c.symmetric), "");
        EXPECT_EQ(common::GridText(p.form.Grid), c.grid) << c.symmetric;
        // Two lines, then one line per team, then a trailing empty line: 13 lines for 10 teams.
        EXPECT_EQ(p.form.GridMemo.Count(), 2u + 10 + 1);
        EXPECT_EQ(p.form.GridMemo.Lines().back(), "");
    }
}

TEST(Cascade, TargetsRiseInEqualSteps) {
    Planner p;
    EXPECT_EQ(Cascade(p, 31, 6), "");
    const auto& targets = p.form.TargetDifficulties;
    EXPECT_DOUBLE_EQ(targets[0], 4.5);
    // The targets climb evenly from 4.5 to 27.5 over 31 games, so each step is 23/30.
    EXPECT_DOUBLE_EQ(targets[1] - targets[0], 23.0 / 30.0);
    EXPECT_NEAR(targets[30], 27.5, 1e-12);
    // Every slot holds a real team from 1 to 31, none left as 0 or past the team count.
    for (int g = 0; g < p.form.Grid.Games(); ++g)
        for (int s = 0; s < 3; ++s) {
            EXPECT_GE(p.form.Grid(g, s), 1);
            EXPECT_LE(p.form.Grid(g, s), 31);
        }
}

TEST(Cascade, ThreeGamesEachAreConsecutiveTeams) {
    Planner p;
    EXPECT_EQ(Cascade(p, 12, 3), "");
    EXPECT_EQ(common::GridText(p.form.Grid),
              "12-1-2, 1-2-3, 2-3-4, 3-4-5, 4-5-6, 5-6-7, 6-7-8, 7-8-9, 8-9-10, 9-10-11, 10-11-12, 11-12-1");
    EXPECT_DOUBLE_EQ(p.form.TargetDifficulties[0], 3.0);
    EXPECT_DOUBLE_EQ(p.form.TargetDifficulties[11], 10.0);
}

TEST(Cascade, OtherSettingsUseTheSymmetricGrid) {
    struct Case {
        int teams, gamesPerTeam;
        bool symmetric;
        const char* grid;
    } cases[] = {
        {9, 4, false, "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-6-8, 6-7-9, 4-3-1, 5-4-2, 6-5-3, 7-6-4, 8-7-5, 9-8-6"},
        {12, 3, true, "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-6-8, 6-7-9, 7-6-4, 8-7-5, 9-8-6, 10-9-7, 11-10-8, 12-11-9"},
        // Six games each needs more than six teams.
        {6, 6, false, "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3, 1-6-4, 2-1-5, 3-2-6, 4-3-1, 5-4-2, 6-5-3"},
        {7, 3, true, "1-2-3, 4-5-6, 7-1-2, 5-4-3, 1-7-6, 4-3-2, 7-6-5"},  // odd: the middle game mirrored
    };
    for (const Case& c : cases) {
        Planner p;
        // Game i mirrors game games-1-i as teams+1 minus each team. With 9 teams, game 5 "6-7-9"
        // gives game 6 "4-3-1".
        EXPECT_EQ(Cascade(p, c.teams, c.gamesPerTeam, c.symmetric), "");
        EXPECT_EQ(common::GridText(p.form.Grid), c.grid) << c.teams << "/" << c.gamesPerTeam;
    }
}

TEST(Cascade, ErrorsEndCascade) {
    Planner one;
    EXPECT_EQ(Cascade(one, 1, 6),
              "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more.");
    // The single-team error comes before anything is written to the memo.
    EXPECT_TRUE(one.form.GridMemo.Lines().empty());
    // Six games each, but fewer games than twice the teams: the closing games fall outside.
    Planner short_grid;
    short_grid.Size(10, 6);
    short_grid.Type(short_grid.form.TotalGamesEdit, "8");
    EXPECT_EQ(short_grid.Click(short_grid.form.CascadeButton), "Range check error");
}

}  // namespace
