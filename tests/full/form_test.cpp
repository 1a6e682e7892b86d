/*
 * Tests of the form's starting state and its size fields, driven through Planner as a user would.
 * The total of games follows Teams and GamesPerTeam, rounded up to whole games. A product past 32
 * bits reports an overflow and leaves the total as it was. Double-clicking the total opens its
 * edit box, the font size is clamped, and both Stop and closing the form set StopFlag.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_host.h"

namespace {

using full_test::Planner;

TEST(Form, StartsWithEightyGamesAndTheGoButtonsDisabled) {
    Planner p;
    EXPECT_EQ(p.form.Title(), "FullPlanner");
    EXPECT_EQ(p.form.TotalGames.Caption(), "80");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 80);
    EXPECT_FALSE(p.form.TotalGamesEdit.Visible());
    EXPECT_FALSE(p.form.GoTeamButton.Enabled());
    EXPECT_FALSE(p.form.GoGameButton.Enabled());
    EXPECT_TRUE(p.form.StopButton.Enabled());
    EXPECT_EQ(p.form.GoTeamButton.Hint(), "Shuffle teams within games, to reduce overall score.");
    EXPECT_EQ(p.form.GoGameButton.Hint(), "Shuffle whole games, to reduce overall score.");
    EXPECT_EQ(p.form.GridMemo.Count(), 0u);
}

// The total is teams × perTeam / 3, rounded up: 7 × 4 = 28 gives 9⅓, shown as 10, and 40 × 10 =
// 400 gives 134.
TEST(Form, TheTotalFollowsTeamsAndGamesPerTeam) {
    struct Case {
        int teams, perTeam, games;
    } cases[] = {{24, 11, 88}, {6, 5, 10}, {7, 4, 10}, {7, 6, 14}, {40, 10, 134}, {1, 1, 1}};
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam);
        EXPECT_EQ(p.form.TotalGamesEdit.Value(), c.games) << c.teams << " × " << c.perTeam;
        EXPECT_EQ(p.form.TotalGames.Caption(), std::to_string(c.games));
    }
}

// Teams alone at 100000 is fine: 100000 × 10 / 3, rounded up, is 333334. Then 100000 × 100000
// overflows, and the total keeps that earlier value.
TEST(Form, AProductBeyondThirtyTwoBitsIsAnOverflowAndTheTotalStays) {
    Planner p;
    EXPECT_EQ(p.Run([&] { p.form.Teams.SetText("100000"); }), "");
    EXPECT_EQ(p.Run([&] { p.form.GamesPerTeam.SetText("100000"); }), "Integer overflow");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 333334);
}

// The edit box stays open after a size change, which overwrites the typed 12 with 6 × 10 / 3 = 20.
TEST(Form, DoubleClickOpensTheTotalUntilTheSizesChangeIt) {
    Planner p;
    p.form.TotalGames.OnDblClick();
    EXPECT_TRUE(p.form.TotalGamesEdit.Visible());
    p.Type(p.form.TotalGamesEdit, "12");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 12);
    p.Type(p.form.Teams, "6");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 20);
    EXPECT_TRUE(p.form.TotalGamesEdit.Visible());
}

TEST(Form, FontSizeSetsTheMemoFont) {
    Planner p;
    p.Type(p.form.FontSize, "14");
    EXPECT_EQ(p.form.GridMemo.FontSize(), 14);
    // Sizes no one can read by are kept within reason; typing 0 on the way leaves the font.
    p.Type(p.form.FontSize, "2147483647");
    EXPECT_EQ(p.form.GridMemo.FontSize(), 999);
    p.form.FontSize.SetText("0");
    EXPECT_EQ(p.form.GridMemo.FontSize(), 999);
}

// StopFlag is cleared by hand so that the later check shows FormClose alone sets it again.
TEST(Form, StopEnablesBothGoButtonsAndCloseStopsASearch) {
    Planner p;
    p.Click(p.form.StopButton);
    EXPECT_TRUE(p.form.StopFlag);
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
    EXPECT_TRUE(p.form.GoGameButton.Enabled());
    p.form.StopFlag = false;
    p.form.FormClose();
    EXPECT_TRUE(p.form.StopFlag);
}

}  // namespace
