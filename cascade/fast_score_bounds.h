// Small pieces the fast evaluator's files share: how it bounds the terms of the difficulty
// penalty, and the width of its table of pair costs.
#pragma once

#include <cstdint>

#include "scoring_rules.h"

namespace cascade {

// The index of "more than kMostMeetings" in a row of the evaluator's pair costs.
inline constexpr int32_t kOverMet = kMostMeetings + 1;

// A penalty term below this is bounded by its floor and ceiling, and the sums of those stay far
// inside 64 bits.
inline constexpr double kBoundable = 1099511627776.0;  // 2^40

// Adds a term of the difficulty penalty to the sums of floors and ceilings, or counts it wild.
inline void BoundTerm(double term, int64_t& low, int64_t& high, int64_t& wild) {
    if (term < kBoundable) {
        const int64_t whole = static_cast<int64_t>(term);  // the term is at least 0
        low += whole;
        high += whole + (static_cast<double>(whole) < term);
    } else {
        ++wild;
    }
}

// A rounding allowance for a sum of at most 3 × 4096 terms summed in doubles: far more than the
// relative error such a sum can gather, plus the halves of rounding.
inline int64_t Slack(int64_t sum) { return (sum >> 30) + 2; }

}  // namespace cascade
