// The program's one random generator: a 32-bit linear congruential generator. Every run from
// a fresh program draws the same sequence, so results repeat for the same settings.
#pragma once

#include <cstdint>

namespace common {

class Random {
public:
    // A uniform integer from 0 to n - 1: the high half of the 64-bit product seed × n.
    int32_t Below(int32_t n) {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<int32_t>((uint64_t{seed_} * static_cast<uint32_t>(n)) >> 32);
    }

    uint32_t Seed() const { return seed_; }
    void SetSeed(uint32_t seed) { seed_ = seed; }

    // Reseeds from the UTC time of day in milliseconds.
    void Randomize();

private:
    uint32_t seed_ = 0;
};

// ((hour × 60 + minute) × 60 + second) × 1000 + millisecond of the current UTC time.
uint32_t UtcMillisecondOfDay();

}  // namespace common
