// CirclePlanner's searches on threads: each thread scores with its own fast evaluator, brought
// in step from a copy of the settings as the search read them, and draws its own moves, so that
// no thread touches the form, which the calling thread's message pump may change meanwhile.
#pragma once

#include <cstdint>

#include "common/errors.h"
#include "common/triple_move_worker.h"
#include "fast_score.h"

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

using SearchWorkers = common::TripleMoveWorkers<LaneEvaluation, ScoreSettings>;

}  // namespace ring
