#include "moves.h"

#include <algorithm>
#include <utility>

#include "checked.h"

namespace common {

namespace {

constexpr int32_t kSlots = 3;

}  // namespace

void SwapGames(Grid& grid, Random& random) {
    const int32_t games = grid.Games();
    const int32_t i = random.Below(games);
    const int32_t j = random.Below(games);
    int32_t* rowI = grid.Row(i);
    int32_t* rowJ = grid.Row(j);
    if (rowI != rowJ) std::swap_ranges(rowI, rowI + grid.Slots(), rowJ);
}

void SwapTeams(Grid& grid, Random& random) {
    const int32_t games = grid.Games();
    const int32_t i = random.Below(games);
    const int32_t j = random.Below(games);
    const int32_t a = random.Below(kSlots);
    const int32_t b = random.Below(kSlots);
    grid.SwapCells(i, j, a, b);
}

void ApplyMoves(Grid& grid, Random& random, TripleMove move, int32_t count) {
    for (int32_t m = 0; m < count; ++m) {
        if (move == TripleMove::kSwapGames) SwapGames(grid, random);
        else SwapTeams(grid, random);
    }
}

int32_t MoveCount(int64_t tries) {
    if (tries < 0) ThrowRangeError();
    return static_cast<int32_t>(std::max<int64_t>(100 - tries, tries % 2 + 1));
}

}  // namespace common
