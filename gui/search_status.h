// Shows a running search in the status bar's label: trials so far, trials per second and the
// best score; when the search ends, its totals, until the next search starts. The best score is
// redrawn as soon as it changes, so it matches the memo's newest report.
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
    int64_t shownBest_ = 0;
};

}  // namespace gui
