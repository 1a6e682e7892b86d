// Grid routines of the cyclic constructions: team numbers taken modulo the number of teams,
// starter blocks developed over n consecutive games, and the consecutive-triples fill.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "grid.h"

namespace common {

// A starter block: offsets (a1 … am) of the base game {0, a1, …, am}.
struct StarterBlock {
    int32_t first;
    int32_t second;
};

// ((a + n) mod n) + 1: a team number 1 … n for every a ≥ -n.
int32_t CycleTeam(int32_t a, int32_t n);
// n + 1 - CycleTeam(a, n): the team that mirrors CycleTeam(a, n).
int32_t MirrorTeam(int32_t a, int32_t n);

// Slots 0, 1 and 2 of game k.
void SetGame(Grid& grid, int32_t k, int32_t x, int32_t y, int32_t z);

// Block k developed modulo n over games k × n … k × n + n - 1 (those that exist): residue i
// puts team i + 1 in slot 0 and team ((aj + i + n) mod n) + 1 in slot j.
void ExpandStarterBlock(Grid& grid, int32_t k, int32_t n, std::span<const int32_t> offsets);
void ExpandStarterBlock(Grid& grid, int32_t k, int32_t n, StarterBlock block);
// Blocks in list order, block k from game k × n on.
void ExpandStarterBlocks(Grid& grid, int32_t n, std::span<const StarterBlock> blocks);

// Game i holds teams 3i, 3i + 1, 3i + 2, each mod teams, plus 1: the teams in turn.
void FillConsecutiveTriples(Grid& grid, int32_t teams);

}  // namespace common
