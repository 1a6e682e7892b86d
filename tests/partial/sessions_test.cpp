/*
 * Tests how the partial planner reads the session lengths text into Sessions and
 * SessionLengthValues, how SizeArrays copies the multiplier edits into weights, and how Setup
 * builds the starting grid from the Rulers text. Each test types into a Planner's edits, reads or
 * presses Setup, then checks the records, the GridText of the grid or the message Setup returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid.h"
#include "test_host.h"

namespace {

using partial_test::Planner;

// "first-last" or "first-last;" (the session ends a day), one per session.
std::string SessionsText(const std::vector<partial::TSession>& sessions) {
    // EndsDay adds ";" after the range, so two days of five games read "0-4; 5-9;".
    std::string text;
    for (const auto& s : sessions) {
        if (!text.empty()) text += ' ';
        text += std::to_string(s.FirstGame) + "-" + std::to_string(s.LastGame) + (s.EndsDay ? ";" : "");
    }
    return text;
}

// "," separates sessions within a day and ";" ends a day. Games after the last typed session form
// one more session that ends a day: "4,4" on 20 games leaves 8-19.
TEST(Sessions, LengthsDaysAndTheRemainder) {
    struct Case {
        const char* typed;
        int games;
        const char* sessions;
        std::vector<int32_t> values;
    } cases[] = {
        {"8,8;8,8", 40, "0-7 8-15; 16-23 24-31; 32-39;", {8, 8, 8, 8}},
        {"4,4", 20, "0-3 4-7; 8-19;", {4, 4}},
        {"5;5;", 15, "0-4; 5-9; 10-14;", {5, 5}},  // a trailing separator adds no item
        {"3;3", 8, "0-2; 3-5; 6-7;", {3, 3}},
        {" 6 ", 10, "0-5; 6-9;", {6}},
        {"", 10, "0-0", {}},  // no sessions: one empty record
    };
    for (const Case& c : cases) {
        Planner p;
        p.Type(p.form.TotalGamesEdit, std::to_string(c.games));
        p.form.SessionLengths.SetText(c.typed);
        p.form.ReadSessionsAndWeights();
        EXPECT_EQ(SessionsText(p.form.Sessions), c.sessions) << c.typed;
        EXPECT_EQ(p.form.SessionLengthValues, c.values) << c.typed;
    }
}

// Each bad item makes Setup return its message before any grid report is written.
TEST(Sessions, BadItemsFailSetupWithAClearMessage) {
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"5,,5", "'' is not a valid integer value"},
        {"5;x", "'x' is not a valid integer value"},
        {"5,-3", "A session cannot have fewer than 0 games: '-3'"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.form.SessionLengths.SetText(c.typed);
        EXPECT_EQ(p.Click(p.form.SetupButton), c.message) << c.typed;
        EXPECT_TRUE(p.form.GridMemo.Lines().empty());
    }
}

// Text that cannot be read gives a weight of 0. Edits left alone give their defaults, such as 50
// and 250.
TEST(Sessions, MultipliersAreCopiedWhenArraysAreSized) {
    Planner p;
    auto& f = p.form;
    f.edtPlaySelf.SetText("7");
    f.edtNoGamesOnADay.SetText("-9");
    f.edtPerfectColour.SetText("not a number");
    f.SizeArrays();
    EXPECT_EQ(f.PlaySelfWeight, 7);
    EXPECT_EQ(f.NoGamesWeight, -9);
    EXPECT_EQ(f.PerfectColourWeight, 0);
    EXPECT_EQ(f.TimesPlayedWeight, 50);
    EXPECT_EQ(f.BackToBackWeight, 250);
}

// Sizes the planner, types the rulers and keeps the message that Setup returns.
class Rulers : public ::testing::Test {
protected:
    void Setup(int teams, int gamesPerTeam, int perGame, const char* rulers) {
        p.Size(teams, gamesPerTeam, perGame);
        p.form.edtRulers.SetText(rulers);
        message = p.Click(p.form.SetupButton);
    }
    Planner p;
    std::string message;
};

// With "x", cell (i, s) holds (3i + s) mod 31 + 1, so game 10 opens with 31 and wraps to 1.
TEST_F(Rulers, XGivesTheTeamsInTurn) {
    Setup(31, 9, 3, "x");
    EXPECT_EQ(message, "");
    const auto& grid = p.form.Grid;
    EXPECT_EQ(common::GridText(grid).substr(0, 20), "1-2-3, 4-5-6, 7-8-9,");
    for (int i = 0; i < grid.Games(); ++i)
        for (int s = 0; s < 3; ++s) EXPECT_EQ(grid(i, s), (3 * i + s) % 31 + 1);
    EXPECT_EQ(grid(10, 0), 31);
    EXPECT_EQ(grid(10, 1), 1);
}

// The first setup's last three games are kept when the ruler replaces games 0 to 6. In those games
// each team is one more than in the game before, and 7 wraps to 1.
TEST_F(Rulers, EachRulerDevelopsABaseGameOverTGamesAndLaterGamesKeepTheirContents) {
    p.Size(7, 3, 3);
    p.Type(p.form.TotalGamesEdit, "10");
    p.Click(p.form.SetupButton);  // the starter blocks {1, 3}, {-3, -1}
    EXPECT_EQ(common::GridText(p.form.Grid).substr(49), "1-5-7, 2-6-1, 3-7-2");
    p.form.edtRulers.SetText("134");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(common::GridText(p.form.Grid),
              "1-2-5, 2-3-6, 3-4-7, 4-5-1, 5-6-2, 6-7-3, 7-1-4, 1-5-7, 2-6-1, 3-7-2");
}

TEST_F(Rulers, SeveralRulersAndTheThirdCharacterIsNotRead) {
    Setup(5, 3, 3, "13, 2a9z");  // {0, 1, 4} then {0, 2, 12}, the latter cut at 5 games
    EXPECT_EQ(message, "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-5, 2-3-1, 3-4-2, 4-5-3, 5-1-4");
    p.Type(p.form.TotalGamesEdit, "8");
    p.Click(p.form.SetupButton);
    EXPECT_EQ(common::GridText(p.form.Grid).substr(35), "1-3-3, 2-4-4, 3-5-5");
}

// Slot index 3 keeps the earlier construction's teams 4, 3, 2, 1, 5, while the other slots follow
// the ruler.
TEST_F(Rulers, ReplaceEveryOtherConstructionAndLeaveSlotThreeAlone) {
    Setup(5, 4, 4, "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3-4, 5-1-2-3, 4-5-1-2, 3-4-5-1, 2-3-4-5");
    p.form.edtRulers.SetText("11");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3-4, 2-3-4-3, 3-4-5-2, 4-5-1-1, 5-1-2-5");
}

// Every case stops Setup before its report, so the memo stays empty.
TEST_F(Rulers, ShortRulersAndNarrowGamesAreRangeErrors) {
    struct Case {
        const char* rulers;
        int perGame;
        const char* message;
    } cases[] = {
        {"1", 3, "Range check error: ruler 1 ('1') has one digit; give every ruler two team digits, as in 12,13."},
        {"134,,279", 3, "Range check error: ruler 2 is empty; give every ruler two team digits, as in 12,13."},
        {"134", 2, "Range check error"},
    };
    for (const Case& c : cases) {
        Planner q;
        q.Size(7, 3, c.perGame);
        q.form.edtRulers.SetText(c.rulers);
        EXPECT_EQ(q.Click(q.form.SetupButton), c.message) << c.rulers;
        EXPECT_TRUE(q.form.GridMemo.Lines().empty()) << "Setup stops before its report";
    }
}

TEST_F(Rulers, ACharacterOutsideTheDigitsCountsAsMinusOne) {
    Setup(5, 3, 3, "-2");  // a = -1, b = 2: the first game gets an empty slot
    EXPECT_EQ(message, "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-0-2, 2-1-3, 3-2-4, 4-3-5, 5-4-1");
}

}  // namespace
