// FullPlanner's part of a plan file: the grid, the tables as the last Setup sized them (a search
// refuses Teams raised since) and the break list as that Setup split it.
#include <limits>

#include "common/memory.h"
#include "common/plan_json.h"
#include "form.h"

namespace full {

void TMainForm::SavePlanState(common::PlanValue& state) const {
    state["tableTeams"] = Plays.Rows();
    state["grid"] = common::GridValue(Grid);
    state["breakList"] = common::TextsValue(BreakList);
}

std::function<void()> TMainForm::LoadPlanState(const common::PlanValue& state) {
    const int64_t teams = common::PlanInteger(state, "tableTeams", 0, std::numeric_limits<int32_t>::max());
    common::Grid grid = common::PlanGrid(state, "grid", kSlots, 1, teams);
    std::vector<std::string> breaks = common::PlanStrings(state, "breakList");

    common::MemoryEstimate need;
    need.Add(grid.Games(), kSlots, 2 * sizeof(int32_t));
    need.Add(teams, teams, sizeof(int32_t));
    need.Add(teams, 3 * sizeof(int32_t) + 24);
    need.Add(grid.Games(), teams, sizeof(uint8_t));
    common::CheckPlanTables(need);

    return [this, grid = std::move(grid), teams, breaks = std::move(breaks)]() mutable {
        const int32_t games = grid.Games();
        Grid = std::move(grid);
        TrialGrid = Grid;
        RedCount.Resize(teams);
        BlueCount.Resize(teams);
        YellowCount.Resize(teams);
        BreakList = std::move(breaks);
        Plays.Resize(teams, teams);
        OnSite.Resize(games, teams);
        OnSite.Fill(0);
        ++gridRevision_;
    };
}

std::vector<std::string> TMainForm::OutputLinesToKeep() const { return common::StarterLineToKeep(GridMemo); }

}  // namespace full
