/*
 * Fills the Schedule menu with one action per schedule dock page, each with a Ctrl+digit shortcut,
 * then a separator and actions that open the team names and event times dialogs. Each action gets
 * an object name. Each connection uses the window as its context, so it ends when the window is
 * destroyed.
 */
#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "event_times_dialog.h"
#include "planner_window.h"
#include "schedule_dock.h"
#include "team_names_dialog.h"
#include "window_menus.h"

namespace gui {

namespace {

struct ViewAction {
    const char* name;
    const char* text;
    ScheduleDock::Page page;
    QKeyCombination key;
};
const ViewAction kViewActions[] = {
    {"ShowScheduleAction", "Schedule view", ScheduleDock::Page::kSchedule, Qt::CTRL | Qt::Key_1},
    {"ShowTeamsAction", "Teams view", ScheduleDock::Page::kTeams, Qt::CTRL | Qt::Key_2},
    {"ShowMeetingsAction", "Meetings view", ScheduleDock::Page::kMeetings, Qt::CTRL | Qt::Key_3},
};

}  // namespace

void AddScheduleViewActions(PlannerWindow& window, QMenu* schedule) {
    for (const ViewAction& view : kViewActions) {
        QAction* action = schedule->addAction(QString::fromLatin1(view.text));
        action->setObjectName(QString::fromLatin1(view.name));
        action->setShortcut(QKeySequence(view.key));
        // The page is captured by value, and the dock is looked up through ScheduleDock::Of each
        // time the action fires.
        const ScheduleDock::Page page = view.page;
        QObject::connect(action, &QAction::triggered, &window, [&window, page] { ScheduleDock::Of(window).ShowPage(page); });
    }
    schedule->addSeparator();
    QAction* names = schedule->addAction(QStringLiteral("Team names…"));
    names->setObjectName(QStringLiteral("TeamNamesAction"));
    QObject::connect(names, &QAction::triggered, &window, [&window] { TeamNamesDialog::Open(window); });
    QAction* times = schedule->addAction(QStringLiteral("Event times…"));
    times->setObjectName(QStringLiteral("EventTimesAction"));
    QObject::connect(times, &QAction::triggered, &window, [&window] { EventTimesDialog::Open(window); });
}

}  // namespace gui
