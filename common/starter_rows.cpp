/*
 * Chooses and applies a row of a planner's starter table: Holds tests the team and game counts,
 * FindStarterRow takes the first row that holds, and ApplyStarterRow develops the row's blocks
 * before writing its fixed games over them.
 */
#include "starter_rows.h"

namespace common {

bool StarterRow::Holds(int32_t teams, int32_t games) const {
    if (teams < minTeams || teams > maxTeams) return false;
    // The product is taken in 64 bits; with teamsFactor 2 and 9 teams the bound is 18, so an exact
    // row needs 18 games and any other row at most 18.
    const int64_t bound = teamsFactor > 0 ? int64_t{teamsFactor} * teams : fixedGames;
    return exact ? games == bound : games <= bound;
}

const StarterRow* FindStarterRow(std::span<const StarterRow> table, int32_t teams, int32_t games) {
    // Table order decides between rows that both hold.
    for (const StarterRow& row : table)
        if (row.Holds(teams, games)) return &row;
    return nullptr;
}

void ApplyStarterRow(Grid& grid, int32_t teams, const StarterRow& row) {
    ExpandStarterBlocks(grid, teams, row.blocks);
    if (row.extra == StarterExtra::kSixTeamGames) WriteSixTeamGames(grid);
    if (row.extra == StarterExtra::kTwentyFourTail) WriteTwentyFourTail(grid);
}

void WriteSixTeamGames(Grid& grid) {
    if (grid.Games() > 7) SetGame(grid, 7, 5, 6, 1);
    if (grid.Games() > 9) SetGame(grid, 9, 2, 4, 6);
}

void WriteTwentyFourTail(Grid& grid) {
    struct Run {
        int32_t firstGame, a, b, c;
    };
    static constexpr Run runs[] = {{72, 0, 4, 8}, {76, 4, 8, 12}, {80, 8, 12, 16}, {84, 0, 8, 16}};
    // Games 72 … 87 are written with no check of the game count, so the grid must hold at least 88
    // games; run {76, 4, 8, 12} gives game 76 teams 9, 13 and 17.
    for (const Run& run : runs)
        for (int32_t g = run.firstGame; g < run.firstGame + 4; ++g)
            SetGame(grid, g, (g + run.a) % 24 + 1, (g + run.b) % 24 + 1, (g + run.c) % 24 + 1);
}

}  // namespace common
