// What the files of the fast evaluator share: small helpers and the members they all call on
// the hot path, inline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/ordered_sum.h"
#include "fast_score.h"
#include "game_bits.h"
#include "scoring_rules.h"

namespace partial {

namespace fast {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A 128-bit total as a double; through 64 bits where it fits, which needs no library call.
__extension__ inline double ToDouble(__int128 v) {
    const auto narrow = static_cast<int64_t>(v);
    return narrow == v ? double(narrow) : double(v);
}

using FixedTotal = common::OrderedSum::FixedCosts;

}  // namespace fast

[[gnu::always_inline]] inline void TFastScore::MarkTeam(int32_t t) {
    const auto i = static_cast<std::size_t>(t);
    if (teamStamp_[i] != pairStamp_) {
        teamStamp_[i] = pairStamp_;
        dirtyTeams_.push_back(t);
    }
}

// One team more (sign 1) or fewer (sign -1) on site at a game.
[[gnu::always_inline]] inline void TFastScore::SiteDelta(int32_t game, int sign) {
    int32_t& delta = siteDelta_[static_cast<std::size_t>(game)];
    if (delta == 0) changedGames_.push_back(game);
    delta += sign;
}

// Without sessions: the cost of the span of a team's games (as bits) from the first scored one.
[[gnu::always_inline]] inline double TFastScore::SpanCost(const uint64_t* present) const {
    GameBits games{present};
    const int32_t last = games_ - 1;
    const int32_t first = games.First(std::max(scoreFrom_, 0), last);
    return rules::SpanCost(first, first < 0 ? -1 : games.Last(first, last), gamesPerTeam_, model_->DayLengthWeight, games_);
}

// Whether a team's span costs `cost` as it did (`addends`: its time-on-site costs; a zero is
// left out).
[[gnu::always_inline]] inline bool TFastScore::SameSpanCost(const TeamState& team, const double* addends, double cost) {
    const int32_t count = cost != 0;
    return count == team.addendCount && (count == 0 || fast::SameBits(addends[0], cost));
}

}  // namespace partial
