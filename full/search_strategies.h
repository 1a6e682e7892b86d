// FullPlanner's searches on threads: each thread scores with its own fast evaluator, made from
// a copy of the settings as the search read them, and draws the shared swaps itself.
#pragma once

#include "common/triple_move_worker.h"
#include "fast_score.h"

namespace full {

using SearchWorkers = common::TripleMoveWorkers<FastScore, ScoreSettings>;

}  // namespace full
