#include "score_bounds.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "scoring_rules.h"

namespace full {

namespace {

// Past this much work the bounds are not worth working out (a search of huge sizes does without).
constexpr double kMostBoundWork = 2e7;

}  // namespace

ScoreBounds BoundsWithinSwaps(const common::Grid& grid, int32_t teams, const std::vector<int64_t>& pairCost,
                              double mostTimeOnSite) {
    ScoreBounds bounds;
    const int32_t games = grid.Games();
    std::vector<int32_t> appearances(std::size_t(teams), 0);
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < kScoreSlots; ++s) ++appearances[std::size_t(grid.Row(g)[s] - 1)];
    // A team meets another at most twice per game it plays (both other slots).
    const int32_t mostMeetings = 2 * *std::max_element(appearances.begin(), appearances.end());
    const std::size_t top = std::size_t(mostMeetings);
    if (top >= pairCost.size() || double(teams - 1) * double(top + 1) * double(top + 1) > kMostBoundWork)
        return bounds;
    for (std::size_t m = 0; m <= top; ++m)
        if (pairCost[m] < 0) return bounds;

    // Over its teams - 1 partners, the least and the most a team's meetings, k in all, can cost
    // (each pair's cost is counted by both its teams).
    constexpr int64_t kNone = std::numeric_limits<int64_t>::max() / 4;
    std::vector<int64_t> least(top + 1, kNone), most(top + 1, -kNone), nextLeast(top + 1), nextMost(top + 1);
    least[0] = most[0] = 0;
    for (int32_t partner = 1; partner < teams; ++partner) {
        for (std::size_t k = 0; k <= top; ++k) {
            int64_t lo = kNone, hi = -kNone;
            for (std::size_t m = 0; m <= k; ++m) {
                if (least[k - m] != kNone) lo = std::min(lo, least[k - m] + pairCost[m]);
                if (most[k - m] != -kNone) hi = std::max(hi, most[k - m] + pairCost[m]);
            }
            nextLeast[k] = lo;
            nextMost[k] = hi;
        }
        least.swap(nextLeast);
        most.swap(nextMost);
    }
    // A team meets another in fewer slots where it plays itself: anything up to twice its games.
    int64_t leastSum = 0;
    double mostSum = 0.0;
    for (const int32_t a : appearances) {
        const std::size_t reach = std::size_t(2 * a);
        leastSum += *std::min_element(least.begin(), least.begin() + std::ptrdiff_t(reach) + 1);
        mostSum += double(*std::max_element(most.begin(), most.begin() + std::ptrdiff_t(reach) + 1));
    }
    bounds.leastTimesPlayed = (leastSum + 1) / 2;

    // The most every other term can reach: a self game per game, every team on site in every
    // game, every slot over its share, a team in every slot of two games in a row.
    const double mostScore = mostSum / 2 + double(games) * kPlaySelf + mostTimeOnSite / 25 +
                             double(games) * teams / 10 + teams + 3.0 * games +
                             double(games) * kScoreSlots * kScoreSlots * kBackToBack;
    // With room to spare for the rounding of the sums above.
    bounds.neverFails = mostScore < 0.99 * double(INT32_MAX);
    return bounds;
}

}  // namespace full
