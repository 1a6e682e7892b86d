// LadderPlanner's window: the sizes at the top left, the buttons at the top right with the
// Symmetric box beside them, the Results and Difficulties pages below, a status bar for the
// search.
#pragma once

#include "cascade/form.h"
#include "gui/planner_window.h"

namespace cascade {

class CascadeWindow : public gui::PlannerWindow {
    Q_OBJECT
public:
    CascadeWindow(TMainForm& form, gui::QtHost& host, QWidget* parent = nullptr);

    static constexpr int kWidth = 580;
    static constexpr int kHeight = 480;

private:
    QWidget* BuildTopArea();
    QWidget* BuildResultsPage();
    QWidget* BuildDifficultiesPage();

    TMainForm& form_;
};

}  // namespace cascade
