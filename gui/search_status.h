// Shows a running search in the status bar's label: trials so far, trials per second and the
// best score; when the search ends, its totals, until the next search starts. While the search
// runs the line is redrawn a few times a second, a new best score included, at the pace the
// memo takes its reports: a new text lays out the whole status bar again, and a search that
// improves at every pump would spend its time on that. The totals show the final best score
// as soon as the search ends.
#pragma once

#include <chrono>
#include <cstdint>

#include <QString>

#include "common/planner_form.h"

class QLabel;

namespace gui {

class SearchStatus {
public:
    SearchStatus(const common::PlannerForm& form, QLabel& label) : form_(form), label_(label) {}

    // Cheap enough to call after every pump: redraws at most a few times a second while a
    // search runs, and once when it ends.
    void Refresh();

    static QString RunningText(int64_t trials, int64_t trialsPerSecond, int64_t bestScore);
    static QString FinishedText(int64_t trials, int64_t bestScore);

    static constexpr std::chrono::milliseconds kRedrawInterval{250};

private:
    using Clock = std::chrono::steady_clock;

    const common::PlannerForm& form_;
    QLabel& label_;
    bool wasRunning_ = false;
    Clock::time_point started_{};
    int64_t trialsAtStart_ = 0;
    Clock::time_point lastRedraw_{};
};

}  // namespace gui
