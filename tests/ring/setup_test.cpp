#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/grid.h"
#include "test_host.h"

namespace {

using ring_test::Planner;

std::vector<int> Game(const ring::TGrid& grid, int g) { return {grid(g, 0), grid(g, 1), grid(g, 2)}; }

// Setup with the sizes given and, optionally, a starter line as the memo's last line.
std::string PressSetup(Planner& p, int players, int games, int rings, const char* lastLine = nullptr) {
    p.Size(players, games, rings);
    if (lastLine) p.form.GridMemo.Append(lastLine);
    return p.Click(p.form.SetupButton);
}

// Properties of a fresh layout: players twice in one round and pairs that meet twice.
struct Clashes {
    int sameRound = 0;
    int repeatedPairs = 0;
};
Clashes Count(Planner& p) {
    Clashes c;
    p.form.ScoreGrid(p.form.Grid);
    c.sameRound = static_cast<int>(std::count(p.form.SameGroupText.begin(), p.form.SameGroupText.end(), ','));
    for (int a = 0; a < p.form.Plays.Rows(); ++a)
        for (int b = a + 1; b < p.form.Plays.Columns(); ++b) c.repeatedPairs += p.form.Plays(a, b) > 1;
    return c;
}

TEST(Setup, DealsPlayersOutInOrder) {
    Planner p;
    EXPECT_EQ(PressSetup(p, 40, 6, 5), "");
    ASSERT_EQ(p.form.Grid.Games(), 80);
    EXPECT_EQ(Game(p.form.Grid, 0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Game(p.form.Grid, 13), (std::vector<int>{40, 1, 2}));
    for (int t = 0; t < 40; ++t) EXPECT_EQ(p.form.GamesCount[t], 6);
    // The report alone: no score, no empty line; the memo is not cleared.
    EXPECT_EQ(p.form.GridMemo.Count(), 41u);
    EXPECT_EQ(PressSetup(p, 7, 2, 5), "");
    EXPECT_EQ(p.form.GridMemo.Count(), 41u + 8u);
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3, 4-5-6, 7-1-2, 3-4-5, 6-7-1");
    EXPECT_EQ(p.form.GamesCount[0], 3);
    EXPECT_EQ(p.form.GamesCount[1], 2);
    for (const common::Button* b : {&p.form.GoGameButton, &p.form.GoTeamButton, &p.form.TidyUpButton})
        EXPECT_TRUE(b->Enabled());
}

TEST(Setup, ChoosesTheRingPairLayoutForEvenRingsSixGamesAndTenPlayersARing) {
    struct Case {
        int players, games, rings;
        bool layout;
    } cases[] = {{48, 6, 4, true}, {48, 6, 5, false}, {48, 7, 4, false}, {39, 6, 4, false}, {40, 6, 4, true}};
    for (const Case& c : cases) {
        Planner p;
        EXPECT_EQ(PressSetup(p, c.players, c.games, c.rings), "");
        const std::vector<int> first = c.layout ? std::vector<int>{3, 4, 5} : std::vector<int>{1, 2, 3};
        EXPECT_EQ(Game(p.form.Grid, 0), first) << c.players << "/" << c.games << "/" << c.rings;
    }
}

TEST(Setup, RingPairLayoutForBlocksOfTwentyFourAndTwentyEight) {
    Planner p;
    PressSetup(p, 48, 6, 4);
    EXPECT_EQ(common::GridText(p.form.Grid).substr(0, 32), "3-4-5, 1-7-8, 27-28-29, 25-31-32");
    EXPECT_EQ(Game(p.form.Grid, 23 * 4), (std::vector<int>{16, 18, 23}));
    for (int t = 0; t < 48; ++t) EXPECT_EQ(p.form.GamesCount[t], 6) << t + 1;
    // Players 1..24 stay in rings 1 and 2, 25..48 in rings 3 and 4.
    for (int g = 0; g < p.form.Grid.Games(); ++g)
        for (int s = 0; s < 3; ++s) EXPECT_EQ((p.form.Grid(g, s) - 1) / 24, g % 4 / 2) << g;
    Clashes c = Count(p);
    EXPECT_EQ(c.sameRound, 0);
    EXPECT_EQ(c.repeatedPairs, 0);

    // 28 players a block: the middle runs once, and the closing replaces round 15 of the
    // second ring of each pair.
    Planner wide;
    PressSetup(wide, 56, 6, 4);
    EXPECT_EQ(Game(wide.form.Grid, 15 * 4 + 1), (std::vector<int>{15, 25, 26}));
    EXPECT_EQ(Game(wide.form.Grid, 15 * 4 + 3), (std::vector<int>{43, 53, 54}));
    for (int t = 0; t < 56; ++t) EXPECT_EQ(wide.form.GamesCount[t], 6) << t + 1;
    c = Count(wide);
    EXPECT_EQ(c.sameRound, 0);
    EXPECT_EQ(c.repeatedPairs, 0);
}

TEST(Setup, RingPairLayoutForOtherSizes) {
    // Blocks of 20: the closing falls on opening rounds.
    Planner twenty;
    PressSetup(twenty, 40, 6, 4);
    for (int block : {0, 20}) {
        for (int offset : {7, 8, 10}) EXPECT_EQ(twenty.form.GamesCount[block + offset], 8) << block + offset;
        for (int offset : {1, 5}) EXPECT_EQ(twenty.form.GamesCount[block + offset], 4) << block + offset;
    }

    // Blocks of 25: round 13 is written in no ring and keeps the players dealt out in order.
    Planner odd;
    EXPECT_EQ(PressSetup(odd, 50, 6, 4), "");
    for (int g = 52; g < 56; ++g)
        EXPECT_EQ(Game(odd.form.Grid, g), (std::vector<int>{3 * g % 50 + 1, (3 * g + 1) % 50 + 1, (3 * g + 2) % 50 + 1}));

    // 41 players: blocks of 20 over 21 rounds; two positions lie beyond the 82 games and the
    // last player takes no part.
    Planner uneven;
    EXPECT_EQ(PressSetup(uneven, 41, 6, 4), "");
    EXPECT_EQ(uneven.form.TotalGamesEdit.Value(), 21);
    EXPECT_EQ(uneven.form.Grid.Games(), 82);
    EXPECT_EQ(uneven.form.GamesCount[40], 0);
}

TEST(Setup, EditedRoundCounts) {
    // Below 13 rounds the closing rounds before the grid are not written.
    Planner few;
    few.Size(48, 6, 4);
    few.form.TotalGames.OnDblClick();
    few.Type(few.form.TotalGamesEdit, "10");
    EXPECT_EQ(few.Click(few.form.SetupButton), "");
    EXPECT_EQ(Game(few.form.Grid, 0), (std::vector<int>{13, 16, 19}));  // round 10 - 10
    EXPECT_EQ(Game(few.form.Grid, 1), (std::vector<int>{14, 18, 20}));
    EXPECT_EQ(Game(few.form.Grid, 9 * 4), (std::vector<int>{16, 18, 23}));  // round 10 - 1

    // Far above the grid the middle ends at the grid's end; offsets past the block name
    // players beyond the count, which stops Setup before its report.
    Planner many;
    many.Size(48, 6, 4);
    many.Type(many.form.TotalGamesEdit, "2147483647");
    const std::size_t lines = many.form.GridMemo.Count();
    EXPECT_EQ(many.Click(many.form.SetupButton),
              "Range check error: game 72 of 96 holds player 49, but the players are numbered 1 to 48; type a smaller "
              "round count, or a starter line of players 1 to 48.");
    EXPECT_EQ(many.form.GridMemo.Count(), lines);
    EXPECT_FALSE(many.form.GoTeamButton.Enabled());
}

TEST(Setup, StarterLine) {
    Planner p;
    EXPECT_EQ(PressSetup(p, 7, 6, 5, "x12,13"), "");
    EXPECT_EQ(Game(p.form.Grid, 0), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Game(p.form.Grid, 7), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(p.form.GridMemo.Count(), 1u + 8u);

    // Games a short starter line does not reach hold the players dealt out in order.
    Planner shortLine;
    EXPECT_EQ(PressSetup(shortLine, 7, 9, 5, "x12"), "");
    EXPECT_EQ(Game(shortLine.form.Grid, 6), (std::vector<int>{7, 1, 3}));
    EXPECT_EQ(Game(shortLine.form.Grid, 7), (std::vector<int>{1, 2, 3}));

    // Not starter lines: upper-case X, an empty last line.
    for (const char* line : {"X12", ""}) {
        Planner q;
        EXPECT_EQ(PressSetup(q, 7, 6, 5, line), "");
        EXPECT_EQ(Game(q.form.Grid, 0), (std::vector<int>{1, 2, 3})) << line;
    }
}

TEST(Setup, BadStarterLinesStopBeforeTheReport) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"x1", "Range check error: ruler 1 ('1') has one digit; give every ruler two team digits, as in 12,13."},
        {"x12,,13", "Range check error: ruler 2 is empty; give every ruler two team digits, as in 12,13."},
        // a character outside the digits: player 0
        {"x!1", "Range check error: game 1 of 14 holds no player; type a smaller round count, or a starter line of "
                "players 1 to 7."},
    };
    for (const Case& c : cases) {
        Planner p;
        EXPECT_EQ(PressSetup(p, 7, 6, 5, c.line), c.message) << c.line;
        EXPECT_EQ(p.form.GridMemo.Count(), 1u) << c.line;
        EXPECT_FALSE(p.form.GoTeamButton.Enabled());
        EXPECT_FALSE(p.form.TidyUpButton.Enabled());
        // The window goes on: without the line, Setup works.
        p.form.GridMemo.Clear();
        EXPECT_EQ(p.Click(p.form.SetupButton), "");
    }
}

