// The move of EvenPlanner's search: two places in two games other than the first exchange
// their numbers. It reads only the settings given and draws from the generator given, so that
// a search on another thread can make its own.
#pragma once

#include <cstdint>

#include "common/grid.h"
#include "common/random.h"

namespace flat {

// What a move reads from the form.
struct MoveSettings {
    int32_t teams = 0;
    int32_t perGame = 0;
    bool operator==(const MoveSettings&) const = default;
};

// Two places: slot slotA of game gameA and slot slotB of game gameB.
struct PlaceSwap {
    int32_t gameA = 0, gameB = 0, slotA = 0, slotB = 0;
};

// Draws game a, game c (again while it must differ from a and does not), slot d and slot e, in
// that order, for a grid of `games` games of `slots` places; raises NothingToShuffle when the
// games cannot be drawn, and a misfit when a slot lies outside the grid.
PlaceSwap DrawPlaceSwap(int32_t games, int32_t slots, const MoveSettings& settings, common::Random& random);

// Applies `count` moves, telling `touch(game)` of both games of each before it changes them.
template <class Touch>
void ApplyTrialMoves(common::Grid& grid, common::Random& random, const MoveSettings& settings, int32_t count,
                     Touch&& touch) {
    for (int32_t m = 0; m < count; ++m) {
        const PlaceSwap swap = DrawPlaceSwap(grid.Games(), grid.Slots(), settings, random);
        touch(swap.gameA);
        touch(swap.gameB);
        grid.SwapCells(swap.gameA, swap.gameB, swap.slotA, swap.slotB);
    }
}

}  // namespace flat
