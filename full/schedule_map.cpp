// The best grid as the schedule: three-team games in red, blue and yellow, in stretches between
// the breaks listed at the last Setup. A break after game N puts game N + 1 in a new stretch; a
// team in two or three slots of one game stands in each of them, as the grid holds it.
#include <algorithm>

#include "common/grid_schedule.h"
#include "common/text.h"
#include "form.h"

namespace full {

common::Schedule TMainForm::BestSchedule() const {
    common::Schedule schedule =
        common::ScheduleOfGrid(Grid, static_cast<int32_t>(Plays.Rows()), common::ThreeSlotColours());
    if (schedule.games.empty()) return schedule;
    schedule.shape = common::TimeShape::kBreaks;

    // The breaks that fall between two games, in order; an item that is no number, or lies
    // at or past either end, divides nothing (a search refuses it with a message).
    const int32_t games = static_cast<int32_t>(schedule.games.size());
    std::vector<int32_t> breaks;
    for (const std::string& item : BreakList) {
        int32_t after = 0;
        if (common::TryStrToInt(item, after) && after >= 1 && after < games) breaks.push_back(after);
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

    int32_t stretch = 1;
    auto next = breaks.begin();
    for (common::ScheduledGame& game : schedule.games) {
        // Game `number` follows the break after game number - 1.
        while (next != breaks.end() && *next < game.number) {
            ++stretch;
            ++next;
        }
        game.stretch = stretch;
    }
    return schedule;
}

}  // namespace full
