// Setup: the starting grid from a starter line, the table of starter blocks or the teams in
// turn, then its counts and report.
#include <algorithm>
#include <string>

#include "common/checked.h"
#include "common/memory.h"
#include "common/starter_blocks.h"
#include "common/starter_line.h"
#include "common/text.h"
#include "form.h"
#include "starter_table.h"

namespace full {

namespace {

// Every cell must hold a team the tables have room for.
void CheckTeams(const TGrid& grid, int64_t teams) {
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s)
            if (row[s] < 1 || row[s] > teams)
                common::ThrowRangeError(
                    "game " + std::to_string(int64_t{g} + 1) + " of " + std::to_string(grid.Games()) +
                        (row[s] < 1 ? std::string(" holds no team")
                                    : " holds team " + std::to_string(row[s]) + ", but the teams are numbered 1 to " +
                                          std::to_string(teams)),
                    "type fewer games, or a starter line that fills every game with teams 1 to " +
                        std::to_string(teams));
    }
}

// Every table Setup sizes and the report it writes, as the memo (and a window) will hold it:
// sizes the machine cannot hold are refused before anything is touched.
common::MemoryEstimate SetupNeeds(int64_t games, int64_t teams) {
    const int64_t cell = std::max<int64_t>(2, static_cast<int64_t>(std::to_string(teams).size())) + 1;
    common::MemoryEstimate need;
    need.Add(games, kSlots, 3 * sizeof(int32_t));       // the new grid, the grid and the trial grid
    need.Add(teams, teams, sizeof(int32_t));            // who plays who
    need.Add(teams, 3 * sizeof(int32_t) + 24);          // colour counts, the scoring's per-team tables
    need.Add(games, teams, sizeof(uint8_t));            // on site
    need.Add(games, sizeof(int32_t));                   // the scoring's per-game table
    need.AddMemoLines(1, games * (kSlots * cell + 1));  // the grid on one line
    need.AddMemoLines(teams, games + teams + 24);       // a row per team
    return need;
}

}  // namespace

void TMainForm::BuildStart(TGrid& grid, int32_t teams) {
    // A last memo line typed as "x…" lays the grid from its rulers instead of the table.
    if (GridMemo.Count() > 0) {
        const std::string_view last = GridMemo.Line(GridMemo.Count() - 1);
        if (!last.empty() && last[0] == 'x') {
            common::ReadStarterLine(grid, teams, std::string_view(last).substr(1));
            return;
        }
    }
    if (const common::StarterRow* row = FindStarterRow(teams, grid.Games()))
        common::ApplyStarterRow(grid, teams, *row);
    else
        common::FillConsecutiveTriples(grid, teams);
}

void TMainForm::SetupButtonClick() {
    const int32_t games = TotalGamesEdit.Value();
    const int32_t teams = Teams.Value();
    if (games < 0 || teams < 0) common::ThrowRangeError();

    SetupNeeds(games, teams).Check();

    // The new grid starts from the current one, so games that no block reaches keep their
    // content; it replaces the grid only once every game holds teams.
    TGrid start = Grid;
    start.Resize(games, kSlots);
    BuildStart(start, teams);
    CheckTeams(start, teams);

    Grid = std::move(start);
    RedCount.Resize(teams);
    BlueCount.Resize(teams);
    YellowCount.Resize(teams);
    BreakList = common::SplitCommaText(BreakAfter.Text());
    Plays.Resize(teams, teams);
    OnSite.Resize(games, teams);
    // A fresh grid has not been scored: its report shows no one waiting on site.
    OnSite.Fill(0);

    ++gridRevision_;

    CountPlays(Grid);
    ShowGrid(Grid);
    GoGameButton.SetEnabled(true);
    GoTeamButton.SetEnabled(true);
}

void TMainForm::CountPlays(const TGrid& grid) {
    full::CountPlays(grid, Teams.Value(), Plays, RedCount, BlueCount, YellowCount);
}

}  // namespace full
