// CirclePlanner's window: the sizes at the top left, the buttons, font size and back-to-back
// penalty at the top right, the output memo below filling the rest, a status bar for the
// search.
#pragma once

#include "gui/planner_window.h"
#include "ring/form.h"

namespace ring {

class RingWindow : public gui::PlannerWindow {
    Q_OBJECT
public:
    RingWindow(TMainForm& form, gui::QtHost& host, QWidget* parent = nullptr);

    static constexpr int kWidth = 611;
    static constexpr int kHeight = 406;

private:
    TMainForm& form_;
};

}  // namespace ring
