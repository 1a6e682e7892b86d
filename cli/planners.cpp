/*
 * Maps each planner name the command line accepts to a factory for its form, fixed when the
 * program is built. A planner whose PLANNERS_HAVE_ macro is undefined keeps its name, with a null
 * factory. CreatePlanner scans the table, sets `known` for any listed name and calls the factory
 * only when there is one, so main can tell an unknown name from a planner left out of this build.
 */
#include "planners.h"

#include <functional>
#include <utility>

#ifdef PLANNERS_HAVE_PARTIAL
#include "partial/form.h"
#endif
#ifdef PLANNERS_HAVE_FULL
#include "full/form.h"
#endif
#ifdef PLANNERS_HAVE_RING
#include "ring/form.h"
#endif
#ifdef PLANNERS_HAVE_CASCADE
#include "cascade/form.h"
#endif
#ifdef PLANNERS_HAVE_FLAT
#include "flat/form.h"
#endif

namespace cli {

namespace {

using Factory = std::function<std::unique_ptr<common::PlannerForm>(common::Host&)>;

template <typename Form>
Factory Make() {
    // A lambda without captures, held in a std::function; each call builds a new form on the host
    // it is given.
    return [](common::Host& host) { return std::make_unique<Form>(host); };
}

// Every planner's name, and how to create its form when it is part of this build.
const std::pair<const char*, Factory> kPlanners[] = {
#ifdef PLANNERS_HAVE_PARTIAL
    {"partial", Make<partial::TMainForm>()},
#else
    {"partial", nullptr},
#endif
#ifdef PLANNERS_HAVE_FULL
    {"full", Make<full::TMainForm>()},
#else
    {"full", nullptr},
#endif
#ifdef PLANNERS_HAVE_RING
    {"ring", Make<ring::TMainForm>()},
#else
    {"ring", nullptr},
#endif
#ifdef PLANNERS_HAVE_CASCADE
    {"cascade", Make<cascade::TMainForm>()},
#else
    {"cascade", nullptr},
#endif
#ifdef PLANNERS_HAVE_FLAT
    {"flat", Make<flat::TMainForm>()},
#else
    {"flat", nullptr},
#endif
};

}  // namespace

std::unique_ptr<common::PlannerForm> CreatePlanner(const std::string& name, common::Host& host, bool& known) {
    // Cleared first, so a name that matches no entry leaves `known` false.
    known = false;
    for (const auto& [planner, factory] : kPlanners) {
        if (name != planner) continue;
        known = true;
        // A listed name without a factory returns nullptr with `known` already true.
        return factory ? factory(host) : nullptr;
    }
    return nullptr;
}

}  // namespace cli
