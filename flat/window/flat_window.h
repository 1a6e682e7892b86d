// EvenPlanner's window: the sizes and their figures at the top left, the back-to-back penalty
// beside the total, the buttons in a column at the top right, the memo below filling the rest,
// and a status bar for the search.
#pragma once

#include "flat/form.h"
#include "gui/planner_window.h"

namespace flat {

class FlatWindow : public gui::PlannerWindow {
    Q_OBJECT
public:
    FlatWindow(TMainForm& form, gui::QtHost& host, QWidget* parent = nullptr);

    static constexpr int kWidth = 354;
    static constexpr int kHeight = 480;

private:
    TMainForm& form_;
};

}  // namespace flat
