// FullPlanner's searches on threads: each thread scores with its own fast evaluator, made from
// a copy of the settings as the search read them, and draws its own moves, so that no thread
// touches the form, which the calling thread's message pump may change meanwhile.
#pragma once

#include <cstdint>

#include "common/moves.h"
#include "common/random.h"
#include "fast_score.h"
#include "form.h"

namespace full {

class SearchWorker {
public:
    SearchWorker(const ScoreSettings& score, common::TripleMove move, common::Random random)
        : move_(move), random_(random), eval_(score) {}
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    FastScore& Evaluator() { return eval_; }
    // The burst Go team or Go game makes, as long as the search's since its last improvement.
    int32_t Moves(common::Grid& trial, int64_t sinceBest) {
        const int32_t moves = common::MoveCount(sinceBest);
        common::ApplyMoves(trial, random_, move_, moves, [&](int64_t game) { eval_.Touch(trial, game); });
        return moves;
    }

private:
    common::TripleMove move_;
    common::Random random_;
    FastScore eval_;
};

// The worker factory RunSearch takes (common/search_threads.h).
struct SearchWorkers {
    ScoreSettings score;
    common::TripleMove move;
    SearchWorkers(const TMainForm& form, common::TripleMove m) : score(form.ScoringSettings()), move(m) {}
    SearchWorker operator()(common::Random random) const { return SearchWorker(score, move, random); }
};

}  // namespace full
