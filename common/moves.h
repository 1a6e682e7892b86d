// The random moves of a search over three-team games, and how many a trial applies. Each move
// draws from the program's one generator in a fixed order, so a given generator state always
// yields the same move and a fixed seed repeats a whole run.
#pragma once

#include <cstdint>

#include "grid.h"
#include "random.h"

namespace common {

// Draws game i, then game j (each below the number of games) and exchanges the whole games.
// The two may coincide; then nothing changes.
void SwapGames(Grid& grid, Random& random);

// Draws game i, game j, slot a and slot b (slots below 3), in that order, and exchanges the
// team in slot a of game i with the team in slot b of game j. With i = j it changes a team's
// colour within one game; with i = j and a = b nothing changes.
void SwapTeams(Grid& grid, Random& random);

enum class TripleMove { kSwapGames, kSwapTeams };

// Applies `count` moves of one kind.
void ApplyMoves(Grid& grid, Random& random, TripleMove move, int32_t count);

// The moves of a trial, given the trials since the last improvement: 100 right after a start
// or an improvement, one fewer per failed trial down to 2, then 1 and 2 in turn (1 on even
// tries from 100 on). A freshly improved grid is shaken hard first, then nudged.
int32_t MoveCount(int64_t tries);

}  // namespace common
