/*
 * Writes cyclic starts into a grid: team numbers are reduced modulo n into 1 … n, and a starter
 * block's offsets are developed over n consecutive games, block k from game k × n.
 * ExpandStarterBlocks passes each block of a list to ExpandStarterBlock in order, while
 * FillConsecutiveTriples deals the teams out three to a game instead.
 */
#include "starter_blocks.h"

#include <algorithm>

#include "checked.h"

namespace common {

int32_t CycleTeam(int32_t a, int32_t n) { return Add(Mod(Add(a, n), n), 1); }

int32_t MirrorTeam(int32_t a, int32_t n) {
    // The two loops bring whatever Mod returns into 1 … n, so a multiple of n gives n rather than
    // 0: for n = 6, a = 0 gives Mod(6, 6) = 0, lifted to 6, and a = 2 gives 4.
    int32_t r = Mod(Sub(n, a), n);
    while (r > n) r = Sub(r, n);
    while (r <= 0) r = Add(r, n);
    return r;
}

void SetGame(Grid& grid, int32_t k, int32_t x, int32_t y, int32_t z) {
    grid(k, 0) = x;
    grid(k, 1) = y;
    grid(k, 2) = z;
}

void ExpandStarterBlock(Grid& grid, int32_t k, int32_t n, std::span<const int32_t> offsets) {
    const int64_t start = int64_t{k} * n;
    const int64_t lastGame = int64_t{grid.Games()} - 1;
    if (start > lastGame) return;
    // count is the last residue written: for 10 games, n = 6 and k = 1 the block starts at game 6
    // and count = min(5, 3) = 3, so games 6 … 9 get residues 0 … 3.
    const int64_t count = std::min<int64_t>(int64_t{n} - 1, lastGame - start);
    for (int64_t i = 0; i <= count; ++i) {
        const int32_t residue = static_cast<int32_t>(i);
        const int64_t game = start + i;
        grid(game, 0) = Add(Mod(residue, n), 1);
        for (std::size_t j = 0; j < offsets.size(); ++j) {
            // The floored remainder keeps every team within 1 … n, also for an offset below -n
            // (few teams and many games); for all other offsets it is ((a + i + n) mod n).
            int32_t team = Mod(Add(offsets[j], residue), n);
            if (team < 0) team = Add(team, n);
            grid(game, int64_t(j) + 1) = Add(team, 1);
        }
    }
}

void ExpandStarterBlock(Grid& grid, int32_t k, int32_t n, StarterBlock block) {
    const int32_t offsets[] = {block.first, block.second};
    ExpandStarterBlock(grid, k, n, offsets);
}

void ExpandStarterBlocks(Grid& grid, int32_t n, std::span<const StarterBlock> blocks) {
    for (std::size_t k = 0; k < blocks.size(); ++k)
        ExpandStarterBlock(grid, static_cast<int32_t>(k), n, blocks[k]);
}

void FillConsecutiveTriples(Grid& grid, int32_t teams) {
    for (int32_t i = 0; i < grid.Games(); ++i) {
        // For 7 teams, game 2 has base 6 and gets teams 7, 1 and 2.
        const int32_t base = Mul(3, i);
        SetGame(grid, i, Add(Mod(base, teams), 1), Add(Mod(Add(base, 1), teams), 1),
                Add(Mod(Add(base, 2), teams), 1));
    }
}

}  // namespace common
