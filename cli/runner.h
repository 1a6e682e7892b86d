// Works a planner's form through the parsed arguments, left to right, as a person working the
// window would: every line appended to the output memo goes to `out` the moment it appears, and
// the memo keeps only its newest reports (OutputKeeper).
#pragma once

#include <cstdio>
#include <vector>

#include "cli_host.h"
#include "command_line.h"
#include "common/planner_form.h"

namespace cli {

void Run(common::PlannerForm& form, CliHost& host, std::vector<Action> actions, std::FILE* out);

}  // namespace cli
