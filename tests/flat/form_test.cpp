#include <gtest/gtest.h>

#include <string>

#include "test_host.h"

namespace {

using flat_test::Planner;

TEST(Form, ControlsStartWithTheirDefaultsAndRanges) {
    Planner p;
    auto& f = p.form;
    struct Field {
        common::SpinEdit& field;
        int32_t value, minimum, maximum;
    };
    for (const Field& c : {Field{f.Teams, 44, 1, 2147483647}, Field{f.GamesPerTeam, 2, 1, 2147483647},
                           Field{f.TeamsPerGame, 8, 1, 2147483647}, Field{f.BackToBackPenalty, 10, 0, 0}}) {
        EXPECT_EQ(c.field.Value(), c.value) << c.field.Name();
        EXPECT_EQ(c.field.Minimum(), c.minimum) << c.field.Name();
        EXPECT_EQ(c.field.Maximum(), c.maximum) << c.field.Name();
    }
    EXPECT_EQ(f.GoButton.Caption(), "Go");
    EXPECT_EQ(f.StopButton.Caption(), "Stop");
    EXPECT_EQ(f.ShowButton.Caption(), "Show plays");
    for (common::Button* b : {&f.GoButton, &f.StopButton, &f.ShowButton}) EXPECT_TRUE(b->Enabled()) << b->Name();
    EXPECT_EQ(f.Title(), "EvenPlanner");
    EXPECT_EQ(f.GridMemo.Count(), 0u);
    // The penalty takes any integer, a negative one too.
    p.Type(f.BackToBackPenalty, "-50");
    EXPECT_EQ(f.BackToBackPenalty.Value(), -50);
}

// The two figures follow every change of the sizes.
TEST(Form, LabelsFollowTheSizes) {
    struct Case {
        const char* teams;
        const char* perTeam;
        const char* perGame;
        const char* perRound;
        const char* total;
    };
    const Case cases[] = {
        {"44", "2", "8", "5", "11.00"},
        {"10", "3", "4", "2", "7.50"},  // the grid has 8 games: the figure is not rounded up
        {"3", "3", "4", "0", "2.25"},   // fewer teams than places in a game
        {"7", "1", "3", "2", "2.33"},
        {"2147483647", "2147483647", "1", "2147483647", "4611686014132420608.00"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Type(p.form.Teams, c.teams);
        p.Type(p.form.GamesPerTeam, c.perTeam);
        p.Type(p.form.TeamsPerGame, c.perGame);
        EXPECT_EQ(p.form.GamesPerRound.Caption(), c.perRound) << c.teams << "/" << c.perTeam << "/" << c.perGame;
        EXPECT_EQ(p.form.TotalGames.Caption(), c.total) << c.teams << "/" << c.perTeam << "/" << c.perGame;
        EXPECT_TRUE(p.host.messages.empty());
    }
}

TEST(Form, TheTotalTakesTheUsersDecimalSeparator) {
    flat_test::FakeHost host;
    host.separator = ',';
    flat::TMainForm form(host);
    EXPECT_EQ(form.TotalGames.Caption(), "11,00");
    form.Teams.SetText("10");
    form.GamesPerTeam.SetText("3");
    form.TeamsPerGame.SetText("4");
    EXPECT_EQ(form.TotalGames.Caption(), "7,50");
}

// While Teams per game holds a typed 0 the figures have no value: they show a dash, and
// nothing fails. Leaving the field brings it to 1.
TEST(Form, LabelsWhileTeamsPerGameHoldsZero) {
    Planner p;
    EXPECT_EQ(p.Run([&] { p.form.TeamsPerGame.SetText("0"); }), "");
    EXPECT_EQ(p.form.GamesPerRound.Caption(), "-");
    EXPECT_EQ(p.form.TotalGames.Caption(), "-");
    // Typed values that are no sizes at all follow the formula without failing.
    EXPECT_EQ(p.Run([&] {
                  p.form.Teams.SetText("-2147483648");
                  p.form.TeamsPerGame.SetText("-1");
              }),
              "");
    EXPECT_EQ(p.form.GamesPerRound.Caption(), "2147483648");
    p.Type(p.form.Teams, "44");
    p.form.TeamsPerGame.SetText("0");
    p.form.TeamsPerGame.Leave();
    EXPECT_EQ(p.form.TeamsPerGame.Text(), "1");
    EXPECT_EQ(p.form.GamesPerRound.Caption(), "44");
    EXPECT_EQ(p.form.TotalGames.Caption(), "88.00");
}

TEST(Form, StopAndClosingOnlySetTheStopFlag) {
    for (bool close : {false, true}) {
        Planner p;
        p.form.ShowButton.SetEnabled(false);
        if (close) p.form.FormClose();
        else p.Click(p.form.StopButton);
        EXPECT_TRUE(p.form.StopFlag);
        EXPECT_FALSE(p.form.ShowButton.Enabled());
        EXPECT_TRUE(p.form.GoButton.Enabled());
        EXPECT_TRUE(p.host.cursorChanges.empty());
    }
}

}  // namespace
