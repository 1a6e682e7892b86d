/*
 * Checks the team arithmetic and grid writers behind starter blocks: offsets wrap into teams 1 …
 * n, a block of offsets develops into n games, and smaller writers, the digit alphabet and grid
 * copying follow. Grids are compared through GridText, which joins each game's slots with dashes
 * and the games with commas.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/digits.h"
#include "common/errors.h"
#include "common/grid.h"
#include "common/starter_blocks.h"

namespace {

using namespace common;

// Untouched games print as 0-0-0, so the tests rely on a new grid reading as all zeros.
Grid EmptyGrid(int32_t games, int32_t slots) {
    Grid grid;
    grid.Resize(games, slots);
    return grid;
}

// The cases fit (a + n) % n + 1 with the truncating remainder: 10 with 7 gives 17 % 7 = 3, so team
// 4.
TEST(CycleTeam, WrapsIntoOneToN) {
    struct Case {
        int32_t a, n, team;
    } cases[] = {{0, 7, 1}, {6, 7, 7}, {7, 7, 1}, {10, 7, 4}, {-1, 7, 7}, {-7, 7, 1}, {-3, 4, 2}, {0, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(CycleTeam(c.a, c.n), c.team) << c.a << " mod " << c.n;
    // Below -n the truncating remainder leaves the range, as the literal formula does.
    EXPECT_EQ(CycleTeam(-5, 4), 0);
    EXPECT_THROW(CycleTeam(1, 0), RuntimeError);
}

TEST(MirrorTeam, IsTheMirrorOfCycleTeam) {
    // The loop stops at -n; below it MirrorTeam floors, so -17 with 7 leaves 4, team 5, mirrored
    // to 8 - 5 = 3.
    for (int32_t n : {1, 2, 7, 31})
        for (int32_t a = -n; a <= 3 * n; ++a)
            EXPECT_EQ(MirrorTeam(a, n), n + 1 - CycleTeam(a, n)) << a << " mod " << n;
    // Offsets far below -n still land in 1 … n.
    EXPECT_EQ(MirrorTeam(-17, 7), 3);
}

// Game g holds team g + 1 and the teams 1 and 3 past it, wrapped into 1 … 7: game 4 gives 5, 6 and
// 1.
TEST(ExpandStarterBlock, DevelopsTheBaseGameModuloN) {
    Grid grid = EmptyGrid(7, 3);
    ExpandStarterBlock(grid, 0, 7, StarterBlock{1, 3});
    EXPECT_EQ(GridText(grid), "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-6-1, 6-7-2, 7-1-3");
}

TEST(ExpandStarterBlock, NegativeOffsetsAndOffsetsBelowMinusN) {
    Grid grid = EmptyGrid(4, 3);
    // Offset -5 with 4 teams: the floored remainder keeps teams within 1 … 4.
    ExpandStarterBlock(grid, 0, 4, StarterBlock{-1, -5});
    EXPECT_EQ(GridText(grid), "1-4-4, 2-1-1, 3-2-2, 4-3-3");
}

// Block k fills n = 4 games from game 4k, so in seven games block 1 covers only games 4 … 6.
TEST(ExpandStarterBlock, LaterBlocksAreCutAtTheLastGame) {
    Grid grid = EmptyGrid(7, 3);
    const StarterBlock blocks[] = {{1, 2}, {1, 3}, {2, 3}};
    ExpandStarterBlocks(grid, 4, blocks);
    // Block 1 is cut after three games; block 2 starts past the last game and writes nothing.
    EXPECT_EQ(GridText(grid), "1-2-3, 2-3-4, 3-4-1, 4-1-2, 1-2-4, 2-3-1, 3-4-2");
    Grid nine = EmptyGrid(9, 3);
    ExpandStarterBlocks(nine, 4, blocks);
    EXPECT_EQ(GridText(nine), "1-2-3, 2-3-4, 3-4-1, 4-1-2, 1-2-4, 2-3-1, 3-4-2, 4-1-3, 1-3-4");
    Grid small = EmptyGrid(2, 3);
    // Game 1 exists yet stays zero, which fits the second argument counting blocks, so this block
    // would start at game 4.
    ExpandStarterBlock(small, 1, 4, StarterBlock{1, 2});
    EXPECT_EQ(GridText(small), "0-0-0, 0-0-0");
}

TEST(ExpandStarterBlock, WritesOnlyItsSlotsAndNeedsThem) {
    Grid grid = EmptyGrid(2, 4);
    grid(0, 3) = 9;
    const int32_t offsets[] = {1};
    ExpandStarterBlock(grid, 0, 2, offsets);
    EXPECT_EQ(GridText(grid), "1-2-0-9, 2-1-0-0");
    Grid narrow = EmptyGrid(2, 2);
    EXPECT_THROW(ExpandStarterBlock(narrow, 0, 2, StarterBlock{1, 1}), RangeError);
}

TEST(FillConsecutiveTriples, TeamsInTurn) {
    Grid grid = EmptyGrid(4, 3);
    FillConsecutiveTriples(grid, 5);
    EXPECT_EQ(GridText(grid), "1-2-3, 4-5-1, 2-3-4, 5-1-2");
}

TEST(SetGame, WritesThreeSlotsOfAnExistingGame) {
    Grid grid = EmptyGrid(2, 3);
    SetGame(grid, 1, 5, 6, 1);
    EXPECT_EQ(GridText(grid), "0-0-0, 5-6-1");
    EXPECT_THROW(SetGame(grid, 2, 1, 2, 3), RangeError);
}

// Uppercase starts at 37, not 36, so Z is 62; only the first character is read.
TEST(DigitValue, TheTeamDigitAlphabet) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"7", 7}, {"0", 0}, {"9", 9}, {"a", 10}, {"b", 11}, {"z", 35}, {"A", 37},
                 {"Z", 62}, {"-", -1}, {" ", -1}, {"@", -1}, {"79", 7}};
    for (const Case& c : cases) EXPECT_EQ(DigitValue(c.text), c.value) << c.text;
    EXPECT_THROW(DigitValue(""), RangeError);
}

TEST(CopyGrid, CopiesShapeAndNeedsAGame) {
    Grid source = EmptyGrid(2, 3);
    source(1, 2) = 7;
    Grid destination = EmptyGrid(5, 4);
    CopyGrid(source, destination);
    EXPECT_EQ(destination, source);
    EXPECT_THROW(CopyGrid(Grid{}, destination), RangeError);
}

}  // namespace
