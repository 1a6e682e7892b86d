/*
 * Seeds the generator from the UTC time of day.
 */
#include "random.h"

#include <chrono>

namespace common {

uint32_t UtcMillisecondOfDay() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    // Milliseconds since the epoch modulo 86,400,000, so the seed lies from 0 to 86,399,999.
    return static_cast<uint32_t>(sinceEpoch.count() % (24LL * 60 * 60 * 1000));
}

void Random::Randomize() { seed_ = UtcMillisecondOfDay(); }

}  // namespace common
