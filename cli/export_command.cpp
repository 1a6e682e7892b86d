/*
 * Maps an export file's extension to a format, then writes that format through the plan-file or
 * schedule-export routines.
 */
#include "export_command.h"

#include <filesystem>

#include "command_line.h"
#include "common/errors.h"
#include "common/plan_file.h"
#include "common/schedule_export.h"
#include "common/text.h"

namespace cli {

ExportFormat ExportFormatOf(const std::string& command, const std::string& path, bool oneTeam) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Only ASCII letters are lowercased, so OUT.CSV counts as .csv. A name with no extension, or
    // .json for one team, is refused.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension == ".csv") return ExportFormat::kCsv;
    if (extension == ".ics") return ExportFormat::kCalendar;
    if (extension == ".json" && !oneTeam) return ExportFormat::kPlan;
    throw UsageError(command + " writes " + (oneTeam ? ".csv or .ics" : ".csv, .ics or .json") + " files, not " +
                     common::QuotedItem(path));
}

void WriteExport(common::PlannerForm& form, ExportFormat format, int32_t team, const std::string& path) {
    if (format == ExportFormat::kPlan) return common::SavePlanFile(form, path);
    // A calendar serves both commands; CSV picks the games view for team 0 and one team's view
    // otherwise. The plan file ignores team.
    const common::ScheduleExport kind = format == ExportFormat::kCalendar ? common::ScheduleExport::kCalendar
                                        : team == 0                       ? common::ScheduleExport::kGamesCsv
                                                                          : common::ScheduleExport::kTeamsCsv;
    common::ExportToFile(form, kind, team, path);
}

}  // namespace cli
