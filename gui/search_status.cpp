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

QString BestScoreText(int64_t bestScore) {
    if (bestScore == common::SearchProgress::kNoScore) return {};
    return QStringLiteral(", best score %1").arg(bestScore);
}

}  // namespace

SearchStatus::SearchStatus(const common::PlannerForm& form, QLabel& label)
    : form_(form), label_(label), seenStarted_(form.Progress().started) {}

QString SearchStatus::RunningText(int64_t trials, int64_t trialsPerSecond, int64_t bestScore) {
    return QStringLiteral("Searching: %1 trials, %2 trials/s").arg(Grouped(trials), Grouped(trialsPerSecond)) +
           BestScoreText(bestScore);
}

QString SearchStatus::FinishedText(int64_t trials, int64_t bestScore) {
    return QStringLiteral("Search ended after %1 trials").arg(Grouped(trials)) + BestScoreText(bestScore);
}

void SearchStatus::Refresh() {
    const common::SearchProgress& progress = form_.Progress();
    const Clock::time_point now = Clock::now();
    const bool started = progress.started != seenStarted_;
    if (started) {
        seenStarted_ = progress.started;
        if (startListener_) startListener_();
    }
    if (!progress.running) {
        if (wasRunning_ || started) label_.setText(FinishedText(progress.trials, progress.bestScore));
        wasRunning_ = false;
        return;
    }
    // A new search, or one that goes on once a search run inside it has ended, starts the rate
    // afresh and shows at once.
    if (!wasRunning_ || progress.search != seenSearch_) {
        wasRunning_ = true;
        seenSearch_ = progress.search;
        started_ = now;
        trialsAtStart_ = progress.trials;
        firstLine_ = true;
    }
    // A new search's first line waits only for the line before it to have been up a moment:
    // searches pressed one after the other (a script, a held key) would otherwise set the
    // text, lay out the status bar and repaint it at every pump.
    if (now - lastRedraw_ < (firstLine_ ? kFirstLineInterval : kRedrawInterval)) return;
    firstLine_ = false;
    lastRedraw_ = now;
    const double seconds = std::chrono::duration<double>(now - started_).count();
    const int64_t rate =
        seconds > 0.05 ? static_cast<int64_t>(static_cast<double>(progress.trials - trialsAtStart_) / seconds) : 0;
    label_.setText(RunningText(progress.trials, rate, progress.bestScore));
}

}  // namespace gui
