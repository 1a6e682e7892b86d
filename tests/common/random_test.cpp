#include <gtest/gtest.h>

#include <cstdint>

#include "common/random.h"

namespace {

// seed := seed × 134775813 + 1 (mod 2^32); a draw below n is the high half of seed × n.
TEST(Random, DrawsFromTheStartSeedAreFixed) {
    common::Random random;
    EXPECT_EQ(random.Seed(), 0u);
    EXPECT_EQ(random.Below(100), 0);  // seed 1
    EXPECT_EQ(random.Seed(), 1u);
    EXPECT_EQ(random.Below(100), 3);  // seed 134775814
    EXPECT_EQ(random.Seed(), 134775814u);
    EXPECT_EQ(random.Below(100), 86);  // seed 3698175007
    EXPECT_EQ(random.Below(7), 1);     // seed 870078620
    EXPECT_EQ(random.Below(1000), 272);
    EXPECT_EQ(random.Below(2147483647), 1442366880);
    EXPECT_EQ(random.Seed(), 2884733762u);
}

TEST(Random, SetSeedRepeatsTheSequenceAndDrawsStayBelowN) {
    common::Random a, b;
    a.SetSeed(0xFFFFFFFFu);
    b.SetSeed(0xFFFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        const int32_t n = 1 + i % 37;
        const int32_t x = a.Below(n);
        EXPECT_EQ(x, b.Below(n));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, n);
    }
    // A draw below 1 (or 0) is always 0, but still advances the seed.
    const uint32_t before = a.Seed();
    EXPECT_EQ(a.Below(1), 0);
    EXPECT_EQ(a.Below(0), 0);
    EXPECT_EQ(a.Seed(), (before * 134775813u + 1u) * 134775813u + 1u);
}

TEST(Random, RandomizeUsesTheMillisecondOfTheDay) {
    common::Random random;
    random.Randomize();
    EXPECT_LT(random.Seed(), 24u * 60 * 60 * 1000);
    EXPECT_LT(common::UtcMillisecondOfDay(), 24u * 60 * 60 * 1000);
}

}  // namespace
