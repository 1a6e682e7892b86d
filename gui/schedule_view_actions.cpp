#include <QMenu>

#include "planner_window.h"
#include "window_menus.h"

namespace gui {

void AddScheduleViewActions(PlannerWindow&, QMenu*) {}

}  // namespace gui
