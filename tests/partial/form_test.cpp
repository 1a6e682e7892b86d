/*
 * Drives a Planner's form through its controls and checks what each action leaves behind: the
 * starting defaults, the rounded-up game total, font sizes, shuffle captions, button states across
 * Setup, Go and Stop, and the messages for missing grids and oversized inputs. Each test builds a
 * fresh Planner, sets fields with Size, Type or SetText, and reads back captions, values and
 * enabled states. A running search is steered through host.onPump, which the test hooks to count
 * trials, watch the buttons and press Stop. Click and Run return the message box text, which is
 * empty when none was shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "test_host.h"

namespace {

using partial_test::Planner;

TEST(Form, StartsWithTheDefaults) {
    Planner p;
    auto& f = p.form;
    EXPECT_EQ(f.Title(), "PartialPlanner");
    EXPECT_EQ(f.TotalGames.Caption(), "93");
    EXPECT_EQ(f.TotalGamesEdit.Value(), 93);
    EXPECT_FALSE(f.TotalGamesEdit.Visible());
    EXPECT_FALSE(f.GoButton.Enabled());
    EXPECT_FALSE(f.TidyButton.Enabled());
    // The button name is streamed into the failure message so a failing button in the loop can be
    // told apart.
    for (common::Button* b : {&f.RandomizeButton, &f.SetupButton, &f.CascadeButton, &f.StopButton, &f.ReadButton,
                              &f.RemoveTabsButton, &f.RemoveSpacesButton, &f.ClearPasteReadButton})
        EXPECT_TRUE(b->Enabled()) << b->Name();
    EXPECT_EQ(f.PageControl1.ActivePage(), partial::kSettingsPage);
    EXPECT_EQ(f.Grid.Games(), 0);
    EXPECT_EQ(f.Shuffle.ItemIndex(), 0);
    EXPECT_EQ(f.RadioWhat.ItemIndex(), 1);
    EXPECT_EQ(f.RandomGenerator().Seed(), 0u);
    EXPECT_TRUE(f.GridMemo.Lines().empty());
}

// The total is teams × games per team ÷ teams per game, rounded up: 31 × 9 / 3 = 93 exactly, 10 ×
// 1 / 3 = 3.33 gives 4, 7 × 1 / 2 = 3.5 gives 4, and 1 × 1 / 999 still needs 1 game.
TEST(Form, TotalGamesIsRoundedUp) {
    struct Case {
        int teams, gamesPerTeam, perGame;
        const char* total;
    } cases[] = {{31, 9, 3, "93"}, {10, 1, 3, "4"}, {7, 3, 3, "7"}, {5, 4, 4, "5"}, {7, 1, 2, "4"}, {1, 1, 999, "1"}};
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.gamesPerTeam, c.perGame);
        // The streamed sizes label which case failed.
        EXPECT_EQ(p.form.TotalGames.Caption(), c.total) << c.teams << "x" << c.gamesPerTeam << "/" << c.perGame;
        EXPECT_EQ(std::to_string(p.form.TotalGamesEdit.Value()), c.total);
    }
}

// Double-clicking the total reveals its edit, and a typed total of 50 is what Setup uses. Changing
// games per team afterwards recomputes 31 × 6 / 3 = 62 and overwrites the 50, while the grid keeps
// 50 games until the next Setup.
TEST(Form, ASizeChangeOverwritesAnOverriddenTotal) {
    Planner p;
    auto& f = p.form;
    f.TotalGames.OnDblClick();
    EXPECT_TRUE(f.TotalGamesEdit.Visible());
    p.Type(f.TotalGamesEdit, "50");
    EXPECT_EQ(p.Click(f.SetupButton), "");
    EXPECT_EQ(f.Grid.Games(), 50);
    p.Type(f.GamesPerTeam, "6");
    EXPECT_EQ(f.TotalGamesEdit.Value(), 62);
    EXPECT_EQ(f.TotalGames.Caption(), "62");
    EXPECT_EQ(f.Grid.Games(), 50) << "only sizing the arrays resizes the grid";
}

// Memos take the typed size as given, fields stop at 13 and buttons at 19, and nothing goes below
// 8. For example, 30 gives memos 30, fields 13 and buttons 19, while 5 gives 8 everywhere.
TEST(Form, FontSizes) {
    struct Case {
        const char* size;
        int memos, fields, buttons;
    } cases[] = {{"5", 8, 8, 8}, {"10", 10, 10, 10}, {"30", 30, 13, 19}, {"99", 99, 13, 19}};
    for (const Case& c : cases) {
        Planner p;
        auto& f = p.form;
        p.Type(f.FontSize, c.size);
        EXPECT_EQ(f.GridMemo.FontSize(), c.memos) << c.size;
        EXPECT_EQ(f.InputMemo.FontSize(), c.memos) << c.size;
        for (common::Control* field : {static_cast<common::Control*>(&f.Teams), static_cast<common::Control*>(&f.edtRulers),
                                       static_cast<common::Control*>(&f.SessionLengths),
                                       static_cast<common::Control*>(&f.edtBackToBack),
                                       static_cast<common::Control*>(&f.ShuffleSpin)})
            EXPECT_EQ(field->FontSize(), c.fields) << c.size << " " << field->Name();
        for (common::Button* b : {&f.SetupButton, &f.GoButton, &f.ReadButton, &f.ClearPasteReadButton})
            EXPECT_EQ(b->FontSize(), c.buttons) << c.size << " " << b->Name();
    }
}

// Each caption of the Shuffle list embeds the spin value N.
TEST(Form, ShuffleCaptionsFollowN) {
    Planner p;
    p.Type(p.form.ShuffleSpin, "12");
    EXPECT_EQ(p.form.Shuffle.Items(),
              (std::vector<std::string>{"all", "top 12 teams", "bottom 12 teams", "first 12 games", "last 12 games",
                                        "middle 12 games"}));
    p.form.ShuffleSpin.SetText("x");  // no integer: the minimum
    EXPECT_EQ(p.form.Shuffle.Items()[1], "top 0 teams");
}

// Stop always sets StopFlag and enables Go, but enables Tidy only when the cascade difficulty
// reads as 0. That is true for "0" and the non-integer "zz", and false for "1" and "-3".
TEST(Form, StopEnablesTidyOnlyWithoutCascadeDifficulty) {
    for (const char* difficulty2 : {"0", "1", "-3", "zz"}) {
        Planner p;
        p.form.edtDifficulty2.SetText(difficulty2);
        p.Click(p.form.StopButton);
        EXPECT_TRUE(p.form.StopFlag);
        EXPECT_TRUE(p.form.GoButton.Enabled());
        // A text that is no integer reads as the minimum, 0.
        const bool zero = std::string(difficulty2) == "0" || std::string(difficulty2) == "zz";
        EXPECT_EQ(p.form.TidyButton.Enabled(), zero) << difficulty2;
    }
}

// Setup enables Go but not Tidy and switches to the output page.
TEST(Form, ButtonStatesThroughSetupGoAndStop) {
    Planner p;
    auto& f = p.form;
    p.Size(7, 3);
    EXPECT_EQ(p.Click(f.SetupButton), "");
    EXPECT_TRUE(f.GoButton.Enabled());
    EXPECT_FALSE(f.TidyButton.Enabled());
    EXPECT_EQ(f.PageControl1.ActivePage(), partial::kOutputPage);

    f.PageControl1.SetActivePage(partial::kSettingsPage);
    // Tidy is enabled by hand so the test can see Go disable it during the search and enable it
    // again afterwards.
    f.TidyButton.SetEnabled(true);
    int trials = 0;
    bool goDuring = true, tidyDuring = true, busyDuring = false;
    int focus = 0;
    f.GridMemo.OnFocus = [&] { ++focus; };
    // The pump samples the button and busy states mid-search and presses Stop on the fifth trial.
    p.host.onPump = [&] {
        goDuring = f.GoButton.Enabled();
        tidyDuring = f.TidyButton.Enabled();
        busyDuring = p.host.Busy();
        if (++trials == 5) f.StopButton.Click();
    };
    EXPECT_EQ(p.Click(f.GoButton), "");
    EXPECT_EQ(trials, 5) << "Stop ends the search after the current trial";
    EXPECT_FALSE(goDuring);
    EXPECT_FALSE(tidyDuring);
    EXPECT_TRUE(busyDuring);
    EXPECT_FALSE(p.host.Busy());
    EXPECT_EQ(f.PageControl1.ActivePage(), partial::kOutputPage);
    // The grid memo is focused exactly once when the search ends.
    EXPECT_EQ(focus, 1);
    EXPECT_TRUE(f.GoButton.Enabled());
    EXPECT_TRUE(f.TidyButton.Enabled());
}

// A back-to-back weight typed during the first trial does not affect the running search:
// BackToBackWeight stays at 250 and becomes 7 only when the next Go reads the field.
TEST(Form, MultipliersChangedDuringGoWaitForTheNextGo) {
    Planner p;
    auto& f = p.form;
    p.Size(7, 3);
    p.Click(f.SetupButton);
    int trials = 0;
    p.host.onPump = [&] {
        if (++trials == 1) f.edtBackToBack.SetText("7");
        if (trials == 20) f.StopButton.Click();
    };
    p.Click(f.GoButton);
    EXPECT_EQ(f.BackToBackWeight, 250);
    p.StopAfter(1);
    p.Click(f.GoButton);
    EXPECT_EQ(f.BackToBackWeight, 7);
}

// Stop enables Go and Tidy before Setup has built anything, so both handlers must refuse with a
// message mentioning "no grid" and leave the memo, the cursor and the grid untouched.
TEST(Form, HandlersBeforeAnyGridEndWithAClearMessage) {
    Planner p;
    auto& f = p.form;
    p.Click(f.StopButton);  // enables Go and Tidy before any grid exists
    for (common::Button* b : {&f.GoButton, &f.TidyButton}) {
        const std::string message = p.Click(*b);
        EXPECT_NE(message.find("no grid"), std::string::npos) << b->Name() << ": " << message;
    }
    EXPECT_TRUE(f.GridMemo.Lines().empty());
    EXPECT_TRUE(p.host.cursorChanges.empty());
    EXPECT_EQ(f.Grid.Games(), 0);
}

// Each bad size is caught as its field changes. Zero teams per game is a division by zero, and a
// huge team count overflows the total. The overflow persists after typing 3 because the team count
// is still huge.
TEST(Form, BadSizesFailWithTheRunTimeMessage) {
    Planner p;
    auto& f = p.form;
    EXPECT_EQ(p.Run([&] { f.TeamsPerGame.SetText("0"); }),
              "Division by zero: Teams per game is 0, so the number of games cannot be counted; type 2 or more teams "
              "per game.");
    EXPECT_EQ(p.Run([&] { f.Teams.SetText("2147483647"); }), "Integer overflow");
    EXPECT_EQ(p.Run([&] { p.Type(f.TeamsPerGame, "3"); }), "Integer overflow");
    // The total stayed at 93, but the team tables alone would not fit: nothing is allocated.
    EXPECT_EQ(p.Click(f.SetupButton), "Out of memory");
    EXPECT_EQ(f.Grid.Games(), 0);
    EXPECT_EQ(f.Plays.Rows(), 0);
    EXPECT_FALSE(f.GoButton.Enabled());
    // Cascade refuses the same oversized team count that Setup refuses, and also allocates no
    // grid.
    EXPECT_EQ(p.Click(f.CascadeButton), "Out of memory");
    EXPECT_EQ(f.Grid.Games(), 0);
}

// Three teams with 999 per game round up to a total of 1, which is then overridden with the
// largest 32-bit value. Setup refuses that total before building any games.
TEST(Form, AHugeNumberOfGamesIsRefusedBeforeAllocating) {
    Planner p;
    auto& f = p.form;
    p.Size(3, 1, 999);
    p.Type(f.TotalGamesEdit, "2147483647");
    EXPECT_EQ(p.Click(f.SetupButton), "Out of memory");
    EXPECT_EQ(f.Grid.Games(), 0);
}

// LongSetup predicts whether Setup will show the busy cursor, and cursorChanges records it
// switching on then off. Only the 1000-team case crosses that line; 7 and 31 teams change nothing.
TEST(Form, ASetupOfManyTablesShowsTheBusyCursor) {
    struct Case {
        int teams;
        bool busy;
    } cases[] = {{7, false}, {31, false}, {1000, true}};
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, 9);
        EXPECT_EQ(p.form.LongSetup(), c.busy) << c.teams;
        p.Click(p.form.SetupButton);
        const std::vector<bool> expected = c.busy ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(p.host.cursorChanges, expected) << c.teams;
    }
}

}  // namespace
