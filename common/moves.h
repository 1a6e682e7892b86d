// The random moves of a search over three-team games, and how many a trial applies. Each move
// draws from the program's one generator in a fixed order, so a given generator state always
// yields the same move and a fixed seed repeats a whole run.
#pragma once

#include <cstdint>

#include "grid.h"
#include "random.h"

namespace common {

// An exchange of two whole games (the two may coincide; then nothing changes).
struct GameSwap {
    int32_t gameA = 0, gameB = 0;
};
// An exchange of the team in slot slotA of game gameA with the team in slot slotB of game
// gameB. With one game it changes a team's colour; with one game and one slot nothing changes.
struct TeamSwap {
    int32_t gameA = 0, gameB = 0, slotA = 0, slotB = 0;
};

// Draws game i, then game j, each below `games`.
GameSwap DrawGameSwap(int32_t games, Random& random);
// Draws game i, game j, slot a and slot b (slots below 3), in that order.
TeamSwap DrawTeamSwap(int32_t games, Random& random);

// The same exchange in the mirror image of a point-symmetric grid of `games` games.
inline GameSwap Mirrored(const GameSwap& swap, int32_t games) {
    return {games - 1 - swap.gameA, games - 1 - swap.gameB};
}
inline TeamSwap Mirrored(const TeamSwap& swap, int32_t games) {
    return {games - 1 - swap.gameA, games - 1 - swap.gameB, swap.slotA, swap.slotB};
}

// Applies an exchange; every game and slot it names is checked.
inline void Apply(Grid& grid, const GameSwap& swap) { grid.SwapRows(swap.gameA, swap.gameB); }
inline void Apply(Grid& grid, const TeamSwap& swap) {
    grid.SwapCells(swap.gameA, swap.gameB, swap.slotA, swap.slotB);
}

// A drawn exchange, applied.
inline void SwapGames(Grid& grid, Random& random) { Apply(grid, DrawGameSwap(grid.Games(), random)); }
inline void SwapTeams(Grid& grid, Random& random) { Apply(grid, DrawTeamSwap(grid.Games(), random)); }

enum class TripleMove { kSwapGames, kSwapTeams };

// Applies `count` moves of one kind.
void ApplyMoves(Grid& grid, Random& random, TripleMove move, int32_t count);

// The same moves, drawn alike, telling `touch(game)` of each game a move is about to change
// (both games of a swap, even when they coincide), so an evaluator can follow them.
template <class Touch>
void ApplyMoves(Grid& grid, Random& random, TripleMove move, int32_t count, Touch&& touch) {
    for (int32_t m = 0; m < count; ++m) {
        if (move == TripleMove::kSwapGames) {
            const GameSwap swap = DrawGameSwap(grid.Games(), random);
            touch(swap.gameA);
            touch(swap.gameB);
            Apply(grid, swap);
        } else {
            const TeamSwap swap = DrawTeamSwap(grid.Games(), random);
            touch(swap.gameA);
            touch(swap.gameB);
            Apply(grid, swap);
        }
    }
}

// The moves of a trial, given the trials since the last improvement: `burst` right after a start
// or an improvement, one fewer per failed trial down to 2, then 1 and 2 in turn (1 on even
// tries from `burst` on). A freshly improved grid is shaken hard first, then nudged.
inline constexpr int32_t kBurstMoves = 100;
int32_t MoveCount(int64_t tries, int32_t burst = kBurstMoves);

}  // namespace common
