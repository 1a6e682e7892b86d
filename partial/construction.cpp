// Setup: the starting grid, from the rulers, the symmetric constructions, the starter blocks or
// a plain fill, then its report.
#include "common/checked.h"
#include "common/starter_blocks.h"
#include "common/busy_cursor.h"
#include "form.h"
#include "starter_table.h"

namespace partial {

namespace {

using common::CycleTeam;
using common::MirrorTeam;

// Teams 1, 2, …, T, 1, 2, … row by row through every slot of the grid.
void FillRowMajor(TGrid& grid, int32_t teams, int32_t slots) {
    for (int32_t i = 0; i < grid.Games(); ++i)
        for (int32_t j = 0; j < slots; ++j)
            grid(i, j) = CycleTeam(common::Add(common::Mul(slots, i), j), teams);
}

}  // namespace

// The symmetric start: game G - 1 - i is game i with every team t replaced by T + 1 - t.
void TMainForm::BuildSymmetricGrid(int32_t teams, int32_t games) {
    if (games % 2 == 0) {
        for (int32_t i = 0; i < games / 2; ++i) {
            common::SetGame(Grid, i, CycleTeam(i, teams), CycleTeam(common::Add(i, 1), teams), CycleTeam(common::Add(i, 3), teams));
            common::SetGame(Grid, games - 1 - i, MirrorTeam(i, teams), MirrorTeam(common::Add(i, 1), teams),
                            MirrorTeam(common::Add(i, 3), teams));
        }
    } else {
        // The middle game is written twice and keeps the mirrored values.
        for (int32_t i = 0; i <= (games - 1) / 2; ++i) {
            const int32_t a = common::Mul(3, i);
            common::SetGame(Grid, i, CycleTeam(a, teams), CycleTeam(common::Add(a, 1), teams), CycleTeam(common::Add(a, 2), teams));
            common::SetGame(Grid, games - 1 - i, MirrorTeam(a, teams), MirrorTeam(common::Add(a, 1), teams),
                            MirrorTeam(common::Add(a, 2), teams));
        }
    }
}

void TMainForm::SetupButtonClick() {
    common::BusyCursor busy(host_, busyDepth_, LongSetup());
    const int32_t games = SizeArrays();
    const int32_t teams = Teams.Value();
    const int32_t slots = TeamsPerGame.Value();
    TargetDifficulties.Fill((teams + 1.0) / 2.0);

    if (!edtRulers.Text().empty()) {
        ApplyRulers(edtRulers.Text());
    } else if (slots != 3) {
        FillRowMajor(Grid, teams, slots);
    } else if (Symmetric.Checked()) {
        BuildSymmetricGrid(teams, games);
    } else if (GamesPerTeam.Value() == 5) {
        common::FillConsecutiveTriples(Grid, teams);
    } else if (const StarterRow* row = FindStarterRow(teams, games)) {
        common::ApplyStarterRow(Grid, teams, *row);
    } else {
        common::FillConsecutiveTriples(Grid, teams);
    }

    ScoreGrid(Grid);
    ShowGrid(Grid);
    GridMemo.Append("");
}

}  // namespace partial
