// The starter blocks for games of three: per number of teams and games, the cyclic blocks
// whose development modulo the number of teams gives a good round-robin-like start.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/starter_blocks.h"

namespace partial {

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
    // gamesPerTeam × T when gamesPerTeam > 0, else fixedGames.
    bool exact;
    int32_t teamsFactor;
    int32_t fixedGames;
    std::vector<common::StarterBlock> blocks;
    StarterExtra extra = StarterExtra::kNone;

    bool Holds(int32_t teams, int32_t games) const;
};

// The table, first matching row wins.
std::span<const StarterRow> StarterTable();

// The first row that holds, or nullptr.
const StarterRow* FindStarterRow(int32_t teams, int32_t games);

}  // namespace partial
