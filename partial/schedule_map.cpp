// The best grid as the schedule: games of as many slots as the grid has, in the colour
// alphabet's colours, placed in the days and sessions of the session lengths that the last
// Setup, Read, Cascade or Go read (the ones the report's marks show). Without session lengths
// the event has neither: its games follow one another.
#include "common/grid_schedule.h"
#include "form.h"

namespace partial {

common::Schedule TMainForm::BestSchedule() const {
    // The team count the tables were sized for, which the grid was made with.
    common::Schedule schedule =
        common::ScheduleOfGrid(Grid, static_cast<int32_t>(Plays.Rows()), common::AlphabetColours(Grid.Slots()));
    if (SessionLengthValues.empty() || Sessions.empty()) return schedule;

    schedule.shape = common::TimeShape::kDaysAndSessions;
    // Sessions lie in playing order, each from the game after the one before; a session of no
    // games still counts in its day, and a day of none still takes its date. Games past the
    // last session (the grid has grown since the lengths were read) stay in it.
    const int64_t games = static_cast<int64_t>(schedule.games.size());
    int64_t g = 0;
    int32_t day = 1, session = 1;
    int32_t lastDay = 1, lastSession = 1;
    for (const TSession& typed : Sessions) {
        if (g >= games) break;
        for (; g < games && g <= int64_t{typed.LastGame}; ++g) {
            schedule.games[static_cast<std::size_t>(g)].day = day;
            schedule.games[static_cast<std::size_t>(g)].session = session;
        }
        lastDay = day;
        lastSession = session;
        if (typed.EndsDay) {
            ++day;
            session = 1;
        } else {
            ++session;
        }
    }
    for (; g < games; ++g) {
        schedule.games[static_cast<std::size_t>(g)].day = lastDay;
        schedule.games[static_cast<std::size_t>(g)].session = lastSession;
    }
    return schedule;
}

}  // namespace partial
