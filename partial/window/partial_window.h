// PartialPlanner's window: the settings across the top, the Settings, Input and Output pages
// below, a status bar for the search.
#pragma once

#include <QTabWidget>

#include "gui/planner_window.h"
#include "partial/form.h"

namespace partial {

class PartialWindow : public gui::PlannerWindow {
    Q_OBJECT
public:
    PartialWindow(TMainForm& form, gui::QtHost& host, QWidget* parent = nullptr);

    static constexpr int kWidth = 1049;
    static constexpr int kHeight = 525;

private:
    QWidget* BuildTopArea();
    QWidget* BuildSettingsPage();
    QWidget* BuildInputPage();
    QWidget* BuildOutputPage();

    TMainForm& form_;
};

}  // namespace partial
