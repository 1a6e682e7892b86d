/*
 * Checks the grid moves against a replayed random stream: two generators seeded alike, one driving
 * the move and one redrawing the same numbers, must yield the expected grid and end on the same
 * seed. SwapGames exchanges whole games, SwapTeams single cells, and the counting grid makes each
 * exchange visible.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/errors.h"
#include "common/grid.h"
#include "common/moves.h"
#include "common/random.h"

namespace {

using namespace common;

// Games (1, 2, 3), (4, 5, 6), …: every cell different, so any exchange shows.
Grid CountingGrid(int32_t games) {
    Grid grid;
    grid.Resize(games, 3);
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s) grid(g, s) = 3 * g + s + 1;
    return grid;
}

TEST(SwapGames, DrawsTwoGamesAndExchangesThem) {
    for (uint32_t seed : {0u, 1u, 12345u, 4000000000u}) {
        Random random, replay;
        random.SetSeed(seed);
        replay.SetSeed(seed);
        Grid grid = CountingGrid(7);
        SwapGames(grid, random);
        const int32_t i = replay.Below(7);
        const int32_t j = replay.Below(7);
        Grid expected = CountingGrid(7);
        // Every slot of games i and j is exchanged; when both draws agree, the grid stays as it
        // was.
        for (int32_t s = 0; s < 3; ++s) std::swap(expected(i, s), expected(j, s));
        EXPECT_EQ(grid, expected) << "seed " << seed;
        // Each draw advances the seed, so equal seeds show the move made just the two draws
        // replayed.
        EXPECT_EQ(random.Seed(), replay.Seed()) << "exactly two draws";
    }
}

TEST(SwapTeams, DrawsGameGameSlotSlotInThatOrder) {
    for (uint32_t seed : {0u, 7u, 99999u, 3000000000u}) {
        Random random, replay;
        random.SetSeed(seed);
        replay.SetSeed(seed);
        Grid grid = CountingGrid(5);
        SwapTeams(grid, random);
        const int32_t i = replay.Below(5);
        const int32_t j = replay.Below(5);
        const int32_t a = replay.Below(3);
        const int32_t b = replay.Below(3);
        Grid expected = CountingGrid(5);
        // The two cells may lie in the same game, or even be the same cell.
        std::swap(expected(i, a), expected(j, b));
        EXPECT_EQ(grid, expected) << "seed " << seed;
        EXPECT_EQ(random.Seed(), replay.Seed()) << "exactly four draws";
    }
}

TEST(Moves, OneGameKeepsItsTeams) {
    Random random;
    Grid grid = CountingGrid(1);
    // With one game, every draw is Below(1), which is 0, so each swap exchanges a game with
    // itself.
    ApplyMoves(grid, random, TripleMove::kSwapGames, 50);
    EXPECT_EQ(GridText(grid), "1-2-3");
    // Go team can then only change the colours within the game.
    ApplyMoves(grid, random, TripleMove::kSwapTeams, 50);
    std::vector<int32_t> teams{grid(0, 0), grid(0, 1), grid(0, 2)};
    std::sort(teams.begin(), teams.end());
    EXPECT_EQ(teams, (std::vector<int32_t>{1, 2, 3}));
}

TEST(Moves, AGridWithoutGamesHasNothingToDraw) {
    Random random;
    Grid empty;
    EXPECT_THROW(SwapGames(empty, random), RangeError);
    EXPECT_THROW(SwapTeams(empty, random), RangeError);
}

TEST(MoveCount, FallsFromOneHundredThenAlternates) {
    struct Case {
        int64_t tries;
        int32_t moves;
    } cases[] = {{0, 100}, {1, 99}, {2, 98}, {97, 3}, {98, 2}, {99, 2}, {100, 1},
                 {101, 2}, {102, 1}, {1000001, 2}, {int64_t{1} << 40, 1}};
    // From 98 tries on, odd counts give 2 moves and even ones 1, up to 2^40.
    for (const Case& c : cases) EXPECT_EQ(MoveCount(c.tries), c.moves) << c.tries;
}

}  // namespace
