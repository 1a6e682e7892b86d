// The ring-pair layout: the rings are taken in pairs and the players split into as many equal
// blocks; each pair of rings hosts only its own block. A block's games come from three
// hand-made tables of offsets into the block: an opening of 13 rounds, a middle of 4 rounds
// repeated as often as the round count needs, and a closing of 13 rounds that mirrors the
// opening from the end. For blocks of 24, 28, 32, … players and as many rounds, every player
// plays six games, never twice in a round and never against the same opponent twice.
#include <algorithm>
#include <array>

#include "common/checked.h"
#include "form.h"

namespace ring {

namespace {

struct Offsets {
    int32_t x, y, z;
};

// The opening, round by round: the game of the pair's first ring, then of its second.
constexpr std::array<std::array<Offsets, 2>, 13> kOpening{{
    {{{2, 3, 4}, {0, 6, 7}}},
    {{{2, 5, 6}, {1, 4, 7}}},
    {{{1, 2, 8}, {4, 5, 9}}},
    {{{5, 7, 8}, {0, 1, 9}}},
    {{{0, 3, 8}, {2, 7, 10}}},
    {{{3, 6, 9}, {0, 5, 10}}},
    {{{1, 3, 10}, {0, 2, 11}}},
    {{{4, 8, 10}, {1, 6, 11}}},
    {{{3, 7, 11}, {0, 4, 12}}},
    {{{1, 5, 12}, {2, 9, 13}}},
    {{{7, 9, 15}, {4, 6, 14}}},
    {{{6, 8, 13}, {10, 11, 17}}},
    {{{8, 9, 16}, {3, 5, 14}}},
}};

// The middle: rounds m to m + 3, offsets relative to m.
constexpr std::array<std::array<Offsets, 2>, 4> kMiddle{{
    {{{-2, -1, 5}, {0, 1, 7}}},
    {{{-3, -1, 2}, {-2, 0, 3}}},
    {{{-1, 0, 6}, {1, 2, 8}}},
    {{{-1, 1, 4}, {0, 2, 5}}},
}};

// The closing, in writing order: round N - back of ring `ring` of the pair holds the offsets
// P - x, P - y, P - z (N rounds, P players in the block).
struct Mirrored {
    int32_t back;
    int32_t ring;
    Offsets from;
};
constexpr std::array<Mirrored, 23> kClosing{{
    {13, 1, {14, 4, 3}},
    {11, 0, {8, 7, 6}},  {11, 1, {11, 9, 3}},
    {10, 0, {12, 9, 6}}, {10, 1, {11, 7, 5}},
    {9, 0, {9, 8, 5}},   {9, 1, {12, 7, 4}},
    {8, 0, {11, 6, 4}},  {8, 1, {13, 7, 3}},
    {7, 0, {10, 8, 4}},  {7, 1, {13, 6, 5}},
    {6, 0, {13, 4, 2}},  {6, 1, {14, 5, 1}},
    {5, 0, {10, 6, 2}},  {5, 1, {12, 8, 1}},
    {4, 0, {10, 5, 3}},  {4, 1, {11, 2, 1}},
    {3, 0, {12, 5, 2}},  {3, 1, {10, 7, 1}},
    {2, 0, {8, 3, 2}},   {2, 1, {9, 4, 1}},
    {1, 0, {9, 7, 2}},   {1, 1, {6, 3, 1}},
}};

}  // namespace

void TMainForm::LayRingPairs() {
    const int64_t teams = Teams.Value();
    const int64_t rings = RingCount();
    const int64_t rounds = TotalGamesEdit.Value();
    const int64_t length = Grid.Games();
    const int64_t block = 2 * teams / rings;

    // Ring c of round r holds players of the block of its ring pair; a position outside the
    // grid is not written.
    auto place = [&](int64_t ring, int64_t round, int64_t x, int64_t y, int64_t z) {
        const int64_t position = round * rings + ring;
        if (ring >= rings || round < 0 || position >= length) return;
        const int64_t first = ring / 2 * block + 1;
        Grid(position, 0) = common::Checked32(first + x);
        Grid(position, 1) = common::Checked32(first + y);
        Grid(position, 2) = common::Checked32(first + z);
    };

    for (int64_t pair = 0; 2 * pair < rings; ++pair) {
        const int64_t ring = 2 * pair;
        for (int64_t r = 0; r < 13; ++r)
            for (int64_t side = 0; side < 2; ++side) {
                const Offsets& o = kOpening[std::size_t(r)][std::size_t(side)];
                place(ring + side, r, o.x, o.y, o.z);
            }
        // Rounds that start beyond the grid would write nothing, so the middle ends there even
        // when the round count is edited far above the grid.
        for (int64_t m = 13; m < rounds - 12 && m * rings < length; m += 4)
            for (int64_t r = 0; r < 4; ++r)
                for (int64_t side = 0; side < 2; ++side) {
                    const Offsets& o = kMiddle[std::size_t(r)][std::size_t(side)];
                    place(ring + side, m + r, m + o.x, m + o.y, m + o.z);
                }
        for (const Mirrored& game : kClosing)
            place(ring + game.ring, rounds - game.back, block - game.from.x, block - game.from.y, block - game.from.z);
    }
}

}  // namespace ring
