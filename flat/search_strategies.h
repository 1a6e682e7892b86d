// EvenPlanner's searches on threads: each thread scores with its own fast evaluator and draws
// its own moves, from a copy of the settings as Go read them, so that no thread touches the
// form, which the calling thread's message pump may change meanwhile.
#pragma once

#include <cstdint>

#include "common/random.h"
#include "fast_score.h"
#include "form.h"
#include "trial_moves.h"

namespace flat {

class SearchWorker {
public:
    SearchWorker(const ScoreSettings& score, const MoveSettings& moves, common::Random random)
        : moves_(moves), random_(random), eval_(score) {}
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    FastScore& Evaluator() { return eval_; }
    // One swap, as Go makes it, drawn from this thread's generator.
    int32_t Moves(common::Grid& trial, int64_t /*sinceBest*/) {
        ApplyTrialMoves(trial, random_, moves_, 1, [&](int64_t game) { eval_.Touch(trial, game); });
        return 1;
    }

private:
    MoveSettings moves_;
    common::Random random_;
    FastScore eval_;
};

// The worker factory RunSearch takes (common/search_threads.h).
struct SearchWorkers {
    ScoreSettings score;
    MoveSettings moves;
    explicit SearchWorkers(const TMainForm& form) : score(form.ScoreSettingsNow()), moves(form.MoveSettingsNow()) {}
    SearchWorker operator()(common::Random random) const { return SearchWorker(score, moves, random); }
};

}  // namespace flat
