#include "trial_moves.h"

#include "common/checked.h"
#include "search_errors.h"

namespace flat {

PlaceSwap DrawPlaceSwap(int32_t games, int32_t slots, const MoveSettings& settings, common::Random& random) {
    const int32_t perGame = settings.perGame;
    // With two or more games in a round the two places come from different games.
    const bool twoGames = common::Div(settings.teams, perGame) >= 2;
    // The first game keeps its teams, so the draws need one other game, or two when they must
    // differ; without them they would fail, or draw for ever.
    if (games < 2)
        throw NothingToShuffle("This grid has a single game, which the search keeps as it is: there is nothing to "
                               "shuffle.");
    if (twoGames && games < 3)
        throw NothingToShuffle("The search keeps the first game as it is and swaps teams between two other games, "
                               "but this grid has only one other game: there is nothing to shuffle.");

    const int32_t a = random.Below(games - 1) + 1;
    int32_t c = random.Below(games - 1) + 1;
    while (twoGames && c == a) c = random.Below(games - 1) + 1;
    const int32_t d = random.Below(perGame);
    const int32_t e = random.Below(perGame);
    // A value typed into Teams per game and not yet brought into range may even be negative,
    // and so draw a negative slot.
    if (d < 0 || e < 0 || d >= slots || e >= slots) ThrowPlacesMisfit(slots, perGame);
    return {a, c, d, e};
}

}  // namespace flat
