// Tables of starter blocks for games of three: a row names the teams and games it suits and
// the cyclic blocks whose development modulo the number of teams gives a good start, and
// perhaps a few fixed games written after the blocks. Each planner keeps its own table.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "grid.h"
#include "starter_blocks.h"

namespace common {

// Games written after the blocks of a row.
enum class StarterExtra {
    kNone,
    kSixTeamGames,    // games 7 and 9 of six teams: 5-6-1 and 2-4-6
    kTwentyFourTail,  // games 72 to 87 of 24 teams
};

struct StarterRow {
    int32_t minTeams;
    int32_t maxTeams;
    // The games G must satisfy G <= bound (or G == bound when exact), the bound being
    // teamsFactor × T when teamsFactor > 0, else fixedGames.
    bool exact;
    int32_t teamsFactor;
    int32_t fixedGames;
    std::vector<StarterBlock> blocks;
    StarterExtra extra = StarterExtra::kNone;

    bool Holds(int32_t teams, int32_t games) const;
};

// The first row of a table that holds, or nullptr.
const StarterRow* FindStarterRow(std::span<const StarterRow> table, int32_t teams, int32_t games);

// The row's blocks in list order (block k from game k × teams on), then its fixed games.
void ApplyStarterRow(Grid& grid, int32_t teams, const StarterRow& row);

// Two games that even out the meetings of six teams in ten games. A grid of fewer games
// lacks them, and only the games it has are written.
void WriteSixTeamGames(Grid& grid);

// Games 72 to 87 of 24 teams, after three blocks: four runs of four games, each game g
// holding teams (g + a, g + b, g + c) mod 24, plus 1, so every team plays eleven games.
void WriteTwentyFourTail(Grid& grid);

}  // namespace common
