/*
 * Reads Go's move settings from the form into a MoveSettings and decides, without drawing, whether
 * a Shuffle subset leaves any swap to make. MakeMove asks HasEligiblePair once per restricted move
 * and calls RefuseMove when it fails, then asks HasPartner of each first cell it draws; both use
 * Subset::GameRange for the game subsets.
 */
#include "trial_moves.h"

#include <algorithm>
#include <utility>

#include "common/errors.h"

namespace partial {

void ReadMoveSettings(const TMainForm& form, int what, MoveSettings& settings) {
    MoveSettings now{what, form.Shuffle.ItemIndex(), form.ShuffleSpin.Value(), form.Teams.Value(),
                     form.Symmetric.Checked(), {}, true};
    // A search calls this at every trial; while nothing that changes the moves has changed, the
    // earlier message is kept and no caption is built.
    if (settings.read && now.SameMoves(settings)) return;
    const auto& shuffles = form.Shuffle.Items();
    const auto& whats = form.RadioWhat.Items();
    // An index that names no caption leaves the message empty, so RefuseMove fails the way reading
    // that caption would.
    if (now.shuffle < 0 || now.shuffle >= std::ssize(shuffles) || what < 0 || what >= std::ssize(whats)) {
        settings = std::move(now);
        return;
    }
    // The subset as its caption reads with the N typed now ("top 0 teams").
    std::string shuffle = shuffles[static_cast<std::size_t>(now.shuffle)];
    // Only an N between two spaces is replaced: with 5 typed, a caption "top N teams" reads "top 5
    // teams".
    if (const auto n = shuffle.find(" N "); n != std::string::npos) shuffle.replace(n + 1, 1, std::to_string(now.n));
    const std::string moves = whats[static_cast<std::size_t>(what)];
    now.nothingToShuffle = "Go has nothing to shuffle: no two cells of the grid can be swapped with \"" + shuffle +
                           "\" and \"" + moves + "\". Change the Shuffle setting and press Go again.";
    settings = std::move(now);
}

void RefuseMove(const MoveSettings& settings) {
    if (settings.nothingToShuffle.empty()) common::ThrowRangeError();
    throw NothingToShuffle(settings.nothingToShuffle);
}

std::pair<int64_t, int64_t> Subset::GameRange() const {
    int64_t lo = 0, hi = games - 1;
    if (mode == kFirstGames) hi = n - 1;
    if (mode == kLastGames) lo = games - n;
    // With 10 games and N = 4 the middle range is 3 to 7; with N above the number of games, the
    // first or last range runs past the grid and is clipped.
    if (mode == kMiddleGames) lo = (games - n) / 2, hi = (games + n) / 2;
    return {std::max<int64_t>(lo, 0), std::min<int64_t>(hi, games - 1)};
}

bool HasPartner(const TGrid& grid, const Subset& subset, int what, int64_t r1, int64_t c1) {
    const int64_t slots = grid.Slots();
    if (what == kTeamsWithinGame) {
        for (int64_t c = 0; c < slots; ++c)
            if (c != c1 && subset.Eligible(grid, r1, c)) return true;
        return false;
    }
    if (subset.AnyPartner()) return grid.Games() > 1;
    // r1 was drawn eligible, so for a game subset a second game in the range is enough.
    if (subset.ByGames()) {
        const auto [lo, hi] = subset.GameRange();
        return hi - lo >= 1;  // another eligible game beside r1
    }
    for (int64_t r = 0; r < grid.Games(); ++r)
        if (r != r1)
            for (int64_t c = 0; c < slots; ++c)
                if (subset.Eligible(grid, r, c)) return true;
    return false;
}

bool HasEligiblePair(const TGrid& grid, const Subset& subset, int what) {
    const int64_t slots = grid.Slots();
    if (subset.ByGames()) {
        const auto [lo, hi] = subset.GameRange();
        if (lo > hi) return false;
        if (what == kTeamsWithinGame) return slots >= 2;
        return subset.AnyPartner() ? grid.Games() > 1 : hi - lo >= 1;
    }
    // The game of the last eligible cell seen; an eligible cell in any other game completes a
    // between-game pair.
    int64_t gameWithCell = -1;
    for (int64_t r = 0; r < grid.Games(); ++r) {
        int eligibleHere = 0;
        for (int64_t c = 0; c < slots; ++c) {
            if (!subset.Eligible(grid, r, c)) continue;
            if (what == kTeamsWithinGame) {
                if (++eligibleHere == 2) return true;
            } else {
                if (gameWithCell >= 0 && gameWithCell != r) return true;
                gameWithCell = r;
            }
        }
    }
    return false;
}

}  // namespace partial
