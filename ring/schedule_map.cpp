// The best grid as the schedule: game i is played in round i div Rings on ring i mod Rings (both
// counted from 1 here), three players to a game in the red, blue and yellow slots that every
// three-team game of the suite has (the report names no colours). Rings as it stands is read,
// as the report reads it; below 1 it counts as one ring.
#include <algorithm>

#include "common/grid_schedule.h"
#include "form.h"

namespace ring {

common::Schedule TMainForm::BestSchedule() const {
    common::Schedule schedule =
        common::ScheduleOfGrid(Grid, static_cast<int32_t>(Plays.Rows()), common::ThreeSlotColours());
    schedule.shape = common::TimeShape::kRoundsOnRings;
    schedule.teamWord = "Player";
    const int32_t rings = std::max(Rings.Value(), 1);
    for (std::size_t i = 0; i < schedule.games.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        schedule.games[i].round = index / rings + 1;
        schedule.games[i].ring = index % rings + 1;
    }
    return schedule;
}

}  // namespace ring
