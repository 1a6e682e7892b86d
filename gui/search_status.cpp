#include "search_status.h"

#include <QLocale>
#include <QLabel>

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
        if (wasRunning_) label_.setText(FinishedText(progress.trials, progress.bestScore));
        wasRunning_ = false;
        return;
    }
    // A new search (or a trial count that went back: a search pressed again before the last
    // one's end was seen) starts the rate afresh; a search that starts shows at once.
    if (!wasRunning_ || progress.trials < trialsAtStart_) {
        if (!wasRunning_) lastRedraw_ = Clock::time_point{};
        wasRunning_ = true;
        started_ = now;
        trialsAtStart_ = progress.trials;
    }
    if (now - lastRedraw_ < kRedrawInterval) return;
    lastRedraw_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const int64_t rate =
        seconds > 0.05 ? static_cast<int64_t>(static_cast<double>(progress.trials - trialsAtStart_) / seconds) : 0;
    label_.setText(RunningText(progress.trials, rate, progress.bestScore));
}

}  // namespace gui
