// The best grid as the schedule: three-team games in the slots R, B and Y, one after another,
// for the teams of the last Setup (the colour counts are sized for them).
#include "common/grid_schedule.h"
#include "form.h"

namespace cascade {

common::Schedule TMainForm::BestSchedule() const {
    return common::ScheduleOfGrid(Grid, static_cast<int32_t>(RedCount.Size()), common::ThreeSlotColours());
}

}  // namespace cascade
