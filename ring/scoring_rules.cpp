#include "scoring_rules.h"

#include <cmath>

namespace ring::rules {

int32_t MeetingCost(int32_t count, double expected) {
    if (count == 0) return kNeverMetCost;
    const long double distance = static_cast<long double>(count) - expected;
    // Halves go to the even neighbour under the default rounding mode.
    const long double rounded = std::nearbyintl(40.0L * distance * distance * distance * distance);
    return rounded <= 2147483647.0L ? static_cast<int32_t>(rounded) : kCostOverflows;
}

}  // namespace ring::rules
