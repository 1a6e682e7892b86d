/*
 * Builds an export's text from a form's best schedule, its event's times and names, and writes it
 * to a file on request.
 */
#include "schedule_export.h"

#include "export_csv.h"
#include "export_ics.h"
#include "safe_file.h"
#include "schedule_text.h"

namespace common {

std::string ExportText(const PlannerForm& form, ScheduleExport kind, int32_t team) {
    const Schedule schedule = form.BestSchedule();
    RequireSchedule(schedule);
    // Team 0 skips the check and means the whole event or every team.
    if (team != 0) RequireTeam(schedule, team);
    const EventTimes times = form.Event().Times();
    const TeamNames names = form.Event().Names();
    switch (kind) {
        case ScheduleExport::kGamesCsv: return GamesCsv(schedule, names, times);
        case ScheduleExport::kTeamsCsv: return TeamGamesCsv(schedule, names, times, team);
        case ScheduleExport::kCalendar: break;
    }
    // kCalendar breaks out of the switch and ends here, with the form's title.
    return CalendarIcs(schedule, names, times, {form.Title(), ExportStampNow()}, team);
}

void ExportToFile(const PlannerForm& form, ScheduleExport kind, int32_t team, const std::string& path) {
    WriteFileSafely(path, ExportText(form, kind, team));
}

}  // namespace common
