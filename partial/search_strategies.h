// PartialPlanner's searches on threads: each thread scores with its own fast evaluator, over
// the one model of the settings and tables Go worked out, and draws its own moves from a copy
// of the move settings as Go read them, so that no thread touches the form, which the calling
// thread's message pump may change meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/moves.h"
#include "common/random.h"
#include "fast_score.h"
#include "form.h"
#include "score_model.h"
#include "trial_moves.h"

namespace partial {

// The fast evaluator as a lane's evaluator, brought in step with the start grid from the model
// and the full rescore's score of that grid, both worked out on the calling thread. A trial it
// hands to the full rescore (which fills the form's tables) a lane has nothing to score with.
class LaneEvaluation {
public:
    LaneEvaluation(std::shared_ptr<const TScoreModel> model, std::optional<int32_t> startScore)
        : model_(std::move(model)), startScore_(startScore) {}
    void Reset(const TGrid& grid, TGrid& trial) {
        common::CopyGrid(grid, trial);
        // The start's score holds for the start grid only, the one grid a lane resets to.
        fast_.Reset(grid, model_, std::exchange(startScore_, std::nullopt), nullptr);
    }
    bool InStep(const TGrid& grid) const { return fast_.SameShape(grid); }
    void Touch(const TGrid& trial, int64_t game) { fast_.Touch(trial, static_cast<int32_t>(game)); }
    int32_t Score(const TGrid& trial, int32_t cutoff) {
        if (int32_t score = 0; fast_.Score(trial, cutoff, score)) return score;
        throw common::RuntimeError(
            "This grid can only be scored in full, one trial at a time: run the search on one thread.");
    }
    void Accept(const TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid&) { fast_.Reject(trial); }

private:
    std::shared_ptr<const TScoreModel> model_;
    std::optional<int32_t> startScore_;
    TFastScore fast_;
};

class SearchWorker {
public:
    SearchWorker(std::shared_ptr<const TScoreModel> model, std::optional<int32_t> startScore,
                 const MoveSettings& moves, common::Random random)
        : moves_(moves), random_(random), eval_(std::move(model), startScore) {}
    SearchWorker(const SearchWorker&) = delete;
    SearchWorker& operator=(const SearchWorker&) = delete;

    LaneEvaluation& Evaluator() { return eval_; }
    // The burst Go makes, as long as the search's since its last improvement.
    int32_t Moves(TGrid& trial, int64_t sinceBest) {
        const int32_t moves = common::MoveCount(sinceBest);
        for (int32_t i = 0; i < moves; ++i)
            MakeMove(trial, random_, moves_, [&](int64_t game) { eval_.Touch(trial, game); });
        return moves;
    }

private:
    MoveSettings moves_;
    common::Random random_;
    LaneEvaluation eval_;
};

// The worker factory RunSearch takes (common/search_threads.h). The model and the start's
// score are worked out at the first worker, on the calling thread, so that a search that runs
// on that thread alone leaves the form's tables as they were.
class SearchWorkers {
public:
    SearchWorkers(TMainForm& form, const TGrid& start, int what) : form_(form), start_(start) {
        ReadMoveSettings(form, what, moves_);
    }
    SearchWorker operator()(common::Random random) {
        if (!model_) {
            settings_ = form_.ReadScoreSettings();
            try {
                startScore_ = form_.ScoreGridFull(start_, settings_);
            } catch (const common::RuntimeError&) {
                // Every trial would go to the full rescore: the lanes stop at their first.
            }
            model_ = TScoreModel::Of(form_, settings_, start_);
        }
        return SearchWorker(model_, startScore_, moves_, random);
    }
    // The settings the workers score under (once one was made).
    const TScoreSettings& Settings() const { return settings_; }

private:
    TMainForm& form_;
    const TGrid& start_;
    MoveSettings moves_;
    TScoreSettings settings_{};
    std::shared_ptr<const TScoreModel> model_;
    std::optional<int32_t> startScore_;
};

}  // namespace partial
