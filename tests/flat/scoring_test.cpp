#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using flat_test::MakeGrid;
using flat_test::Planner;

struct ScoreCase {
    const char* what;
    int teams, perTeam, perGame, penalty;
    std::vector<std::vector<int>> games;
    int32_t score;
    const char* backToBacks;
};

std::vector<int> Teams(int first, int last) {
    std::vector<int> game;
    for (int t = first; t <= last; ++t) game.push_back(t);
    return game;
}

// Scores worked out by hand from the rule: every pair of numbers from 1 to N + 1 (the bye
// too) pays (m - E)^4 rounded, with E = P (K - 1) / N; 1000 for every pair of places of one
// game that hold the same number; the penalty for each number in two consecutive games.
TEST(Score, Cases) {
    const ScoreCase cases[] = {
        {"tidied example: E = 1.5, each team pays 5 with the bye, 6 back-to-backs",
         4, 3, 3, 10, {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}, 80, "1, 2, 1, 4, 3, 4, "},
        {"the same games untidied", 4, 3, 3, 10, {{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}}, 80,
         "1, 2, 4, 1, 3, 4, "},
        {"one team per game: E = 0, only back-to-backs", 2, 2, 1, 10, {{1}, {2}, {2}, {1}}, 10, "2, "},
        {"one team per game, none back to back", 2, 2, 1, 10, {{1}, {2}, {1}, {2}}, 0, ""},
        {"two byes in one game cost 1000; E = 2 and 1 meets the bye twice", 1, 1, 3, 10, {{1, 2, 2}}, 1000, ""},
        {"three places of one number cost 3000, two 1000; E = 2", 2, 2, 3, 10, {{1, 1, 1}, {2, 2, 3}},
         3000 + 1000 + 16 + 16, ""},
        {"a negative penalty rewards consecutive games", 3, 2, 2, -5, {{1, 2}, {2, 3}, {3, 1}}, -10, "2, 3, "},
        {"2 twice in a game and twice in the next: 2000, E = 4/3, four pairs never meet, four back-to-backs",
         3, 2, 3, 10, {{2, 1, 2}, {3, 2, 2}}, 2000 + 4 * 3 + 4 * 10, "2, 2, 2, 2, "},
        // More places than games usually have: counted number by number, not pair by pair.
        {"one game of all 70 teams: E = 69/70, each team pays 1 with the bye", 70, 1, 70, 10, {Teams(1, 70)},
         70, ""},
        {"team 1 twice in a game of 70: 1000, 1 meets 68 teams twice, 70 meets no one", 70, 1, 70, 10,
         {[] {
             auto game = Teams(1, 70);
             game.back() = 1;
             return game;
         }()},
         1000 + 68 + 70 + 69, ""},
        {"starting grid of 10/3/4 with two byes", 10, 3, 4, 10,
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}, {1, 2, 3, 4}, {5, 6, 7, 8},
          {9, 10, 11, 11}},
         1133, ""},
    };
    for (const ScoreCase& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam, c.perGame);
        p.Type(p.form.BackToBackPenalty, std::to_string(c.penalty));
        int32_t score = 0;
        EXPECT_EQ(p.Run([&] { score = p.form.ScoreGrid(MakeGrid(c.games)); }), "") << c.what;
        EXPECT_EQ(score, c.score) << c.what;
        EXPECT_EQ(p.form.BackToBackText, c.backToBacks) << c.what;
    }
}

// A grid without byes still pays E^4, rounded, for each team's pair with the bye.
TEST(Score, TheByeCountsAsATeamInAGridWithoutByes) {
    Planner p;
    p.Size(4, 6, 3);  // E = 3: the four pairs with the bye pay 81 each
    p.Type(p.form.BackToBackPenalty, "0");
    // Every pair of teams meets 4 times and pays 1.
    const auto grid = MakeGrid({{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}, {1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}});
    EXPECT_EQ(p.form.ScoreGrid(grid), 4 * 81 + 6);
}

TEST(Score, AScoreBeyond32BitsIsAnError) {
    Planner p;
    p.Size(4, 3, 3);
    const auto grid = MakeGrid({{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}});
    for (const char* penalty : {"2147483647", "-2147483648", "1073741800"}) {
        p.Type(p.form.BackToBackPenalty, penalty);
        EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(grid); }), "Integer overflow") << penalty;
    }
    // A single pair's term past the range: E = 2147483647 for a team that never meets the bye.
    Planner q;
    q.Size(1, 2147483647, 2);
    EXPECT_EQ(q.Run([&] { q.form.ScoreGrid(flat::TGrid()); }), "Integer overflow");
    // A negative penalty may bring the sum back down without ever leaving the range.
    p.Type(p.form.BackToBackPenalty, "-357913941");  // 6 back-to-backs: -2147483646 + 20
    int32_t score = 0;
    EXPECT_EQ(p.Run([&] { score = p.form.ScoreGrid(grid); }), "");
    EXPECT_EQ(score, 20 - 6 * 357913941);
}

// A grid from before Teams was lowered or Teams per game raised does not fit the tables any
// more: a clear message, and the next score is still right.
TEST(Score, AGridThatNoLongerFitsTheSizes) {
    Planner p;
    p.Size(4, 3, 3);
    const auto grid = MakeGrid({{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}});
    const auto byes = MakeGrid({{1, 2, 3}, {3, 4, 5}, {5, 5, 5}});
    EXPECT_EQ(p.form.ScoreGrid(grid), 80);

    p.Type(p.form.Teams, "3");
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(grid); }), "") << "4 is the bye now: the grid still fits";
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(byes); }),
              "Range check error: the grid holds number 5, but Teams is now 3, which allows numbers up to 4 (the "
              "bye); raise Teams again or press Go for a new grid.");
    // The count that failed half-way leaves nothing behind (E = 3 now).
    EXPECT_EQ(p.form.ScoreGrid(grid), 60);
    p.Type(p.form.Teams, "4");
    p.Type(p.form.TeamsPerGame, "4");
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(grid); }),
              "Range check error: the grid's games have 3 places, but Teams per game is now 4; set it back to 3 or "
              "press Go for a new grid.");
    p.Type(p.form.TeamsPerGame, "3");
    EXPECT_EQ(p.form.ScoreGrid(grid), 80);
    // Raising Teams only adds numbers that meet nobody; the old bye counts as a team.
    p.Type(p.form.Teams, "5");
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(grid); }), "");
}

// The ordered counts: slot i before slot j counts at [a][b]; a number twice counts on the
// diagonal; the bye has the last row and column.
TEST(Score, CountPlaysCountsOrderedPairsOfPlaces) {
    Planner p;
    p.Size(3, 2, 3);
    const flat::TPlays plays = p.form.CountPlays(MakeGrid({{1, 2, 3}, {3, 4, 4}}));
    ASSERT_EQ(plays.Rows(), 4);
    ASSERT_EQ(plays.Columns(), 4);
    const int expected[4][4] = {{0, 1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 2}, {0, 0, 0, 1}};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) EXPECT_EQ(plays(a, b), expected[a][b]) << a << "," << b;
}

}  // namespace
