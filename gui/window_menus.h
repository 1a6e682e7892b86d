// The menus every planner window shares, around the planner's own controls: File (plan files,
// exports and print), Schedule (the views of the best schedule, the team names and the event
// times) and Search (how the next search runs). Each feature adds its own entries from its own
// file. The menu titles carry no mnemonic: Alt and a letter belongs to the planner's buttons.
#pragma once

class QMenu;

namespace gui {

class PlannerWindow;

struct WindowMenus {
    QMenu* file = nullptr;
    QMenu* schedule = nullptr;
    QMenu* search = nullptr;
};

WindowMenus BuildWindowMenus(PlannerWindow& window);

// The acceptance rule and the threads of the next search (search_actions.cpp).
void AddSearchActions(PlannerWindow& window, QMenu* search);
// Open, Save, Save As and the recent plans (plan_file_actions.cpp).
void AddPlanFileActions(PlannerWindow& window, QMenu* file);
// Export (CSV, iCalendar), PDF and print (export_actions.cpp).
void AddExportActions(PlannerWindow& window, QMenu* file);
// The Schedule, Teams and Meetings views, team names and event times (schedule_view_actions.cpp).
void AddScheduleViewActions(PlannerWindow& window, QMenu* schedule);

}  // namespace gui
