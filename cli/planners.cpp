#include "planners.h"

#include "partial/form.h"

namespace cli {

std::unique_ptr<common::PlannerForm> CreatePlanner(const std::string& name, common::Host& host, bool& known) {
    known = name == "partial" || name == "full" || name == "ring" || name == "cascade" || name == "flat";
    if (name == "partial") return std::make_unique<partial::TMainForm>(host);
    return nullptr;
}

}  // namespace cli
