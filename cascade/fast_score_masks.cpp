// The fast evaluator's time on site from each team's games as the bits of one word: for a grid of
// at most 64 games where no game holds a team twice, a trial's moves flip the bits of the games
// each team leaves and fills, and a team's first and last game are its lowest and highest bit.
#include <bit>

#include "fast_score.h"

namespace cascade {

namespace {

uint64_t Bit(int32_t game) { return uint64_t{1} << game; }

}  // namespace

// A dropped trial's moves flipped back out of the words.
void TFastScore::FlipMasks() {
    uint64_t* masks = gamesMask_.data();
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const uint64_t bit = Bit(touched_[k]);
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = newRows_[k];
        for (int32_t s = 0; s < kSlots; ++s) {
            // Where the cell is unchanged the two flips cancel.
            masks[was[s] - 1] ^= bit;
            masks[row[s] - 1] ^= bit;
        }
    }
}

// The trial's time on site, each team that leaves or fills a cell counted once: the words hold
// the trial's games until the trial is kept or dropped.
void TFastScore::FollowPlacesByMasks() {
    masksFlipped_ = true;
    placedTeams_.MakeRoom(2 * kSlots * changed_.size());
    uint64_t* masks = gamesMask_.data();
    int32_t mostArrivals = 0;
    const auto place = [&](int32_t team, uint64_t bit, int32_t arrives) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        masks[t] ^= bit;
        Placed& p = placedBy_[t];
        const bool fresh = p.stamp != trialStamp_;
        p.stamp = trialStamp_;
        p.joins = (fresh ? 0 : p.joins) + arrives;
        mostArrivals = std::max(mostArrivals, p.joins);
        placedTeams_.PushIf(team, fresh);
    };
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const uint64_t bit = Bit(touched_[k]);
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = newRows_[k];
        for (int32_t s = 0; s < kSlots; ++s) {
            if (was[s] == row[s]) continue;
            ++changedCells_;
            place(was[s], bit, 0);
            place(row[s], bit, 1);
        }
    }
    int64_t onSite = 0;
    for (const int32_t team : placedTeams_) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        const uint64_t mask = masks[t];
        onSite += OnSiteCost(std::countr_zero(mask), 63 - std::countl_zero(mask), expected_[t]) - team_[t].onSite;
    }
    trialTotals_.onSite += onSite;
    mostArrivals_ = mostArrivals;
}

// A kept trial's teams get their first and last games, time on site and lists from the words.
void TFastScore::CommitMasks() {
    for (const int32_t team : placedTeams_) {
        const std::size_t t = static_cast<std::size_t>(team - 1);
        uint64_t mask = gamesMask_[t];
        Team& kept = team_[t];
        kept.first = std::countr_zero(mask);
        kept.last = 63 - std::countl_zero(mask);
        kept.onSite = OnSiteCost(kept.first, kept.last, expected_[t]);
        for (int32_t* at = gamesOf_.data() + listStart_[t]; mask != 0; mask &= mask - 1)
            *at++ = std::countr_zero(mask);
    }
    masksFlipped_ = false;
}

}  // namespace cascade
