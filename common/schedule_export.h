// An export of a form's best schedule with its team names and event times, as the window's
// File menu and planner-cli's Export write it.
#pragma once

#include <cstdint>
#include <string>

#include "planner_form.h"

namespace common {

enum class ScheduleExport {
    kGamesCsv,  // the games, one row a game
    kTeamsCsv,  // each team's games (of one team, or of every team in turn)
    kCalendar,  // iCalendar: the whole event, or one team's games
};

// The file's text for `team` (1-based), or for the whole event or every team when 0. A
// RuntimeError says why there is none: no grid yet, no such team, event times that are no times.
std::string ExportText(const PlannerForm& form, ScheduleExport kind, int32_t team);

// ExportText written through a temporary file, so a failure leaves any earlier file as it was.
void ExportToFile(const PlannerForm& form, ScheduleExport kind, int32_t team, const std::string& path);

}  // namespace common
