// `planner-cli PLANNER --help`: the planner's fields, memos and buttons, generated from the
// controls its form registers, so the help cannot drift from what the command line accepts.
#pragma once

#include <string>

#include "common/planner_form.h"

namespace cli {

// The help of one planner, for a form that still holds its window's defaults.
std::string PlannerHelp(const std::string& planner, const common::PlannerForm& form);

}  // namespace cli
