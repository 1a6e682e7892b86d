#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/digits.h"
#include "common/errors.h"
#include "common/grid.h"
#include "common/starter_line.h"

namespace {

using namespace common;

Grid FilledGrid(int32_t games, int32_t team) {
    Grid grid;
    grid.Resize(games, 3);
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s) grid(g, s) = team;
    return grid;
}

TEST(ReadStarterLine, EachRulerDevelopsOneBlockFromTheBlueTeam) {
    // Seven teams, fourteen games: "12" steps 1 then 2 from blue (base game {0, 1, 3}), "13"
    // steps 1 then 3 (base game {0, 1, 4}).
    Grid grid = FilledGrid(14, 0);
    ReadStarterLine(grid, 7, "12,13");
    EXPECT_EQ(GridText(grid),
              "1-2-4, 2-3-5, 3-4-6, 4-5-7, 5-6-1, 6-7-2, 7-1-3, "
              "1-2-5, 2-3-6, 3-4-7, 4-5-1, 5-6-2, 6-7-3, 7-1-4");
}

TEST(ReadStarterLine, BlocksAreCutAtTheGridAndLaterGamesKeepTheirContent) {
    Grid grid = FilledGrid(9, 9);
    // Blank-separated and quoted items count as rulers; a third character is not read.
    ReadStarterLine(grid, 4, "\"11\" 129");
    EXPECT_EQ(GridText(grid), "1-2-3, 2-3-4, 3-4-1, 4-1-2, 1-2-4, 2-3-1, 3-4-2, 4-1-3, 9-9-9");
    Grid small = FilledGrid(3, 9);
    ReadStarterLine(small, 4, "11,22,33");  // the second and third start past the last game
    EXPECT_EQ(GridText(small), "1-2-3, 2-3-4, 3-4-1");
}

TEST(ReadStarterLine, AnEmptyLineWritesNothing) {
    Grid grid = FilledGrid(2, 5);
    ReadStarterLine(grid, 3, "");
    EXPECT_EQ(GridText(grid), "5-5-5, 5-5-5");
}

TEST(ReadStarterLine, ACharacterOutsideTheAlphabetCanGiveTeamZero) {
    Grid grid = FilledGrid(3, 9);
    ReadStarterLine(grid, 3, "-1");  // -1: the remainder keeps the dividend's sign
    EXPECT_EQ(GridText(grid), "1-0-1, 2-1-2, 3-2-3");
}

TEST(ReadStarterLine, ShortRulersRaiseTheRangeErrorAfterTheBlocksBefore) {
    struct Case {
        const char* text;
        const char* grid;
    } cases[] = {
        {"x", "9-9-9, 9-9-9, 9-9-9, 9-9-9"},        // a lone character ("xx" as typed)
        {",12", "9-9-9, 9-9-9, 9-9-9, 9-9-9"},      // a leading comma gives an empty ruler
        {"11,,12", "1-2-1, 2-1-2, 9-9-9, 9-9-9"},   // two commas in a row
        {"11,3", "1-2-1, 2-1-2, 9-9-9, 9-9-9"},
    };
    for (const Case& c : cases) {
        Grid grid = FilledGrid(4, 9);
        EXPECT_THROW(ReadStarterLine(grid, 2, c.text), RangeError) << c.text;
        EXPECT_EQ(GridText(grid), c.grid) << c.text;
    }
}

TEST(ExpandRuler, NeedsThreeSlots) {
    Grid grid;
    grid.Resize(2, 2);
    EXPECT_THROW(ExpandRuler(grid, 0, 2, "11"), RangeError);
}

TEST(DigitChar, CountsAsOneCharacter) {
    struct Case {
        int32_t n;
        char c;
    } cases[] = {{0, '0'}, {9, '9'}, {10, 'a'}, {11, 'b'}, {35, 'z'}, {36, '{'},
                   {39, '~'}, {40, '*'}, {2147483647, '*'}, {-1, '*'}};
    for (const Case& c : cases) EXPECT_EQ(DigitChar(c.n), c.c) << c.n;
}

}  // namespace
