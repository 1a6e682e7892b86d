#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/ordered_sum.h"

namespace {

using common::OrderedSum;

// Parts of costs kept as a caller keeps them: each part's costs and its entry, set into the sum.
struct Parts {
    std::vector<std::vector<double>> costs;
    std::vector<OrderedSum::Entry> entries;
    OrderedSum sum;
    common::UndoLog undo;

    explicit Parts(std::vector<std::vector<double>> c) : costs(std::move(c)), entries(costs.size()) {
        int64_t addends = 0;
        for (const auto& part : costs) addends += static_cast<int64_t>(part.size());
        sum.Reset(static_cast<int32_t>(costs.size()), addends + 4, &undo);
        for (std::size_t t = 0; t < costs.size(); ++t) Set(t, costs[t]);
    }
    void Set(std::size_t t, std::vector<double> now) {
        costs[t] = std::move(now);
        OrderedSum::FixedCosts fixed;
        for (double c : costs[t]) fixed.Add(c);
        sum.SetPart(static_cast<int32_t>(t), entries[t], fixed);
    }
    double Total(bool rounded) {
        return sum.Total([&](int32_t t, double& s) {
            for (double c : costs[static_cast<std::size_t>(t)]) s += c;
        }, rounded);
    }
    // The left-to-right double sum the ordered sum must match.
    double InOrder() const {
        double s = 0;
        for (const auto& part : costs)
            for (double c : part) s += c;
        return s;
    }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const double kHalfBelow = std::nextafter(0.5, 0.0), kHalfAbove = std::nextafter(0.5, 1.0);

// Sums just either side of a half, of large magnitude and negative, and costs the fixed-point
// totals cannot hold: the rounded total rounds (halves to even) as the sum in order does, and
// the exact total is the sum in order, bit for bit.
TEST(OrderedSum, RoundsAsTheSumInOrder) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> costs;
    };
    const double big = 3.0e9;
    const std::vector<Case> cases = {
        {"plain", {{0.25}, {0.5}, {1.0, 2.0}}},
        {"tenths (0.999... in order)", {{0.1, 0.1, 0.1}, {0.1, 0.1, 0.1, 0.1}, {0.1, 0.1, 0.1}}},
        {"exact half, even below", {{2.0}, {0.5}}},
        {"exact half, even above", {{3.0}, {0.5}}},
        {"half less one ulp", {{2.0}, {kHalfBelow}}},
        {"half plus one ulp", {{2.0}, {kHalfAbove}}},
        {"x.5 minus one ulp of x.5", {{std::nextafter(7.5, 0.0)}}},
        {"x.5 plus one ulp of x.5", {{std::nextafter(7.5, 8.0)}}},
        {"large, x.5 minus one ulp", {{std::nextafter(big + 0.5, 0.0)}, {0.0}}},
        {"large, x.5 plus one ulp", {{std::nextafter(big + 0.5, 4e9)}, {0.0}}},
        {"large parts past 32 bits in all", {{big, big}, {big + 0.5}, {std::nextafter(0.5, 0.0)}}},
        {"negative half", {{-2.0}, {-0.5}}},
        {"negative, half less one ulp", {{-2.0}, {-kHalfBelow}}},
        {"negative, half plus one ulp", {{-3.0}, {-kHalfAbove}}},
        {"cancelling", {{big}, {-big}, {0.5}, {kHalfAbove}}},
        {"too large to fit", {{1.0}, {0x1p32 + 0.5}, {0.25}}},
        {"infinite", {{1.0}, {std::numeric_limits<double>::infinity()}}},
        {"not a number", {{std::nan("")}, {1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts parts(c.costs);
        const double inOrder = parts.InOrder();
        const double rounded = parts.Total(true);
        if (std::isnan(inOrder)) {
            EXPECT_TRUE(std::isnan(rounded));
        } else {
            EXPECT_EQ(std::nearbyint(rounded), std::nearbyint(inOrder));
        }
        EXPECT_TRUE(SameBits(parts.Total(false), inOrder));
    }
}

// What the fixed-point totals alone tell: the nearest integer where the sum is far from a half,
// nothing near one, and nothing once a part holds a cost they cannot.
TEST(OrderedSum, TellsTheRoundedSumOnlyFarFromAHalf) {
    struct Case {
        const char* name;
        std::vector<std::vector<double>> costs;
        bool told;
        int64_t rounded;
    };
    const std::vector<Case> cases = {
        {"three quarters", {{0.25}, {0.5}}, true, 1},
        {"a quarter past", {{-1.0}, {-1.25}}, true, -2},
        {"large", {{3.0e9}, {3.0e9 + 0.25}}, true, 6000000000},
        {"a half", {{2.0}, {0.5}}, false, 0},
        {"a half less one ulp", {{2.0}, {kHalfBelow}}, false, 0},
        {"a cost past 2^32", {{0x1p32}, {0.25}}, false, 0},
        {"not a number", {{std::nan("")}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Parts parts(c.costs);
        int64_t rounded = 0;
        EXPECT_EQ(parts.sum.Rounded(parts.sum.state, rounded), c.told);
        if (c.told) {
            EXPECT_EQ(rounded, c.rounded);
        }
    }
}

// A part changing replays the sum from it on; a part that no longer holds an unfit cost lets
// the totals tell again; a recorded change is put back by the undo log and PutBack.
TEST(OrderedSum, FollowsChangedPartsAndPutsThemBack) {
    Parts parts({{0.1, 0.2}, {0.3}, {0x1p33}, {0.7}});
    EXPECT_TRUE(SameBits(parts.Total(false), parts.InOrder()));
    int64_t rounded = 0;
    EXPECT_FALSE(parts.sum.Rounded(parts.sum.state, rounded));

    parts.Set(2, {0.05});
    EXPECT_TRUE(parts.sum.Rounded(parts.sum.state, rounded));
    EXPECT_EQ(rounded, 1);
    EXPECT_TRUE(SameBits(parts.Total(false), parts.InOrder()));

    // A tentative change: the state saved whole, the entries through the log, the sums after
    // each part put back.
    const double before = parts.Total(false);
    const OrderedSum::State saved = parts.sum.state;
    const std::vector<OrderedSum::Entry> entries = parts.entries;
    const auto costs = parts.costs;
    parts.sum.Keep();
    parts.undo.Record(true);
    parts.Set(1, {0.35, 1e-3});
    EXPECT_TRUE(SameBits(parts.Total(false), parts.InOrder()));
    parts.undo.Record(false);
    parts.sum.PutBack();
    parts.sum.state = saved;
    parts.entries = entries;
    parts.costs = costs;
    EXPECT_TRUE(SameBits(parts.Total(false), before));
    // The sums kept after each part are those before the change: changing the last part
    // replays only it.
    parts.Set(3, {0.75});
    EXPECT_TRUE(SameBits(parts.Total(false), parts.InOrder()));
}

}  // namespace
