// The planners planner-cli knows, by the name it is given on the command line.
#pragma once

#include <memory>
#include <string>

#include "common/host.h"
#include "common/planner_form.h"

namespace cli {

// The planner's form with its window's defaults, or nullptr for a name that is no planner.
// `known` tells whether the name is a planner at all.
std::unique_ptr<common::PlannerForm> CreatePlanner(const std::string& name, common::Host& host, bool& known);

}  // namespace cli
