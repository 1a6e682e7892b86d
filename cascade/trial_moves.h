// The moves of Go Team and Go Game, apart from the form: they read only the generator and a
// snapshot of the settings they need, so a search on any thread can make them.
#pragma once

#include <cstdint>

#include "common/moves.h"
#include "common/random.h"
#include "scoring_rules.h"

namespace cascade {

struct MoveSettings {
    bool wholeGames = false;  // Go Game: exchange whole games; Go Team: two teams' places
    bool symmetric = false;   // each exchange is followed by its mirror image

    bool operator==(const MoveSettings&) const = default;
};

// Applies `count` moves to `grid`, telling `touch(game)` of each game before a move changes it.
// The mirror image of an exchange keeps a point-symmetric grid symmetric; within the middle game
// of an odd grid, or between a game and its mirror, it undoes the exchange.
template <class Touch>
void ApplyTrialMoves(TGames& grid, common::Random& random, const MoveSettings& settings, int32_t count,
                     Touch&& touch) {
    const int32_t games = grid.Games();
    const auto apply = [&](const auto& swap) {
        touch(swap.gameA);
        touch(swap.gameB);
        common::Apply(grid, swap);
    };
    for (int32_t m = 0; m < count; ++m) {
        if (settings.wholeGames) {
            const common::GameSwap swap = common::DrawGameSwap(games, random);
            apply(swap);
            if (settings.symmetric) apply(common::Mirrored(swap, games));
        } else {
            const common::TeamSwap swap = common::DrawTeamSwap(games, random);
            apply(swap);
            if (settings.symmetric) apply(common::Mirrored(swap, games));
        }
    }
}

}  // namespace cascade
