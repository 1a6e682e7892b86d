// The sizes each planner is measured on, and how one run on a size is made. Each planner's
// file (NAME_sizes.cpp, built when the planner is) registers its sizes at start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "marked_run.h"

namespace bench::strategy {

struct SizeCase {
    std::string key;  // as --sizes takes it
    Goal goal;
    std::function<Run(const RunRequest&)> run;
};

struct PlannerCases {
    std::string planner;  // as --planners takes it: the planner's folder
    std::vector<SizeCase> sizes;
};

// Returns true, so that a file registers with `const bool registered = Register(...)`.
bool Register(PlannerCases cases);

// Every registered planner, in the order of the suite (flat, full, ring, cascade, partial).
std::vector<PlannerCases> RegisteredPlanners();

}  // namespace bench::strategy
