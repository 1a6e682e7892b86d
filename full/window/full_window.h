// FullPlanner's window: the sizes and the total on the left, the buttons in two columns on the
// right, the breaks and the font size below them, the memo filling the rest, a status bar for
// the search.
#pragma once

#include "full/form.h"
#include "gui/planner_window.h"

namespace full {

class FullWindow : public gui::PlannerWindow {
    Q_OBJECT
public:
    FullWindow(TMainForm& form, gui::QtHost& host, QWidget* parent = nullptr);

    static constexpr int kWidth = 683;
    static constexpr int kHeight = 480;

private:
    TMainForm& form_;
};

}  // namespace full
