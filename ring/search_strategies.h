// CirclePlanner's searches on threads: each thread scores with its own fast evaluator, brought
// in step from a copy of the settings as the search read them, and draws its own moves, so that
// no thread touches the form, which the calling thread's message pump may change meanwhile.
#pragma once

#include <cstdint>

#include "common/errors.h"
#include "common/moves.h"
#include "common/random.h"
#include "fast_score.h"
#include "form.h"

namespace ring {

// The fast evaluator as a lane's evaluator. Where it cannot score (it hands such trials to the
// form's full rescore, which fills the form's tables) a lane has nothing to fall back on.
class LaneEvaluation {
public:
    explicit LaneEvaluation(const ScoreSettings& settings) : settings_(settings) {}
    void Reset(const TGrid& grid, TGrid& trial) { fast_.Reset(settings_, grid, trial); }
    bool InStep(const TGrid& grid) const { return fast_.InStep(grid); }
    void Touch(const TGrid& trial, int64_t game) { fast_.Touch(trial, game); }
    int32_t Score(const TGrid& trial, int32_t /*cutoff*/) {
        if (!fast_.Usable())
            throw common::RuntimeError(
                "This grid can only be scored in full, one trial at a time: run the search on one thread.");
        return fast_.Score(trial);
    }
    void Accept(const TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid&) { fast_.Reject(trial); }

private:
    ScoreSettings settings_;
    TFastScore fast_;
};

class SearchWorker {
public:
    SearchWorker(const ScoreSettings& score, common::TripleMove move, common::Random random)
        : move_(move), random_(random), eval_(score) {}
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    LaneEvaluation& Evaluator() { return eval_; }
    // The burst Go team or Go game makes, as long as the search's since its last improvement.
    int32_t Moves(common::Grid& trial, int64_t sinceBest) {
        const int32_t moves = common::MoveCount(sinceBest);
        common::ApplyMoves(trial, random_, move_, moves, [&](int64_t game) { eval_.Touch(trial, game); });
        return moves;
    }

private:
    common::TripleMove move_;
    common::Random random_;
    LaneEvaluation eval_;
};

// The worker factory RunSearch takes (common/search_threads.h).
struct SearchWorkers {
    ScoreSettings score;
    common::TripleMove move;
    SearchWorkers(const TMainForm& form, common::TripleMove m) : score(form.ScoreSettingsNow()), move(m) {}
    SearchWorker operator()(common::Random random) const { return SearchWorker(score, move, random); }
};

}  // namespace ring
