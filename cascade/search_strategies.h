// LadderPlanner's searches on threads: each thread scores with its own fast evaluator, made from
// a copy of the settings as the search read them, and draws its own moves, so that no thread
// touches the form, which the calling thread's message pump may change meanwhile.
#pragma once

#include <cstdint>

#include "common/moves.h"
#include "common/random.h"
#include "fast_score.h"
#include "form.h"
#include "trial_moves.h"

namespace cascade {

// The moves of the first trial after an improvement.
inline constexpr int32_t kBurstMoves = 10;

// The fast evaluator as a lane's evaluator: it reads nothing but its own settings.
class LaneEvaluation {
public:
    explicit LaneEvaluation(const ScoreSettings& settings) : fast_(settings) {}
    void Reset(const TGames& grid, TGames& trial) { fast_.Reset(grid, trial); }
    bool InStep(const TGames& grid) const { return fast_.InStep(grid); }
    void Touch(const TGames& trial, int64_t game) { fast_.Touch(trial, game); }
    int32_t Score(const TGames& trial, int32_t cutoff) { return fast_.Score(trial, cutoff); }
    void Accept(const TGames& trial, TGames& grid) { fast_.Accept(trial, grid); }
    void Reject(TGames& trial, const TGames&) { fast_.Reject(trial); }

private:
    TFastScore fast_;
};

class SearchWorker {
public:
    SearchWorker(const ScoreSettings& score, const MoveSettings& moves, common::Random random)
        : moves_(moves), random_(random), eval_(score) {}
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    LaneEvaluation& Evaluator() { return eval_; }
    // The burst Go Team or Go Game makes, as long as the search's since its last improvement.
    int32_t Moves(common::Grid& trial, int64_t sinceBest) {
        const int32_t moves = common::MoveCount(sinceBest, kBurstMoves);
        ApplyTrialMoves(trial, random_, moves_, moves, [&](int64_t game) { eval_.Touch(trial, game); });
        return moves;
    }

private:
    MoveSettings moves_;
    common::Random random_;
    LaneEvaluation eval_;
};

// The worker factory RunSearch takes (common/search_threads.h).
struct SearchWorkers {
    ScoreSettings score;
    MoveSettings moves;
    SearchWorkers(const TMainForm& form, const MoveSettings& m) : score(form.Settings()), moves(m) {}
    SearchWorker operator()(common::Random random) const { return SearchWorker(score, moves, random); }
};

}  // namespace cascade
