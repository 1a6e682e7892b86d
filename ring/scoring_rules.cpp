#include "scoring_rules.h"

#include <cmath>

namespace ring::rules {

int64_t MeetingCosts::TryCost(int32_t count, double expected) {
    For(expected);
    const auto c = static_cast<std::size_t>(count);
    if (c >= costs_.size()) costs_.resize(c + 1, -1);
    int32_t& cost = costs_[c];
    if (cost == -1) {
        if (count == 0) {
            cost = kNeverMetCost;
        } else {
            const long double distance = static_cast<long double>(count) - expected;
            // Halves go to the even neighbour under the default rounding mode.
            const long double rounded = std::nearbyintl(40.0L * distance * distance * distance * distance);
            cost = rounded <= 2147483647.0L ? static_cast<int32_t>(rounded) : static_cast<int32_t>(kOverflow);
        }
    }
    return cost;
}

}  // namespace ring::rules
