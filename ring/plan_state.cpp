// CirclePlanner's part of a plan file: the grid and the tables as the last Setup sized them.
#include <limits>

#include "common/memory.h"
#include "common/plan_json.h"
#include "form.h"

namespace ring {

void TMainForm::SavePlanState(common::PlanValue& state) const {
    state["tableTeams"] = Plays.Rows();
    state["grid"] = common::GridValue(Grid);
}

// Reads and checks everything first and returns the changes as a function to run later, so a bad
// plan file throws before the form is touched.
std::function<void()> TMainForm::LoadPlanState(const common::PlanValue& state) {
    const int64_t teams = common::PlanInteger(state, "tableTeams", 0, std::numeric_limits<int32_t>::max());
    common::Grid grid = common::PlanGrid(state, "grid", 3, 1, teams);

    common::MemoryEstimate need;
    need.Add(grid.Games(), 3, 2 * sizeof(int32_t));
    need.Add(teams, teams, sizeof(int32_t));
    need.Add(teams, sizeof(int32_t));
    // Refuses a size that cannot be held: the two grids, the meeting table and the games count.
    common::CheckPlanTables(need);

    return [this, grid = std::move(grid), teams]() mutable {
        // A new revision puts any running search's fast evaluator out of step.
        ++gridRevision_;
        Grid = std::move(grid);
        // The trial grid starts as a copy of the loaded grid.
        TrialGrid = Grid;
        GamesCount.Resize(teams);
        Plays.Resize(teams, teams);
    };
}

std::vector<std::string> TMainForm::OutputLinesToKeep() const { return common::StarterLineToKeep(GridMemo); }

}  // namespace ring
