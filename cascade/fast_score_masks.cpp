// The fast evaluator's time on site from each team's games as the bits of one word: for a grid of
// at most 64 games where no game holds a team twice, a trial's moves flip the bits of the games
// each team leaves and fills, and a team's first and last game are its lowest and highest bit.
#include <algorithm>
#include <bit>

#include "fast_score.h"

namespace cascade {

namespace {

uint64_t Bit(int32_t game) { return uint64_t{1} << game; }

}  // namespace

// A move exchanges cells, so a team leaves as many cells as it fills: every team whose word a
// trial changes fills some changed cell, and what is read or put back per team is done for the
// teams filling one.

// The trial's time on site: the words flipped by its moves, then each team's cost read once (a
// team met again finds its cost already the trial's). The words and costs stay the trial's until
// it is kept or dropped. Where rows only moved no meetings change, and the most cells one team
// fills is not counted.
void TFastScore::FollowPlacesByMasks() {
    if (rowsOnlyMoved_) FollowPlacesByMasksWith<false>();
    else FollowPlacesByMasksWith<true>();
}

template <bool kCountArrivals>
void TFastScore::FollowPlacesByMasksWith() {
    masksFlipped_ = true;
    uint64_t* masks = gamesMask_.data();
    int32_t* arrivals = arrivals_.data();
    int32_t mostArrivals = 0;
    for (const Cell& cell : Cells()) {
        const uint64_t bit = Bit(cell.game);
        const std::size_t joined = static_cast<std::size_t>(cell.joined - 1);
        masks[cell.left - 1] ^= bit;
        masks[joined] ^= bit;
        if constexpr (kCountArrivals) mostArrivals = std::max(mostArrivals, ++arrivals[joined]);
    }
    int64_t* costs = onSiteNow_.data();
    int64_t onSite = 0;
    for (const Cell& cell : Cells()) {
        const std::size_t t = static_cast<std::size_t>(cell.joined - 1);
        if constexpr (kCountArrivals) arrivals[t] = 0;
        const uint64_t mask = masks[t];
        const int64_t cost = OnSiteCost(std::countr_zero(mask), 63 - std::countl_zero(mask), expected_[t]);
        onSite += cost - costs[t];
        costs[t] = cost;
    }
    trialTotals_.onSite += onSite;
    // Uncounted, the most is at most every changed cell: the meetings are then clamped.
    mostArrivals_ = kCountArrivals ? mostArrivals : changedCells_;
}

// A dropped trial's moves flipped back out of the words, and its teams' costs put back.
void TFastScore::UnflipMasks() {
    uint64_t* masks = gamesMask_.data();
    for (const Cell& cell : Cells()) {
        const uint64_t bit = Bit(cell.game);
        const std::size_t joined = static_cast<std::size_t>(cell.joined - 1);
        masks[cell.left - 1] ^= bit;
        masks[joined] ^= bit;
        onSiteNow_[joined] = team_[joined].onSite;
    }
    masksFlipped_ = false;
}

// A kept trial's teams get their first and last games, time on site and lists from the words.
void TFastScore::CommitMasks() {
    for (const Cell& cell : Cells()) {
        const std::size_t t = static_cast<std::size_t>(cell.joined - 1);
        uint64_t mask = gamesMask_[t];
        Team& kept = team_[t];
        kept.first = std::countr_zero(mask);
        kept.last = 63 - std::countl_zero(mask);
        kept.onSite = onSiteNow_[t];
        for (int32_t* at = gamesOf_.data() + listStart_[t]; mask != 0; mask &= mask - 1)
            *at++ = std::countr_zero(mask);
    }
    masksFlipped_ = false;
}

}  // namespace cascade
