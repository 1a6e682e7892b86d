/*
 * Tests the grid Setup lays down for a team count and a games count. Depending on the settings, it
 * takes the first starter-table row that holds, with blocks developed modulo the team count, fixed
 * tail games, teams in turn, fill row by row, or a mirrored grid. Developed rebuilds a table row's
 * expected grid from its block offsets, and Actual turns the form's grid into the same
 * vector-of-games shape. Whole grids can then be compared and printed on failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid.h"
#include "test_host.h"

namespace {

using partial_test::Planner;
using Games = std::vector<std::vector<int>>;
// Two offsets added to a residue before it is reduced modulo the team count. They may be negative,
// as in {-3, -1}.
struct Block {
    int a, b;
};

// Blocks developed modulo n as the starting grids lay them out: block k over games k × n on,
// residue i giving i + 1, i + a + 1 and i + b + 1 (floored modulo n), cut at the last game.
Games Developed(int n, int games, const std::vector<Block>& blocks) {
    Games grid(static_cast<std::size_t>(games), std::vector<int>(3, 0));
    // This floors the modulo even for negative x, since C++ % truncates toward zero. With n = 7
    // and x = -3: -3 % 7 is -3, plus 7 is 4, so the team is 5.
    auto team = [n](int x) { return ((x % n) + n) % n + 1; };
    // The bound on games cuts a block short at the last game. With 31 teams and 104 games, the
    // fourth block fills only games 93 to 103.
    for (std::size_t k = 0; k < blocks.size(); ++k)
        for (int i = 0; i < n && int(k) * n + i < games; ++i)
            grid[std::size_t(int(k) * n + i)] = {i + 1, team(i + blocks[k].a), team(i + blocks[k].b)};
    return grid;
}

// Reads Slots() per game, so grids with two or four teams a game compare the same way.
Games Actual(const partial::TGrid& grid) {
    Games games;
    for (int g = 0; g < grid.Games(); ++g) {
        games.emplace_back();
        for (int s = 0; s < grid.Slots(); ++s) games.back().push_back(grid(g, s));
    }
    return games;
}

// Setup for a number of teams and games typed into the games field.
Planner& SetupFor(Planner& p, int teams, int games, int gamesPerTeam = 3) {
    p.Size(teams, gamesPerTeam);
    p.Type(p.form.TotalGamesEdit, std::to_string(games));
    // A message from Setup fails the test, naming the teams and games.
    EXPECT_EQ(p.Click(p.form.SetupButton), "") << teams << " teams, " << games << " games";
    return p;
}

TEST(Setup, DefaultsDevelopThreeBlocksModulo31) {
    Planner p;
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(Actual(p.form.Grid), Developed(31, 93, {{1, 5}, {2, 8}, {3, 10}}));
    // The default run sets the same target, 16.0, for every game.
    for (double target : p.form.TargetDifficulties) EXPECT_EQ(target, 16.0);
    EXPECT_EQ(p.form.GridMemo.Count(), 2u + 31 + 1);
    EXPECT_EQ(p.form.GridMemo.Lines().back(), "");
}

TEST(Setup, SevenTeamsMeetEachOtherOnce) {
    Planner p;
    SetupFor(p, 7, 7);
    // Block {1, 3} puts teams i+1, i+2 and i+4 together. The differences between 0, 1 and 3 are
    // ±1, ±2 and ±3, which hit each nonzero residue mod 7 once.
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-6-1, 6-7-2, 7-1-3");
}

// The first row of the starter table that holds for a number of teams and games.
TEST(Setup, StarterTableRows) {
    // row is the starter-table row number and is used only in the failure message.
    struct Case {
        int row, teams, games;
        std::vector<Block> blocks;
    } cases[] = {
        {1, 31, 31, {{1, 3}}},
        {2, 15, 30, {{1, 4}, {2, 7}}},
        {3, 21, 63, {{1, 5}, {2, 8}, {3, 10}}},
        {4, 25, 100, {{1, 6}, {2, 10}, {3, 12}, {4, 11}}},
        {5, 31, 155, {{1, 6}, {2, 12}, {3, 14}, {4, 13}, {7, 15}}},
        {6, 5, 10, {{1, 2}, {1, 3}}},
        {8, 7, 14, {{1, 3}, {-3, -1}}},
        {9, 8, 48, {{1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {1, 3}, {1, 4}}},
        {10, 11, 55, {{1, 3}, {-1, 3}, {2, 5}, {1, 5}, {2, -5}}},
        {10, 4, 20, {{1, 3}, {-1, 3}, {2, 5}, {1, 5}, {2, -5}}},  // offset -5 below -4
        {11, 12, 28, {{1, 3}, {1, 6}, {4, 8}}},
        {12, 12, 48, {{1, 3}, {1, 6}, {2, 5}, {4, 8}}},
        {13, 13, 26, {{1, 4}, {2, -6}}},
        {14, 13, 52, {{1, 4}, {1, 6}, {2, 5}, {2, 6}}},
        {15, 15, 45, {{1, 4}, {2, 8}, {5, 10}}},
        {16, 19, 57, {{1, 4}, {2, 9}, {5, 11}}},
        {17, 19, 95, {{1, 2}, {2, 5}, {3, 7}, {4, 10}, {5, 11}}},
        {17, 14, 70, {{1, 2}, {2, 5}, {3, 7}, {4, 10}, {5, 11}}},
        {18, 20, 80, {{1, 2}, {2, 7}, {3, 11}, {4, 10}}},
        {19, 20, 100, {{1, 2}, {2, 8}, {3, 7}, {3, 9}, {5, 10}}},
        {20, 21, 84, {{1, 5}, {2, 10}, {3, 9}, {7, 14}}},
        {22, 24, 96, {{1, 3}, {4, 12}, {5, 14}, {6, 13}}},
        {23, 25, 99, {{1, 3}, {4, 11}, {5, 13}, {6, 15}}},
        {24, 26, 130, {{1, 7}, {2, 13}, {3, 12}, {4, 8}, {5, 10}}},
        {25, 27, 117, {{1, 3}, {4, 11}, {5, 15}, {6, 14}, {9, 18}}},
        {26, 28, 140, {{1, 2}, {3, 9}, {4, 14}, {5, 16}, {7, 15}}},
        {27, 29, 145, {{1, 15}, {2, 5}, {4, 11}, {6, 16}, {8, 17}}},
        {28, 30, 150, {{1, 3}, {4, 12}, {5, 16}, {6, 15}, {7, 17}}},
        {29, 31, 154, {{1, 3}, {4, 11}, {5, 15}, {6, -13}, {8, 17}}},
        // 31 teams, 10 games each: the fourth block covers 11 residues, the fifth nothing.
        {29, 31, 104, {{1, 3}, {4, 11}, {5, 15}, {6, -13}, {8, 17}}},
        {30, 32, 192, {{1, 3}, {4, 9}, {6, -15}, {7, -13}, {8, -14}, {8, 16}}},
        {31, 33, 176, {{1, 3}, {6, 10}, {5, -15}, {7, -14}, {8, 17}, {11, 22}}},
    };
    for (const Case& c : cases) {
        Planner p;
        SetupFor(p, c.teams, c.games);
        EXPECT_EQ(Actual(p.form.Grid), Developed(c.teams, c.games, c.blocks))
            << "row " << c.row << ": " << c.teams << " teams, " << c.games << " games";
    }
}

TEST(Setup, WithoutAMatchingRowTheTeamsComeInTurn) {
    struct Case {
        int teams, games;
    } cases[] = {{34, 100}, {8, 49}};
    for (const Case& c : cases) {
        Planner p;
        SetupFor(p, c.teams, c.games);
        for (int i = 0; i < c.games; ++i)
            for (int s = 0; s < 3; ++s) ASSERT_EQ(p.form.Grid(i, s), (3 * i + s) % c.teams + 1) << c.teams << " " << i;
    }
}

TEST(Setup, TwentyFourTeamsEndWithAFixedTail) {
    Planner p;
    SetupFor(p, 24, 88, 11);
    Games expected = Developed(24, 88, {{1, 11}, {3, 9}, {5, 12}});
    // Three blocks cover games 0 to 71. The 16 tail games come in four runs of four, each run
    // giving offsets from the game number.
    const int runs[4][3] = {{0, 4, 8}, {4, 8, 12}, {8, 12, 16}, {0, 8, 16}};
    for (int g = 72; g < 88; ++g) {
        const int* run = runs[(g - 72) / 4];
        expected[std::size_t(g)] = {(g + run[0]) % 24 + 1, (g + run[1]) % 24 + 1, (g + run[2]) % 24 + 1};
    }
    EXPECT_EQ(Actual(p.form.Grid), expected);
    // Last game, 87, uses run {0, 8, 16}: 87 % 24 = 15, 95 % 24 = 23 and 103 % 24 = 7, which give
    // 16-24-8.
    EXPECT_EQ(common::GridText(p.form.Grid).substr(common::GridText(p.form.Grid).size() - 7), "16-24-8");
}

TEST(Setup, SixTeamsGetTwoFixedGames) {
    Planner p;
    SetupFor(p, 6, 10);
    // The block {1, 3} takes the first six games, and the fixed games follow in a set order.
    EXPECT_EQ(common::GridText(p.form.Grid),
              "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3, 1-2-3, 5-6-1, 3-4-5, 2-4-6");
    // Fewer games hold only the fixed games they have.
    Planner eight;
    SetupFor(eight, 6, 8);
    EXPECT_EQ(common::GridText(eight.form.Grid), "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3, 1-2-3, 5-6-1");
    Planner six;
    SetupFor(six, 6, 6);
    EXPECT_EQ(common::GridText(six.form.Grid), "1-2-4, 2-3-5, 3-4-6, 4-5-1, 5-6-2, 6-1-3");
}

TEST(Setup, FiveGamesPerTeamGivesConsecutiveTriples) {
    for (int teams : {7, 31}) {
        Planner p;
        p.Size(teams, 5);
        EXPECT_EQ(p.Click(p.form.SetupButton), "");
        for (int i = 0; i < p.form.Grid.Games(); ++i)
            for (int s = 0; s < 3; ++s) ASSERT_EQ(p.form.Grid(i, s), (3 * i + s) % teams + 1) << teams << " " << i;
    }
}

TEST(Setup, OtherGameSizesFillRowByRow) {
    Planner p;
    p.Size(10, 2, 4);
    p.Click(p.form.SetupButton);
    // Teams are dealt in turn across four slots and wrap after team 10, so game 2 is 9-10-1-2. 10
    // teams times 2 games, divided by 4, gives 5 games.
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3-4, 5-6-7-8, 9-10-1-2, 3-4-5-6, 7-8-9-10");
    Planner two;
    two.Size(5, 2, 2);
    two.Click(two.form.SetupButton);
    EXPECT_EQ(common::GridText(two.form.Grid), "1-2, 3-4, 5-1, 2-3, 4-5");
}

TEST(Setup, SymmetricGrids) {
    struct Case {
        int teams, games;
        const char* grid;
    } cases[] = {
        {8, 8, "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-4-2, 6-5-3, 7-6-4, 8-7-5"},
        // Odd: the middle game keeps the mirrored values.
        {7, 7, "1-2-3, 4-5-6, 7-1-2, 5-4-3, 1-7-6, 4-3-2, 7-6-5"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.form.Symmetric.SetChecked(true);
        SetupFor(p, c.teams, c.games);
        EXPECT_EQ(common::GridText(p.form.Grid), c.grid);
        const auto& g = p.form.Grid;
        for (int i = 0; i < c.games; ++i) {
            // The middle game of an odd count is skipped here, so its values are checked only by
            // the text comparison.
            if (2 * i + 1 == c.games) continue;
            for (int s = 0; s < 3; ++s) EXPECT_EQ(g(c.games - 1 - i, s), c.teams + 1 - g(i, s)) << i;
        }
    }
}

TEST(Setup, GamesPastTheLastBlockKeepTheirContents) {
    // 16 teams and 150 games: the five blocks of the first row that holds cover 80 games.
    Planner p;
    p.Size(16, 3);
    p.Type(p.form.TotalGamesEdit, "150");
    p.form.edtRulers.SetText("x");
    // This first click, with rulers set to "x", only lays down the grid whose games 80 to 149 are
    // kept; its message is not checked.
    p.Click(p.form.SetupButton);
    const Games before = Actual(p.form.Grid);
    p.form.edtRulers.SetText("");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    Games expected = Developed(16, 80, {{1, 3}, {4, 11}, {5, 15}, {6, -13}, {8, 17}});
    expected.insert(expected.end(), before.begin() + 80, before.end());
    EXPECT_EQ(Actual(p.form.Grid), expected);
}

}  // namespace
