// Setup: the starting grid. A starter line typed as the memo's last line ("x" and its rulers)
// wins; otherwise an even number of rings with six games each and at least ten players per ring
// takes the ring-pair layout; otherwise the players are dealt out in order, three to a game.
#include <cmath>

#include "common/checked.h"
#include "common/memory.h"
#include "common/starter_blocks.h"
#include "common/starter_line.h"
#include "form.h"

namespace ring {

void TMainForm::SetupButtonClick() {
    ++gridRevision_;
    const int32_t teams = Teams.Value();
    const int32_t gamesPerTeam = GamesPerTeam.Value();
    const int32_t rings = RingCount();
    const auto length = static_cast<int64_t>(std::ceil(common::Mul(teams, gamesPerTeam) / 3.0));

    // Refuse, before touching any table, a size the machine cannot hold: the two grids, the
    // meetings and one report of the grid, as the memo and the window hold its text.
    common::MemoryEstimate need;
    need.Add(length * 2, 3 * 4);
    need.Add(teams, int64_t{std::max(teams, 0)} + 1, 4);
    need.AddMemoLines(1, length * 13);  // the grid on one line
    need.AddMemoLines(teams, int64_t{std::max(teams, 0)} + length / rings + 16);  // a row per player
    need.Check();

    Grid.Resize(common::Narrow32(length), 3);
    GamesCount.Resize(teams);
    Plays.Resize(teams, teams);

    // Every game first holds the players dealt out in order; a starter line or the layout then
    // writes the games it reaches. So a game that neither reaches (a short starter line, gaps
    // the layout leaves for some sizes) still holds players, never an empty slot.
    common::FillConsecutiveTriples(Grid, teams);
    const std::size_t lines = GridMemo.Count();
    const std::string last = lines > 0 ? std::string(GridMemo.Line(lines - 1)) : std::string();
    if (!last.empty() && last[0] == 'x') common::ReadStarterLine(Grid, teams, std::string_view(last).substr(1));
    else if (rings % 2 == 0 && gamesPerTeam == 6 && int64_t{teams} >= int64_t{10} * rings) LayRingPairs();

    CountPlays(Grid);
    ShowGrid(Grid);
    GoGameButton.SetEnabled(true);
    GoTeamButton.SetEnabled(true);
    TidyUpButton.SetEnabled(true);
}

}  // namespace ring
