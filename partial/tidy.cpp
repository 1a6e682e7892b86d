// Tidy: renumbers the teams in order of first appearance, so the first game holds teams 1, 2,
// 3 and each new team takes the next number. Who meets whom, when and in which colour stays.
#include <algorithm>

#include "common/busy_cursor.h"
#include "common/checked.h"
#include "form.h"

namespace partial {

void TMainForm::TidyButtonClick() {
    RequireGrid();
    const int32_t teams = Teams.Value();
    const int32_t slots = TeamsPerGame.Value();

    common::BusyCursor busy(host_, busyDepth_);
    StopFlag = false;
    GoButton.SetEnabled(false);

    // New number (from 0) by old number 0 … T + 1; -1 while a team has none. T + 1 keeps its
    // value. Numbers above the largest in the grid never look anything up, so a team count
    // typed far above the grid's does not size the table.
    int32_t largest = 0;
    for (int32_t g = 0; g < Grid.Games(); ++g)
        for (int32_t s = 0; s < Grid.Slots(); ++s) largest = std::max(largest, Grid(g, s));
    const int64_t top = std::min<int64_t>(teams, largest);
    common::Table<int32_t> renumber(std::max<int64_t>(top, 0) + 2);
    renumber.Fill(-1);
    int32_t next = 0;
    for (int32_t g = 0; g < Grid.Games(); ++g)
        for (int32_t s = 0; s < slots; ++s) {
            const int32_t v = Grid(g, s);
            if (v >= 1 && v <= teams && renumber[v] == -1) renumber[v] = next++;
        }
    if (top == teams) renumber[int64_t{teams} + 1] = teams;
    for (int32_t g = 0; g < Grid.Games(); ++g)
        for (int32_t s = 0; s < Grid.Slots(); ++s) Grid(g, s) = common::Add(renumber[Grid(g, s)], 1);

    ScoreGrid(Grid);
    ShowGrid(Grid);
    GoButton.SetEnabled(true);
    TidyButton.SetEnabled(false);
}

}  // namespace partial
