/*
 * Collects the size cases each planner's file registers during static initialisation and returns a
 * copy sorted into the suite's order; the function-local static registry exists before the first
 * Register call, whatever order the files initialise in.
 */
#include "planner_sizes.h"

#include <algorithm>
#include <iterator>

namespace bench::strategy {

namespace {

std::vector<PlannerCases>& Registry() {
    static std::vector<PlannerCases> planners;
    return planners;
}

}  // namespace

bool Register(PlannerCases cases) {
    Registry().push_back(std::move(cases));
    return true;
}

std::vector<PlannerCases> RegisteredPlanners() {
    // Static initialisation runs in link order; the table keeps the suite's order.
    static const std::string kOrder[] = {"flat", "full", "ring", "cascade", "partial"};
    const auto rank = [](const PlannerCases& cases) {
        // A name missing from kOrder ranks 5, after every listed planner; stable_sort keeps ties
        // in registration order.
        return std::distance(std::begin(kOrder), std::find(std::begin(kOrder), std::end(kOrder), cases.planner));
    };
    std::vector<PlannerCases> planners = Registry();
    std::stable_sort(planners.begin(), planners.end(),
                     [&](const PlannerCases& a, const PlannerCases& b) { return rank(a) < rank(b); });
    return planners;
}

}  // namespace bench::strategy
