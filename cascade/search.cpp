// Go Team and Go Game: the shuffle search. Each trial makes a burst of random moves in the trial
// grid and keeps it when it scores no worse; bursts of ten moves follow every improvement
// and shrink to one or two as trials fail.
#include "common/moves.h"
#include "common/run_search.h"
#include "common/scoring_choice.h"
#include "common/text.h"
#include "common/trial_loop.h"
#include "fast_score.h"
#include "form.h"
#include "search_strategies.h"
#include "trial_moves.h"

namespace cascade {

void TMainForm::TeamMove(TGames& grid) {
    ApplyTrialMoves(grid, random_, {false, Symmetric.Checked()}, 1, [](int64_t) {});
}

void TMainForm::GameMove(TGames& grid) {
    ApplyTrialMoves(grid, random_, {true, Symmetric.Checked()}, 1, [](int64_t) {});
}

void TMainForm::GoTeamButtonClick() {
    RequireGrid();
    SetBusy(true);
    GoGameButton.SetEnabled(false);
    GoTeamButton.SetEnabled(false);
    StopButton.SetCaption("Stop Team");
    StopFlag = false;
    Tries = 0;
    RunSearch(false);
}

void TMainForm::GoGameButtonClick() {
    RequireGrid();
    SetBusy(true);
    GoGameButton.SetEnabled(false);
    GoTeamButton.SetEnabled(false);
    StopButton.SetCaption("Stop Game");
    StopFlag = false;
    Tries = 0;
    // Moving whole games never lowers a score by luck: only grids better than the current one
    // are reported.
    BestScore = ScoreGrid(Grid);
    RunSearch(true);
}

// The fast evaluator as a search's evaluator. It is in step while the settings the score reads
// are those it was made from and no handler has changed the grid since it last caught up; a
// field typed or a Setup pressed between two trials brings it back in step first.
class TMainForm::FastEvaluation {
public:
    explicit FastEvaluation(TMainForm& form) : form_(form), fast_(form.Settings()) {}

    void Reset(const TGames& grid, TGames& trial) {
        if (!form_.SettingsAre(fast_.Settings())) fast_ = TFastScore(form_.Settings());
        revision_ = form_.gridRevision_;
        fast_.Reset(grid, trial);
    }
    // The targets change only where the grid's revision moves (Setup, a plan opened), so
    // between trials only the fields are compared.
    bool InStep(const TGames& grid) const {
        return revision_ == form_.gridRevision_ && form_.FieldsAre(fast_.Settings()) && fast_.InStep(grid);
    }
    void Touch(const TGames& trial, int64_t game) { fast_.Touch(trial, game); }
    int32_t Score(const TGames& trial, int32_t cutoff) { return fast_.Score(trial, cutoff); }
    void Accept(const TGames& trial, TGames& grid) { fast_.Accept(trial, grid); }
    void Reject(TGames& trial, const TGames&) { fast_.Reject(trial); }
    std::string Difference(const TGames& trial) const { return fast_.Difference(trial); }

private:
    TMainForm& form_;
    TFastScore fast_;
    uint64_t revision_ = UINT64_MAX;  // no revision yet
};

void TMainForm::RunSearch(bool wholeGames) {
    // A search started inside another (Setup enables Go while one runs) hands the progress
    // back to the outer one when it ends, and the outer one's evaluator catches up with the
    // grid this one leaves.
    common::ProgressScope progress(progress_, BestScore);
    ++gridRevision_;

    // A tie replaces the grid without a report, so the search drifts across plateaus. A failed
    // score ends the run here: the Go buttons, the Stop caption and the busy cursor stay as the
    // run set them until Stop is pressed.
    const common::ScoringMode mode = scoringMode_;
    common::WithEvaluator(
        mode, [this] { return FastEvaluation(*this); }, [this](const TGames& grid) { return ScoreGrid(grid); },
        progress_.trials, [&](auto& eval) {
            common::RunSearch(
                common::ForBursts(searchOptions_, kBurstMoves), random_, Grid, TrialGrid, eval, {BestScore, Tries},
                [&](TGames& trial, int64_t sinceBest) {
                    const int32_t moves = common::MoveCount(sinceBest, kBurstMoves);
                    ApplyTrialMoves(trial, random_, {wholeGames, Symmetric.Checked()}, moves,
                                    [&](int64_t game) { eval.Touch(trial, game); });
                    return moves;
                },
                [&](int32_t score, int64_t, int32_t moves) {
                    // The report's tables and texts come from the full rescore of the grid
                    // kept; the fast evaluator alone leaves them as they were.
                    if (mode == common::ScoringMode::kFast || searchOptions_.threads > 1) {
                        if (const int32_t full = ScoreGrid(Grid); full != score)
                            throw common::RuntimeError(common::Sprintf(
                                "Scoring error: trial %lld scored %d, but its grid rescored in full gives %d. "
                                "Run the search with the full rescore.",
                                static_cast<long long>(progress_.trials + 1), score, full));
                    }
                    {
                        common::MemoUpdate update(GridMemo);
                        ShowGrid(Grid);
                        ShowScore(score, moves);
                    }
                    GridMemo.Append("");
                },
                SearchWorkers(*this, {wholeGames, Symmetric.Checked()}), StopFlag, progress_, host_);
        });
    SetBusy(false);
}

}  // namespace cascade
