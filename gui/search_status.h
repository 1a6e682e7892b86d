// Shows a running search in the status bar's label: trials so far, trials per second and the
// best score; when the search ends, its totals, until the next search starts. While the search
// runs the line is redrawn a few times a second, a new best score included, at the pace the
// memo takes its reports: a new text lays out the whole status bar again, and a search that
// improves at every pump would spend its time on that. A new search shows its first line at
// once, or a tenth of a second after the line before it when searches follow each other fast. The totals show the final best score
// as soon as the search ends, and a search that began and ended between two looks (one that
// failed at its first trial) still shows its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QString>

#include "common/planner_form.h"

class QLabel;

namespace gui {

class SearchStatus {
public:
    SearchStatus(const common::PlannerForm& form, QLabel& label);

    // Cheap enough to call after every pump: redraws at most a few times a second while a
    // search runs, and once when it ends.
    void Refresh();
    // Called when Refresh first sees a search that started since it last looked.
    void SetStartListener(std::function<void()> listener) { startListener_ = std::move(listener); }

    // The texts; a search that has scored no grid yet shows no best score.
    static QString RunningText(int64_t trials, int64_t trialsPerSecond, int64_t bestScore);
    static QString FinishedText(int64_t trials, int64_t bestScore);

    static constexpr std::chrono::milliseconds kRedrawInterval{250};
    // The least time a line shows before a new search's first line replaces it.
    static constexpr std::chrono::milliseconds kFirstLineInterval{100};

private:
    using Clock = std::chrono::steady_clock;

    const common::PlannerForm& form_;
    QLabel& label_;
    std::function<void()> startListener_;
    int64_t seenStarted_;      // the searches started when Refresh last looked
    int64_t seenSearch_ = 0;   // the search the rate was measured for
    bool wasRunning_ = false;
    Clock::time_point started_{};
    int64_t trialsAtStart_ = 0;
    Clock::time_point lastRedraw_{};
    bool firstLine_ = false;   // the search under way has not shown a line yet
};

}  // namespace gui
