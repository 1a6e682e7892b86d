// Bounds on the score of every grid the search's swaps can reach from a grid: swaps move teams
// between slots and games but never change how often each team plays, and that alone bounds
// what the meetings can cost. The fast evaluator uses them to turn down a trial before it counts
// its meetings, and only where no grid within reach can make the full rescore fail.
#pragma once

#include <cstdint>
#include <vector>

#include "common/grid.h"

namespace full {

struct ScoreBounds {
    // The least the meetings can cost, and whether no term or sum of terms of any grid within
    // reach can pass 32 bits (if not, nothing may be decided from a bound).
    int64_t leastTimesPlayed = 0;
    bool neverFails = false;
};

// `pairCost[m]`, the cost of a pair meeting m times (negative where it might not fit);
// `mostTimeOnSite`, the most the time on site can sum to.
ScoreBounds BoundsWithinSwaps(const common::Grid& grid, int32_t teams, const std::vector<int64_t>& pairCost,
                              double mostTimeOnSite);

}  // namespace full
