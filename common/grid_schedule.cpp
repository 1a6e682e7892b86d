/*
 * Turns a grid's cells into a Schedule's games: each row becomes a game numbered from 1, each cell
 * a team, a bye or an empty slot.
 */
#include "grid_schedule.h"

#include <algorithm>

namespace common {

Schedule ScheduleOfGrid(const Grid& grid, int32_t teams, std::vector<SlotColour> slots, int32_t bye) {
    Schedule schedule;
    // A negative team count counts as 0, so every cell then becomes kEmptySlot unless it is the
    // bye.
    schedule.teams = std::max(teams, 0);
    schedule.slots = std::move(slots);
    const int32_t cells = grid.Slots();
    schedule.games.resize(static_cast<std::size_t>(std::max(grid.Games(), 0)));
    for (int32_t g = 0; g < grid.Games(); ++g) {
        ScheduledGame& game = schedule.games[static_cast<std::size_t>(g)];
        game.number = g + 1;
        game.teams.resize(static_cast<std::size_t>(cells));
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < cells; ++s) {
            const int32_t cell = row[s];
            // The bye is tested first, so it wins even over a team number; with 5 teams and bye 6,
            // cell 6 is kByeSlot while 7 and 0 are kEmptySlot.
            game.teams[static_cast<std::size_t>(s)] = bye > 0 && cell == bye ? kByeSlot
                                                      : cell >= 1 && cell <= schedule.teams ? cell
                                                                                            : kEmptySlot;
        }
    }
    return schedule;
}

}  // namespace common
