// The fast evaluator's time on site from each team's games as the bits of one word: for a grid of
// at most 64 games where no game holds a team twice, a trial's moves flip the bits of the games
// each team leaves and fills, and a team's first and last game are its lowest and highest bit.
#include <bit>
#include <span>

#include "fast_score.h"

namespace cascade {

namespace {

uint64_t Bit(int32_t game) { return uint64_t{1} << game; }

}  // namespace

// Calls each(team) for both teams of every cell the trial changed, with the cell's game's bit
// (a team may come more than once).
template <class Each>
void TFastScore::ForEachCellTeam(Each&& each) const {
    for (const Cell& cell : std::span(cells_.data(), static_cast<std::size_t>(changedCells_))) {
        const uint64_t bit = Bit(cell.game);
        each(cell.left, bit, false);
        each(cell.joined, bit, true);
    }
}

// The trial's time on site: the words flipped by its moves, then each team's cost read once (a
// team met again finds its cost already the trial's). The words and costs stay the trial's until
// it is kept or dropped.
void TFastScore::FollowPlacesByMasks() {
    masksFlipped_ = true;
    uint64_t* masks = gamesMask_.data();
    int32_t* arrivals = arrivals_.data();
    int32_t mostArrivals = 0;
    ForEachCellTeam([&](int32_t team, uint64_t bit, bool arrives) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        masks[t] ^= bit;
        arrivals[t] += arrives;
        mostArrivals = std::max(mostArrivals, arrivals[t]);
    });
    int64_t* costs = onSiteNow_.data();
    int64_t onSite = 0;
    ForEachCellTeam([&](int32_t team, uint64_t, bool) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        arrivals[t] = 0;
        const uint64_t mask = masks[t];
        const int64_t cost = OnSiteCost(std::countr_zero(mask), 63 - std::countl_zero(mask), expected_[t]);
        onSite += cost - costs[t];
        costs[t] = cost;
    });
    trialTotals_.onSite += onSite;
    mostArrivals_ = mostArrivals;
}

// A dropped trial's moves flipped back out of the words, and its teams' costs put back.
void TFastScore::UnflipMasks() {
    uint64_t* masks = gamesMask_.data();
    ForEachCellTeam([&](int32_t team, uint64_t bit, bool) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        masks[t] ^= bit;
        onSiteNow_[t] = team_[t].onSite;
    });
    masksFlipped_ = false;
}

// A kept trial's teams get their first and last games, time on site and lists from the words.
void TFastScore::CommitMasks() {
    ForEachCellTeam([&](int32_t team, uint64_t, bool) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        uint64_t mask = gamesMask_[t];
        Team& kept = team_[t];
        kept.first = std::countr_zero(mask);
        kept.last = 63 - std::countl_zero(mask);
        kept.onSite = onSiteNow_[t];
        for (int32_t* at = gamesOf_.data() + listStart_[t]; mask != 0; mask &= mask - 1)
            *at++ = std::countr_zero(mask);
    });
    masksFlipped_ = false;
}

}  // namespace cascade
