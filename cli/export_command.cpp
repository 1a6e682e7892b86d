#include "export_command.h"

#include <filesystem>

#include "command_line.h"
#include "common/errors.h"
#include "common/export_csv.h"
#include "common/export_ics.h"
#include "common/safe_file.h"
#include "common/schedule_text.h"
#include "common/text.h"

namespace cli {

ExportFormat ExportFormatOf(const std::string& command, const std::string& path, bool oneTeam) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".csv") return ExportFormat::kCsv;
    if (extension == ".ics") return ExportFormat::kCalendar;
    if (extension == ".json" && !oneTeam) return ExportFormat::kPlan;
    throw UsageError(command + " writes " + (oneTeam ? ".csv or .ics" : ".csv, .ics or .json") + " files, not '" +
                     common::ShortItem(path) + "'");
}

void WriteExport(common::PlannerForm& form, ExportFormat format, int32_t team, const std::string& path) {
    if (format == ExportFormat::kPlan) throw common::RuntimeError("Export to .json needs plan files");
    const common::Schedule schedule = form.BestSchedule();
    common::RequireSchedule(schedule);
    if (team != 0) common::RequireTeam(schedule, team);
    const common::EventTimes times = form.Event().Times();
    const common::TeamNames names = form.Event().Names();
    std::string text;
    if (format == ExportFormat::kCsv)
        text = team == 0 ? common::GamesCsv(schedule, names, times) : common::TeamGamesCsv(schedule, names, times, team);
    else
        text = common::CalendarIcs(schedule, names, times, {form.Title(), common::ExportStampNow()}, team);
    common::WriteFileSafely(path, text);
}

}  // namespace cli