TEST(Setup, SizesTheMachineCannotHoldAreRefused) {
    Planner p;
    p.Type(p.form.GamesPerTeam, "1");
    EXPECT_EQ(PressSetup(p, 2000000000, 1, 1), "Out of memory");
    EXPECT_EQ(p.form.Grid.Games(), 0);
}

}  // namespace

namespace {

// Sizes still being typed (the field not yet left, as when Setup is pressed by its shortcut):
// Setup either works or says what is wrong, and the form goes on.
TEST(Setup, SizesStillBeingTyped) {
    struct Case {
        const char* field;
        const char* typed;
    } cases[] = {{"Teams", "0"}, {"Teams", "-5"}, {"GamesPerTeam", "0"}, {"GamesPerTeam", "-1"},
                 {"Rings", "0"}, {"Rings", "-4"}, {"TotalGamesEdit", "-7"}};
    for (const Case& c : cases) {
        Planner p;
        p.Size(48, 6, 4);
        common::SpinEdit& field = std::string(c.field) == "Teams"          ? p.form.Teams
                                  : std::string(c.field) == "GamesPerTeam" ? p.form.GamesPerTeam
                                  : std::string(c.field) == "Rings"        ? p.form.Rings
                                                                           : p.form.TotalGamesEdit;
        p.Run([&] { field.SetText(c.typed); });
        const std::string message = p.Click(p.form.SetupButton);
        SCOPED_TRACE(std::string(c.field) + "=" + c.typed + ": " + message);
        p.Type(field, "48");
        p.Type(p.form.Rings, "4");
        p.Type(p.form.Teams, "48");
        EXPECT_EQ(p.Click(p.form.SetupButton), "");
    }
}

}  // namespace
