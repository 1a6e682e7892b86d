/*
 * Tests of CirclePlanner's ring form. They check the controls in tab order with their defaults,
 * the round total and caption worked out from players, games and rings, the font-size clamps of
 * each kind of control, and CountPlays' tables. They also check that Tidy Up, Go team and Go game
 * each refuse to run, without writing anything, once the player count typed differs from the one
 * the grid was set up for. Every check uses a fresh Planner unless it goes on from the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using ring_test::Planner;

TEST(Form, ControlsInTabOrderWithTheirDefaults) {
    Planner p;
    std::vector<std::string> names;
    for (const common::Control* control : p.form.Controls()) names.push_back(control->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Teams", "GamesPerTeam", "Rings", "TotalGamesEdit", "RandomizeButton",
                                               "SetupButton", "GoTeamButton", "GoGameButton", "StopButton", "FontSize",
                                               "GridMemo", "TidyUpButton", "BackToBackPenalty", "TotalGames"}));
    // The defaults below belong together: 40 players times 6 games gives (240 div 5 + 2) div 3 =
    // 16 rounds, and the caption shows 40 × 6 / (3 × 5) = 16.
    EXPECT_EQ(p.form.Title(), "CirclePlanner");
    EXPECT_EQ(p.form.Teams.Value(), 40);
    EXPECT_EQ(p.form.GamesPerTeam.Value(), 6);
    EXPECT_EQ(p.form.Rings.Value(), 5);
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 16);
    EXPECT_FALSE(p.form.TotalGamesEdit.Visible());
    EXPECT_EQ(p.form.TotalGames.Caption(), "16");
    EXPECT_EQ(p.form.BackToBackPenalty.Value(), 100);
    EXPECT_FALSE(p.form.BackToBackPenalty.Bounded());
    EXPECT_EQ(p.form.FontSize.Minimum(), 5);
    EXPECT_EQ(p.form.FontSize.Maximum(), 999);
    EXPECT_EQ(p.form.GoTeamButton.Caption(), "Go team");
    EXPECT_EQ(p.form.GoTeamButton.Hint(), "Shuffle teams within games, to reduce overall score.");
    EXPECT_EQ(p.form.GoGameButton.Hint(), "Shuffle whole games, to reduce overall score.");
    EXPECT_EQ(p.form.TidyUpButton.Caption(), "Tidy Up");
    for (const common::Button* off : {&p.form.GoTeamButton, &p.form.GoGameButton, &p.form.TidyUpButton})
        EXPECT_FALSE(off->Enabled()) << off->Name();
    for (const common::Button* on : {&p.form.SetupButton, &p.form.RandomizeButton, &p.form.StopButton})
        EXPECT_TRUE(on->Enabled()) << on->Name();
}

// The caption shows the exact quotient players × games / (3 × rings). The hidden edit holds the
// rounded count, for example 7 × 2 = 14, so (14 div 3 + 2) div 3 = 2 against 14 / 9 = 1.555556.
// The last case stays within 32 bits: 3 × 715827880 = 2147483640, and adding 2 still fits.
TEST(Form, TotalsFollowPlayersGamesAndRings) {
    struct Case {
        int players, games, rings;
        int rounds;
        const char* caption;
    } cases[] = {
        {40, 6, 5, 16, "16"},
        {41, 6, 5, 17, "16.4"},  // the field rounds (6 × 41 div 5 + 2) div 3
        {7, 2, 3, 2, "1.555556"},
        {48, 6, 4, 24, "24"},
        {100000000, 6, 1, 200000000, "2E+008"},
        {715827880, 3, 1, 715827880, "7.158279E+008"},
    };
    for (const Case& c : cases) {
        Planner p;
        // One game each is typed first because Size types the players before the games. With the
        // default 6 games, 715827880 players would overflow the product while typing.
        p.Type(p.form.GamesPerTeam, "1");
        p.Size(c.players, c.games, c.rings);
        EXPECT_EQ(p.form.TotalGamesEdit.Value(), c.rounds) << c.players;
        EXPECT_EQ(p.form.TotalGames.Caption(), c.caption) << c.players;
    }
    // The caption uses the host's decimal separator, so 41 players show 16,4.
    Planner comma;
    comma.host.separator = ',';
    comma.Type(comma.form.Teams, "41");
    EXPECT_EQ(comma.form.TotalGames.Caption(), "16,4");
}

TEST(Form, RingCountOfZeroWhileTypingLeavesTheTotals) {
    Planner p;
    // A ring count of 0 while typing raises no message and leaves the totals untouched. An empty
    // field reads as 1 ring, giving 240 / 3 = 80.
    EXPECT_EQ(p.Run([&] { p.form.Rings.SetText("0"); }), "");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 16);
    EXPECT_EQ(p.form.TotalGames.Caption(), "16");
    p.form.Rings.SetText("");  // no number reads as the minimum, 1
    EXPECT_EQ(p.form.TotalGames.Caption(), "80");
    p.form.Rings.SetText("0");
    // Leaving the field clamps 0 up to 1, and the rounded count follows: (240 div 1 + 2) div 3 =
    // 80.
    p.form.Rings.Leave();  // brought into range
    EXPECT_EQ(p.form.Rings.Value(), 1);
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 80);
}

TEST(Form, TotalsOverflowWithAMessage) {
    Planner p;
    p.Type(p.form.GamesPerTeam, "1");
    p.Type(p.form.Teams, "2147483647");
    // Doubling 2147483647 players' games no longer fits in 32 bits, and the message comes from the
    // change handler.
    EXPECT_EQ(p.Run([&] { p.form.GamesPerTeam.SetText("2"); }), "Integer overflow");
}

// The double-click only makes the hidden edit visible. A value typed there does not touch the
// caption, and the next size change recomputes over it: (240 div 4 + 2) div 3 = 20.
TEST(Form, DoubleClickShowsTheRoundCountUntilTheNextChangeOverwritesIt) {
    Planner p;
    p.form.TotalGames.OnDblClick();
    EXPECT_TRUE(p.form.TotalGamesEdit.Visible());
    p.Type(p.form.TotalGamesEdit, "11");
    EXPECT_EQ(p.form.TotalGames.Caption(), "16");
    p.Type(p.form.Rings, "4");
    EXPECT_EQ(p.form.TotalGamesEdit.Value(), 20);
    EXPECT_TRUE(p.form.TotalGamesEdit.Visible());
}

// From the cases: the memo takes at least 5, the fields stay between 5 and 13, the buttons between
// 8 and 19, and the total caption keeps 8 whatever is typed.
TEST(Form, FontSizeClampsMemoFieldsAndButtonsEachTheirOwnWay) {
    struct Case {
        const char* typed;
        int memo, fields, buttons;
    } cases[] = {{"3", 5, 5, 8}, {"6", 6, 6, 8}, {"12", 12, 12, 12}, {"16", 16, 13, 16}, {"40", 40, 13, 19}};
    for (const Case& c : cases) {
        Planner p;
        p.form.FontSize.SetText(c.typed);
        EXPECT_EQ(p.form.GridMemo.FontSize(), c.memo) << c.typed;
        for (const common::SpinEdit* field : {&p.form.Teams, &p.form.Rings, &p.form.TotalGamesEdit, &p.form.FontSize,
                                              &p.form.BackToBackPenalty})
            EXPECT_EQ(field->FontSize(), c.fields) << c.typed << " " << field->Name();
        for (const common::Button* button : {&p.form.SetupButton, &p.form.GoGameButton, &p.form.TidyUpButton})
            EXPECT_EQ(button->FontSize(), c.buttons) << c.typed << " " << button->Name();
        EXPECT_EQ(p.form.TotalGames.FontSize(), 8);
    }
}

// Plays and GamesCount are indexed by player number minus one. Player 5 fills two slots of the
// game, so it counts two games, and both of its copies meet player 7 and each other. This gives 2
// for each of those pairs, while 7 never meets itself.
TEST(CountPlays, AGameHoldingAPlayerTwiceCountsTwice) {
    Planner p;
    p.Prepare(7, 1, 1, {{5, 5, 7}});
    p.form.CountPlays(p.form.Grid);
    EXPECT_EQ(p.form.Plays(4, 4), 2);
    EXPECT_EQ(p.form.Plays(4, 6), 2);
    EXPECT_EQ(p.form.Plays(6, 4), 2);
    EXPECT_EQ(p.form.Plays(6, 6), 0);
    EXPECT_EQ(p.form.GamesCount[4], 2);
    EXPECT_EQ(p.form.GamesCount[6], 1);
    EXPECT_EQ(p.form.GamesCount[0], 0);
}

// More players typed since Setup have no room in the tables; fewer would leave the others'
// games out of the score and the report. Both are refused alike, before anything is written.
TEST(CountPlays, PlayerCountsTypedSinceSetupAreRefused) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.Click(p.form.StopButton);
    // The memo length and grid are kept to show that each refusal writes nothing and changes no
    // cell.
    const std::size_t lines = p.form.GridMemo.Count();
    const common::Grid before = p.form.Grid;

    // One count above 40 and two below it, all of which must be refused with the same message
    // naming the count typed.
    for (const char* players : {"41", "39", "20"}) {
        const std::string message = std::string("Range check error: the number of players is now ") + players +
                                    ", but the grid was set up for 40; set it back to 40 or press Setup again.";
        p.Type(p.form.Teams, players);
        EXPECT_EQ(p.Click(p.form.TidyUpButton), message);
        p.Click(p.form.StopButton);  // Tidy Up had disabled the Go buttons before it stopped
        EXPECT_EQ(p.Click(p.form.GoTeamButton), message);
        p.Click(p.form.StopButton);
        EXPECT_EQ(p.Click(p.form.GoGameButton), message);
        p.Click(p.form.StopButton);
        EXPECT_EQ(p.form.GridMemo.Count(), lines);
        EXPECT_EQ(p.form.Grid, before);
        EXPECT_FALSE(p.host.Busy());
    }

    // Set back, the grid scores and tidies again.
    p.Type(p.form.Teams, "40");
    // Twenty trials of Go game and then a Tidy Up run without a message once the count matches
    // Setup again. The Tidy Up report's score line is third from the end.
    p.StopAfter(20);
    EXPECT_EQ(p.Click(p.form.GoGameButton), "");
    EXPECT_EQ(p.Click(p.form.TidyUpButton), "");
    EXPECT_EQ(p.form.GridMemo.Line(p.form.GridMemo.Count() - 3).rfind("Score: ", 0), 0u);
}

}  // namespace
