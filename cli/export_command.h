// planner-cli's exports: Export:FILE writes the best schedule in the format of FILE's
// extension, ExportTeam:N:FILE one team's games. The format is known before anything runs;
// writing happens in turn, through a temporary file, so a failure leaves any earlier file.
#pragma once

#include <cstdint>
#include <string>

#include "common/planner_form.h"

namespace cli {

enum class ExportFormat {
    kCsv,       // .csv: the games (Export) or the team's games (ExportTeam)
    kCalendar,  // .ics: the whole event (Export) or the team's games (ExportTeam)
    kPlan,      // .json: the plan file (Export only)
};

// The format of FILE's extension (in any case), or a UsageError saying which extensions the
// command takes.
ExportFormat ExportFormatOf(const std::string& command, const std::string& path, bool oneTeam);

// Writes the export; a RuntimeError says why it could not (no grid yet, no such team, a bad
// event date, a file that cannot be written). `team` is 0 for the whole event.
void WriteExport(common::PlannerForm& form, ExportFormat format, int32_t team, const std::string& path);

}  // namespace cli
