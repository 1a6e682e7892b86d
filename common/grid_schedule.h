// What every planner's mapper shares: the cells of its best grid as the schedule's games.
#pragma once

#include <cstdint>
#include <vector>

#include "grid.h"
#include "schedule.h"

namespace common {

// A schedule of the grid's games in order, numbered from 1, one slot per cell of a game, for
// teams numbered 1 to `teams` (the count the grid was made for, not Teams as typed since).
// A cell holding `bye` (0: the grid has none) becomes kByeSlot; 0, and any number no team of
// that count has, becomes kEmptySlot, so a reader never meets a team it cannot name or count.
// The time fields stay 0 for the planner to fill in.
Schedule ScheduleOfGrid(const Grid& grid, int32_t teams, std::vector<SlotColour> slots, int32_t bye = 0);

}  // namespace common
