// EvenPlanner's part of a plan file: the grid of the last Go or Show plays and the number of
// teams it was made for (its bye is the number one above), so Show plays and the schedule find
// it as it was.
#include <algorithm>
#include <limits>

#include "common/memory.h"
#include "common/plan_json.h"
#include "form.h"

namespace flat {

void TMainForm::SavePlanState(common::PlanValue& state) const {
    state["gridTeams"] = GridTeams;
    state["grid"] = common::GridValue(Grid);
}

std::function<void()> TMainForm::LoadPlanState(const common::PlanValue& state) {
    constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
    const int64_t teams = common::PlanInteger(state, "gridTeams", 0, kMaxInt);
    common::Grid grid = common::PlanGrid(state, "grid", -1, 1, std::min(teams + 1, kMaxInt));
    common::MemoryEstimate need;
    need.Add(grid.Games(), grid.Slots(), 2 * sizeof(int32_t));
    common::CheckPlanTables(need);
    return [this, grid = std::move(grid), teams]() mutable {
        Grid = std::move(grid);
        TrialGrid = Grid;
        GridTeams = static_cast<int32_t>(teams);
        ++gridRevision_;
    };
}

}  // namespace flat
