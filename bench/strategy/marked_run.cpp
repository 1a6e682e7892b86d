#include "marked_run.h"

namespace bench::strategy {

namespace {

// A long run reports thousands of new bests; the search only ever appends to its output, so
// the oldest lines go once there are this many.
constexpr std::size_t kMemoLines = 20000;

}  // namespace

void MarkHost::ProcessMessages() {
    const int64_t rounds = ++run_.rounds;
    const int64_t score = form_->Progress().bestScore;
    for (std::size_t i = 0; i < marks_->trials.size(); ++i)
        if (rounds == marks_->trials[i]) run_.atTrials[i] = score;
    const bool atBest = score <= goal_.best;
    const bool due = pacer_.Due();
    if (!due && !atBest && rounds != budget_) return;
    const Clock::time_point now = due ? pacer_.Now() : Clock::now();
    Record(score, std::chrono::duration<double>(now - start_).count());

    common::Memo& memo = form_->OutputMemo();
    if (memo.Count() > kMemoLines) memo.RemoveFirstLines(memo.Count() - kMemoLines / 2);
}

void MarkHost::Record(int64_t score, double seconds) {
    for (std::size_t i = 0; i < marks_->seconds.size(); ++i)
        if (seconds <= marks_->seconds[i]) run_.atTimes[i] = score;
    if (goal_.target >= 0 && score <= goal_.target && run_.toTarget < 0) run_.toTarget = seconds;
    if (score <= goal_.best && run_.toBest < 0) run_.toBest = seconds;
    if (seconds >= marks_->Limit() || (budget_ > 0 && run_.rounds >= budget_) || score <= goal_.best)
        stop_->Click();
}

Run MarkHost::Measure(common::PlannerForm& form, common::Button& go, common::Button& stop, const RunRequest& request) {
    form_ = &form;
    stop_ = &stop;
    marks_ = &request.marks;
    goal_ = request.goal;
    budget_ = request.options.trialBudget;
    run_ = {};
    run_.atTrials.assign(request.marks.trials.size(), -1);
    run_.atTimes.assign(request.marks.seconds.size(), -1);
    start_ = Clock::now();
    pacer_.Restart();
    common::Dispatch(*this, [&go] { go.Click(); });
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    run_.message = LastMessage();
    run_.seconds = seconds;

    // A search that ended before a mark at the best score (or at 0, where it stops by itself)
    // holds that score there. A search that failed, or ran out of its trial budget, did not
    // reach a later mark, though every clock read before a time mark wrote its score there.
    const int64_t final = form.Progress().bestScore;
    const bool atBest = run_.message.empty() && (run_.toBest >= 0 || final <= goal_.best);
    for (auto& score : run_.atTrials)
        if (score < 0 && atBest) score = final;
    for (std::size_t i = 0; i < run_.atTimes.size(); ++i)
        if (atBest) {
            if (run_.atTimes[i] < 0) run_.atTimes[i] = final;
        } else if (seconds < marks_->seconds[i]) {
            run_.atTimes[i] = -1;
        }
    return run_;
}

}  // namespace bench::strategy
