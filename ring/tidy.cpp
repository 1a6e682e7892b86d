// Tidy Up: puts each game's players in order of their first appearance in the grid, renumbers
// the players in that order (the first player met becomes 1, the next new one 2, …) and sorts
// each game. Relabelling players and reordering a game's slots change no penalty, so the score
// stays; only the numbers in the lists change.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/busy_cursor.h"
#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace ring {

void TMainForm::TidyUpButtonClick() {
    RequireGrid();
    ++gridRevision_;
    common::BusyCursor busy(host_, busyDepth_);
    StopFlag = false;
    GoTeamButton.SetEnabled(false);
    GoGameButton.SetEnabled(false);

    // The grid is first reported as it stands. Counting it also checks that every cell holds
    // a player from 1 to T, so the tables below are indexed safely.
    CountPlays(Grid);
    ShowGrid(Grid);
    const int32_t teams = Teams.Value();
    const int32_t games = Grid.Games();

    // Reading-order position (3 × game + slot) of each player's first cell. Swaps happen
    // within one game, so only players first met in that game can move their first cell, and
    // only within it.
    common::Table<int64_t> first(Plays.Rows() + 1);
    first.Fill(-1);
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s) {
            int64_t& position = first[Grid(g, s)];
            if (position < 0) position = int64_t{3} * g + s;
        }
    auto order = [&](int32_t g, int32_t a, int32_t b) {
        int32_t* row = Grid.Row(g);
        if (first[row[a]] <= first[row[b]]) return;
        std::swap(row[a], row[b]);
        const int64_t start = int64_t{3} * g;
        for (int32_t s = 0; s < 3; ++s)
            if (first[row[s]] >= start) first[row[s]] = INT64_MAX;
        for (int32_t s = 0; s < 3; ++s) first[row[s]] = std::min(first[row[s]], start + s);
    };
    for (int32_t g = 0; g < games; ++g) {
        order(g, 0, 1);
        order(g, 0, 2);
        order(g, 1, 2);
    }

    // New numbers from 0 in order of first appearance; T + 1 keeps its number. With fewer
    // players typed since Setup a higher number has none: the grid is left whole, not half
    // renumbered.
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s)
            if (Grid(g, s) > int64_t{teams} + 1)
                throw common::RuntimeError(common::Sprintf(
                    "Game %d holds player %d, which Tidy Up cannot renumber for %d players. Press Setup first.", g + 1,
                    Grid(g, s), teams));
    common::Table<int32_t> renumber(int64_t{teams} + 2);
    renumber.Fill(-1);
    int32_t next = 0;
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s) {
            const int32_t t = Grid(g, s);
            if (t <= teams && renumber[t] == -1) renumber[t] = next++;
        }
    renumber[int64_t{teams} + 1] = teams;
    for (int32_t g = 0; g < games; ++g)
        for (int32_t s = 0; s < 3; ++s) Grid(g, s) = common::Add(renumber[Grid(g, s)], 1);

    for (int32_t g = 0; g < games; ++g) {
        int32_t* row = Grid.Row(g);
        if (row[0] > row[1]) std::swap(row[0], row[1]);
        if (row[0] > row[2]) std::swap(row[0], row[2]);
        if (row[1] > row[2]) std::swap(row[1], row[2]);
    }

    const int32_t score = ScoreGrid(Grid);
    ShowGrid(Grid);
    ShowTidy(score);
    GoTeamButton.SetEnabled(true);
    GoGameButton.SetEnabled(true);
}

}  // namespace ring
