#include <QMenu>

#include "planner_window.h"
#include "window_menus.h"

namespace gui {

void AddExportActions(PlannerWindow&, QMenu*) {}

}  // namespace gui
