// The Search menu: the acceptance rule of the next search (the planner's own improvement
// search, late acceptance, annealing) and how many searches run at once, one a thread. A
// choice takes effect at the next press of a search button.
#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>
#include <thread>

#include "common/search_options.h"
#include "planner_window.h"
#include "window_menus.h"

namespace gui {

// Every trigger copies the form's current options and changes one field, so choosing a strategy
// keeps the thread count and the other way round.
void AddSearchActions(PlannerWindow& window, QMenu* search) {
    common::PlannerForm& form = window.Form();
    // A QActionGroup is exclusive by default, so only one strategy shows checked at a time; the
    // menu owns the group.
    auto* strategies = new QActionGroup(search);
    for (const common::StrategyName& name : common::kStrategyNames) {
        QAction* action = search->addAction(QString::fromUtf8(name.caption.data(), qsizetype(name.caption.size())));
        action->setObjectName(QStringLiteral("Search") + QString::fromLatin1(name.option.data(), qsizetype(name.option.size())) +
                              QStringLiteral("Action"));
        action->setCheckable(true);
        // If the stored strategy matches no listed name, no strategy starts checked.
        action->setChecked(form.GetSearchOptions().strategy == name.strategy);
        strategies->addAction(action);
        const common::SearchStrategy strategy = name.strategy;
        QObject::connect(action, &QAction::triggered, &window, [&form, strategy] {
            common::SearchOptions options = form.GetSearchOptions();
            options.strategy = strategy;
            form.SetSearchOptions(options);
        });
    }

    search->addSeparator();
    QMenu* threads = search->addMenu(QStringLiteral("Threads"));
    threads->setObjectName(QStringLiteral("SearchThreadsMenu"));
    auto* counts = new QActionGroup(threads);
    // hardware_concurrency may return 0, so the clamp keeps at least one entry and caps the list
    // at kMaxSearchThreads. With 0, the menu lists only "1 (one search)".
    const int cores = std::clamp<int>(int(std::thread::hardware_concurrency()), 1, common::kMaxSearchThreads);
    for (int n = 1; n <= cores; ++n) {
        QAction* action = threads->addAction(n == 1 ? QStringLiteral("1 (one search)") : QString::number(n));
        action->setObjectName(QStringLiteral("SearchThreads%1Action").arg(n));
        action->setCheckable(true);
        // A stored thread count above the listed range leaves no entry checked.
        action->setChecked(form.GetSearchOptions().threads == n);
        counts->addAction(action);
        QObject::connect(action, &QAction::triggered, &window, [&form, n] {
            common::SearchOptions options = form.GetSearchOptions();
            options.threads = n;
            form.SetSearchOptions(options);
        });
    }
}

}  // namespace gui
