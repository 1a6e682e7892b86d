// Shows a running search in a status bar: trials so far, trials per second and the best score;
// when the search ends, its totals for a few seconds.
#pragma once

#include <chrono>
#include <cstdint>

#include <QString>

#include "common/planner_form.h"

class QStatusBar;

namespace gui {

class SearchStatus {
public:
    SearchStatus(const common::PlannerForm& form, QStatusBar& bar) : form_(form), bar_(bar) {}

    // Cheap enough to call after every pump: redraws at most a few times a second while a
    // search runs, and once when it ends.
    void Refresh();

    static QString RunningText(int64_t trials, int64_t trialsPerSecond, int64_t bestScore);
    static QString FinishedText(int64_t trials, int64_t bestScore);

    static constexpr std::chrono::milliseconds kRedrawInterval{250};
    static constexpr int kFinishedShownMs = 10000;

private:
    using Clock = std::chrono::steady_clock;

    const common::PlannerForm& form_;
    QStatusBar& bar_;
    bool wasRunning_ = false;
    Clock::time_point started_{};
    int64_t trialsAtStart_ = 0;
    Clock::time_point lastRedraw_{};
};

}  // namespace gui
