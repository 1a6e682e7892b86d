/*
 * Puts File, Schedule and Search on the window's menu bar, in that order. Each is filled by its
 * feature's Add function, and the three menus are returned for later use. File also ends with
 * Close.
 */
#include "window_menus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "planner_window.h"

namespace gui {

WindowMenus BuildWindowMenus(PlannerWindow& window) {
    WindowMenus menus;
    menus.file = window.menuBar()->addMenu(QStringLiteral("File"));
    // The object name lets findChild look the menu up.
    menus.file->setObjectName(QStringLiteral("FileMenu"));
    AddPlanFileActions(window, menus.file);
    menus.file->addSeparator();
    AddExportActions(window, menus.file);
    menus.file->addSeparator();
    // Close calls QWidget::close on the window and takes the platform's standard Close shortcut.
    QAction* close = menus.file->addAction(QStringLiteral("Close"), &window, &QWidget::close);
    close->setShortcut(QKeySequence::Close);

    menus.schedule = window.menuBar()->addMenu(QStringLiteral("Schedule"));
    menus.schedule->setObjectName(QStringLiteral("ScheduleMenu"));
    AddScheduleViewActions(window, menus.schedule);

    menus.search = window.menuBar()->addMenu(QStringLiteral("Search"));
    menus.search->setObjectName(QStringLiteral("SearchMenu"));
    AddSearchActions(window, menus.search);
    return menus;
}

}  // namespace gui
