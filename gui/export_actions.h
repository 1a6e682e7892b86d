// File → Export… and Print…: the best schedule as CSV, iCalendar or PDF, and on a printer.
#pragma once

#include <cstdint>

#include <QString>

#include "common/planner_form.h"
#include "schedule_printout.h"

namespace gui {

// What the export dialog's filters choose.
enum class ExportChoice { kGamesCsv, kTeamsCsv, kTeamCsv, kEventCalendar, kTeamCalendar, kPdf };

// Whether the choice is one team's games (the window asks which team).
bool ForOneTeam(ExportChoice choice);

// The printout of the form's best schedule with its names and event times; a RuntimeError
// when there is no grid yet or the event times are no times.
PrintoutContent FormPrintout(const common::PlannerForm& form);

// Writes the export to `path` (`team` 1-based for one team's games, else 0) through a temporary
// file; a RuntimeError says why it could not, and leaves any earlier file as it was.
void ExportSchedule(const common::PlannerForm& form, ExportChoice choice, int32_t team, const QString& path);

}  // namespace gui
