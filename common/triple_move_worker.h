// The worker of a threaded search over three-team games whose moves are the shared swaps
// (common/moves.h): its own generator, its own evaluator made from a copy of the settings, and
// the bursts of MoveCount, so that no thread touches the form.
#pragma once

#include <cstdint>

#include "moves.h"
#include "random.h"

namespace common {

template <class Eval>
class TripleMoveWorker {
public:
    template <class Settings>
    TripleMoveWorker(const Settings& settings, TripleMove move, Random random)
        : move_(move), random_(random), eval_(settings) {}
    TripleMoveWorker(const TripleMoveWorker&) = delete;
    TripleMoveWorker& operator=(const TripleMoveWorker&) = delete;

    Eval& Evaluator() { return eval_; }
    // The burst a search makes, as long as its trials since the last improvement.
    int32_t Moves(Grid& trial, int64_t sinceBest) {
        const int32_t moves = MoveCount(sinceBest);
        ApplyMoves(trial, random_, move_, moves, [&](int64_t game) { eval_.Touch(trial, game); });
        return moves;
    }

private:
    TripleMove move_;
    Random random_;
    Eval eval_;
};

// The worker factory RunSearch takes (search_threads.h), holding the settings as the search read them.
template <class Eval, class Settings>
struct TripleMoveWorkers {
    Settings settings;
    TripleMove move;
    TripleMoveWorker<Eval> operator()(Random random) const {
        return TripleMoveWorker<Eval>(settings, move, random);
    }
};

}  // namespace common
