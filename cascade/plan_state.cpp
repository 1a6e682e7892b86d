// LadderPlanner's part of a plan file: the grid, the target difficulties of the last Setup and
// the best score, which carries over from one search to the next.
#include <limits>

#include "common/memory.h"
#include "common/plan_json.h"
#include "form.h"

namespace cascade {

// The team count is saved as the colour tables' size, which LoadPlanState uses to size every
// per-team table again.
void TMainForm::SavePlanState(common::PlanValue& state) const {
    state["tableTeams"] = RedCount.Size();
    state["grid"] = common::GridValue(Grid);
    std::vector<double> targets;
    for (int64_t t = 0; t < TargetDifficulties.Size(); ++t) targets.push_back(TargetDifficulties[t]);
    state["targetDifficulties"] = targets;
    state["bestScore"] = BestScore;
}

// Everything is read and checked before the returned closure runs, so a file rejected here leaves
// the form as it was.
std::function<void()> TMainForm::LoadPlanState(const common::PlanValue& state) {
    constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
    const int64_t teams = common::PlanInteger(state, "tableTeams", 0, kMaxInt);
    // Each grid cell must name a team from 1 to tableTeams.
    common::Grid grid = common::PlanGrid(state, "grid", kSlots, 1, teams);
    std::vector<double> targets = common::PlanNumbers(state, "targetDifficulties");
    if (static_cast<int64_t>(targets.size()) != teams)
        throw common::PlanError("'targetDifficulties' lists " + std::to_string(targets.size()) + " teams, not " +
                                std::to_string(teams));
    // The range is exactly int32's, so the cast loses nothing.
    const auto best = static_cast<int32_t>(common::PlanInteger(state, "bestScore", std::numeric_limits<int32_t>::min(), kMaxInt));

    common::MemoryEstimate need;
    // The memory estimate counts two int32s per grid slot, plus three int32s and two doubles per
    // team, and is checked before anything is applied.
    need.Add(grid.Games(), kSlots, 2 * sizeof(int32_t));
    need.Add(teams, 3 * sizeof(int32_t) + 2 * sizeof(double));
    common::CheckPlanTables(need);

    return [this, grid = std::move(grid), teams, targets = std::move(targets), best]() mutable {
        ++gridRevision_;
        Grid = std::move(grid);
        // The trial grid starts as a copy of the loaded grid.
        TrialGrid = Grid;
        RedCount.Resize(teams);
        BlueCount.Resize(teams);
        YellowCount.Resize(teams);
        Difficulties.Resize(teams);
        TargetDifficulties.Resize(teams);
        // The size check above guarantees one target per team.
        for (int64_t t = 0; t < teams; ++t) TargetDifficulties[t] = targets[static_cast<std::size_t>(t)];
        BestScore = best;
    };
}

}  // namespace cascade
