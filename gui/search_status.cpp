#include "search_status.h"

#include <QLocale>
#include <QStatusBar>

namespace gui {

namespace {

QString Grouped(int64_t value) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(value));
}

}  // namespace

QString SearchStatus::RunningText(int64_t trials, int64_t trialsPerSecond, int64_t bestScore) {
    return QStringLiteral("Searching: %1 trials, %2 trials/s, best score %3")
        .arg(Grouped(trials), Grouped(trialsPerSecond), QString::number(bestScore));
}

QString SearchStatus::FinishedText(int64_t trials, int64_t bestScore) {
    return QStringLiteral("Search ended after %1 trials, best score %2").arg(Grouped(trials), QString::number(bestScore));
}

void SearchStatus::Refresh() {
    const common::SearchProgress& progress = form_.Progress();
    const Clock::time_point now = Clock::now();
    if (!progress.running) {
        if (wasRunning_) bar_.showMessage(FinishedText(progress.trials, progress.bestScore), kFinishedShownMs);
        wasRunning_ = false;
        return;
    }
    // A new search (or a trial count that went back) starts the rate afresh.
    if (!wasRunning_ || progress.trials < trialsAtStart_) {
        wasRunning_ = true;
        started_ = now;
        trialsAtStart_ = progress.trials;
        lastRedraw_ = Clock::time_point{};
    }
    if (now - lastRedraw_ < kRedrawInterval) return;
    lastRedraw_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const int64_t rate =
        seconds > 0.05 ? static_cast<int64_t>(static_cast<double>(progress.trials - trialsAtStart_) / seconds) : 0;
    bar_.showMessage(RunningText(progress.trials, rate, progress.bestScore));
}

}  // namespace gui
