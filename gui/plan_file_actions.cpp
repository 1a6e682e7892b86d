/*
 * Fills a window's File menu with the plan actions, all sent to one PlanFiles that is created here
 * as the window's child: Open, an Open Recent submenu rebuilt from the settings each time it
 * opens, Save, and Save As.
 */
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include "plan_files.h"
#include "planner_window.h"
#include "window_menus.h"

namespace gui {

void AddPlanFileActions(PlannerWindow& window, QMenu* file) {
    auto* plans = new PlanFiles(window);
    QAction* open = file->addAction(QStringLiteral("Open…"), plans, &PlanFiles::AskOpen);
    open->setShortcut(QKeySequence::Open);
    open->setObjectName(QStringLiteral("OpenPlanAction"));

    QMenu* recent = file->addMenu(QStringLiteral("Open Recent"));
    recent->setObjectName(QStringLiteral("RecentPlansMenu"));
    // Listed afresh each time, so a plan saved in another planner's window shows too.
    QObject::connect(recent, &QMenu::aboutToShow, plans, [plans, recent] {
        recent->clear();
        const QStringList paths = PlanFiles::RecentPlans();
        // Numbers the entries from 1, and the '&' makes each number its entry's access key.
        for (int i = 0; i < paths.size(); ++i) {
            const QString& path = paths[i];
            // "&1 league.json", its folder in the hint.
            QAction* action = recent->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName().replace('&', QStringLiteral("&&"))));
            action->setToolTip(QDir::toNativeSeparators(path));
            action->setStatusTip(QDir::toNativeSeparators(path));
            // The path is captured by value, so each action opens its own entry even after the
            // list is rebuilt.
            QObject::connect(action, &QAction::triggered, plans, [plans, path] { plans->OpenRecent(path); });
        }
        // An empty list still shows one disabled line, so the submenu is never blank.
        if (paths.isEmpty()) recent->addAction(QStringLiteral("(no recent plans)"))->setEnabled(false);
    });
    recent->setToolTipsVisible(true);

    QAction* save = file->addAction(QStringLiteral("Save"), plans, &PlanFiles::Save);
    save->setShortcut(QKeySequence::Save);
    save->setObjectName(QStringLiteral("SavePlanAction"));
    QAction* saveAs = file->addAction(QStringLiteral("Save As…"), plans, &PlanFiles::AskSaveAs);
    // Desktops without a key theme have no Save As key: Ctrl+Shift+S, as most programs use.
    const QKeySequence saveAsKey(QKeySequence::SaveAs);
    saveAs->setShortcut(saveAsKey.isEmpty() ? QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) : saveAsKey);
    saveAs->setObjectName(QStringLiteral("SavePlanAsAction"));
}

}  // namespace gui
