/*
 * A fixed table of starter rows and a lookup over it. Each row pairs a range of team counts and a
 * bound on games with the cyclic blocks to lay out. Three helpers fill the row aggregate's fields
 * in order, so each row reads as its kind of bound. Table builds the vector once, on first call;
 * both public functions read that same vector, and the lookup hands it to the shared matcher,
 * where the first row that holds wins.
 */
#include "starter_table.h"

#include <limits>
#include <vector>

namespace full {

namespace {

using common::StarterBlock;
using common::StarterExtra;
using common::StarterRow;

// The lower team bound of a row that has none: no int32_t team count is below it.
constexpr int32_t kNoMin = std::numeric_limits<int32_t>::min();

// Teams from..to, and at most (or exactly) so many games, given per team or as a number.
StarterRow AtMostPerTeam(int32_t minTeams, int32_t maxTeams, int32_t factor, std::vector<StarterBlock> blocks) {
    // Per-team rows set the factor, leave the game count at zero and carry no extra step.
    return {minTeams, maxTeams, false, factor, 0, std::move(blocks)};
}
StarterRow AtMostGames(int32_t minTeams, int32_t maxTeams, int32_t games, std::vector<StarterBlock> blocks,
                       StarterExtra extra = StarterExtra::kNone) {
    // Game-count rows do the reverse: the factor is zero, the games are set, and an extra step may
    // follow the blocks.
    return {minTeams, maxTeams, false, 0, games, std::move(blocks), extra};
}
StarterRow ExactlyGames(int32_t teams, int32_t games, std::vector<StarterBlock> blocks,
                        StarterExtra extra = StarterExtra::kNone) {
    // A single team count, with the flag set so the game count must match rather than only bound.
    return {teams, teams, true, 0, games, std::move(blocks), extra};
}

const std::vector<StarterRow>& Table() {
    // Order matters because the first matching row wins: narrower rows stand ahead of the wide
    // kNoMin ranges that also cover them, so swapping two rows can change which start a grid gets.
    static const std::vector<StarterRow> rows = {
        AtMostPerTeam(5, 5, 2, {{1, 2}, {1, 3}}),
        AtMostGames(6, 6, 10, {{1, 3}, {1, 2}}, StarterExtra::kSixTeamGames),
        AtMostPerTeam(7, 7, 1, {{1, 3}}),
        AtMostPerTeam(7, 7, 2, {{1, 3}, {-3, -1}}),
        // The seventh block would start at game 48, past every grid this row accepts.
        AtMostPerTeam(8, 8, 6, {{1, 2}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {1, 3}, {1, 4}}),
        AtMostPerTeam(6, 11, 5, {{1, 3}, {-1, 3}, {2, 5}, {1, 5}, {2, -5}}),
        AtMostGames(12, 12, 28, {{1, 3}, {1, 6}, {4, 8}}),
        AtMostGames(12, 12, 44, {{1, 3}, {1, 6}, {2, 5}, {4, 8}}),
        AtMostPerTeam(7, 13, 2, {{1, 4}, {2, -6}}),
        AtMostPerTeam(kNoMin, 13, 4, {{1, 4}, {1, 6}, {2, 5}, {2, 6}}),
        AtMostPerTeam(kNoMin, 19, 3, {{1, 4}, {2, 9}, {5, 11}}),
        AtMostPerTeam(kNoMin, 19, 5, {{1, 2}, {2, 5}, {3, 7}, {4, 10}, {5, 11}}),
        AtMostPerTeam(kNoMin, 20, 4, {{1, 2}, {2, 7}, {3, 11}, {4, 10}}),
        AtMostPerTeam(kNoMin, 20, 5, {{1, 2}, {2, 8}, {3, 7}, {3, 9}, {5, 10}}),
        ExactlyGames(21, 70, {{1, 5}, {2, 10}, {3, 9}, {7, 14}}),
        ExactlyGames(24, 88, {{1, 11}, {3, 9}, {5, 12}}, StarterExtra::kTwentyFourTail),
        AtMostPerTeam(kNoMin, 24, 4, {{1, 3}, {4, 12}, {5, 14}, {6, 13}}),
        AtMostPerTeam(25, 25, 4, {{1, 3}, {4, 11}, {5, 13}, {6, 15}}),
        AtMostGames(26, 26, 130, {{1, 7}, {2, 13}, {3, 12}, {4, 8}, {5, 10}}),
        AtMostGames(27, 27, 117, {{1, 3}, {4, 11}, {5, 15}, {6, 14}, {9, 18}}),
        AtMostGames(28, 28, 140, {{1, 2}, {3, 9}, {4, 14}, {5, 16}, {7, 15}}),
        AtMostGames(29, 29, 145, {{1, 15}, {2, 5}, {4, 11}, {6, 16}, {8, 17}}),
        AtMostGames(30, 30, 150, {{1, 3}, {4, 12}, {5, 16}, {6, 15}, {7, 17}}),
        // Blocks of a row below cover N × (number of blocks) games; a grid that needs more
        // keeps whatever its later games held.
        AtMostGames(14, 31, 155, {{1, 3}, {4, 11}, {5, 15}, {6, -13}, {8, 17}}),
        AtMostGames(16, 32, 192, {{1, 3}, {4, 9}, {6, -15}, {7, -13}, {8, -14}, {8, 16}}),
        AtMostGames(16, 33, 176, {{1, 3}, {6, 10}, {5, -15}, {7, -14}, {8, 17}, {11, 22}}),
    };
    return rows;
}

}  // namespace

// The span views the function-local static vector, so it stays valid for the whole run.
std::span<const StarterRow> StarterTable() { return Table(); }

const StarterRow* FindStarterRow(int32_t teams, int32_t games) {
    return common::FindStarterRow(Table(), teams, games);
}

}  // namespace full
