// The best grid as the schedule: games of as many places as the grid has, in the colour
// alphabet's colours, one after another; the places left over after the last team's games
// hold the bye (number N + 1 of the N the grid was made or tidied with).
#include <limits>

#include "common/grid_schedule.h"
#include "form.h"

namespace flat {

common::Schedule TMainForm::BestSchedule() const {
    const int32_t bye = GridTeams < std::numeric_limits<int32_t>::max() ? GridTeams + 1 : 0;
    return common::ScheduleOfGrid(Grid, GridTeams, common::AlphabetColours(Grid.Slots()), bye);
}

}  // namespace flat
