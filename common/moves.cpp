/*
 * Draws and applies the random moves of the search and sets how many moves each trial makes.
 * MoveCount needs a try count of 0 or more, and gives at least 1 move.
 */
#include "moves.h"

#include <algorithm>
#include <utility>

#include "checked.h"

namespace common {

namespace {

constexpr int32_t kSlots = 3;

}  // namespace

GameSwap DrawGameSwap(int32_t games, Random& random) {
    GameSwap swap;
    swap.gameA = random.Below(games);
    swap.gameB = random.Below(games);
    return swap;
}

TeamSwap DrawTeamSwap(int32_t games, Random& random) {
    TeamSwap swap;
    swap.gameA = random.Below(games);
    swap.gameB = random.Below(games);
    swap.slotA = random.Below(kSlots);
    swap.slotB = random.Below(kSlots);
    return swap;
}

void ApplyMoves(Grid& grid, Random& random, TripleMove move, int32_t count) {
    for (int32_t m = 0; m < count; ++m) {
        if (move == TripleMove::kSwapGames) SwapGames(grid, random);
        else SwapTeams(grid, random);
    }
}

int32_t MoveCount(int64_t tries, int32_t burst) {
    if (tries < 0) ThrowRangeError();
    // With burst 100: tries 0 gives 100 moves, tries 98 gives 2, tries 99 gives max(1, 2) = 2,
    // tries 100 gives max(0, 1) = 1, and tries 101 gives 2.
    return static_cast<int32_t>(std::max<int64_t>(burst - tries, tries % 2 + 1));
}

}  // namespace common
