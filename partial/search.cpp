// Go: the shuffle search. Each trial copies the grid, applies a burst of random swaps to the
// copy and keeps it when it scores no worse; bursts are large right after an improvement and
// shrink to one or two swaps as trials fail.
#include <algorithm>
#include <optional>

#include "common/checked.h"
#include "common/moves.h"
#include "common/text.h"
#include "common/run_search.h"
#include "common/trial_loop.h"
#include "common/busy_cursor.h"
#include "fast_score.h"
#include "form.h"
#include "score_model.h"
#include "search_strategies.h"
#include "trial_moves.h"

namespace partial {

void TMainForm::GoButtonClick() {
    RequireGrid();
    common::BusyCursor busy(host_, busyDepth_);
    PageControl1.SetActivePage(kOutputPage);
    GoButton.SetEnabled(false);
    TidyButton.SetEnabled(false);
    StopFlag = false;
    ReadSessionsAndWeights();

    FlushTrialScore();
    // An inner Go hands the progress back to the one it ran inside. It starts before the grid
    // is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    const int what = RadioWhat.ItemIndex();
    // The settings are read at every trial: a handler run between trials may change them.
    MoveSettings moveSettings;
    const std::function<int32_t(TGrid&, int64_t)> applyMoves = [this, what, &moveSettings](TGrid& trial,
                                                                                          int64_t sinceBest) {
        ReadMoveSettings(*this, what, moveSettings);
        const int32_t moves = common::MoveCount(sinceBest);
        for (int32_t i = 0; i < moves; ++i)
            MakeMove(trial, random_, moveSettings, [&](int64_t game) {
                if (touching_) touching_->Touch(trial, static_cast<int32_t>(game));
            });
        return moves;
    };
    SearchWorkers workers(*this, Grid, what);
    try {
        if (scoringMode_ != common::ScoringMode::kFull) {
            SearchWithEvaluator(best, applyMoves, workers);
        } else {
            common::FullRescore eval([this](const TGrid& grid) { return ScoreGrid(grid); });
            int64_t tries = 0;
            common::RunSearch(
                common::ForBursts(searchOptions_, common::kBurstMoves), random_, Grid, TrialGrid, eval, {best, tries}, applyMoves,
                [this](int32_t score, int64_t sinceBest, int32_t moves) {
                    // On threads the form's tables were last filled for another grid.
                    if (searchOptions_.threads > 1) ScoreGrid(Grid);
                    ReportImprovement(score, sinceBest, moves);
                },
                workers, StopFlag, progress_, host_);
        }
    } catch (const NothingToShuffle&) {
        // The trial never counts and the grid stays as it is; Go can be pressed again once the
        // Shuffle setting allows a move.
        GoButton.SetEnabled(true);
        throw;
    }
    if (PageControl1.ActivePage() == kOutputPage) GridMemo.SetFocus();
}

// The grid that improved the score, its score line, and a blank line after them.
void TMainForm::ReportImprovement(int32_t score, int64_t tries, int32_t moves) {
    {
        common::MemoUpdate update(GridMemo);
        ShowGrid(Grid);
        ShowScore(score, tries, moves);
    }
    GridMemo.Append("");
}

// The fast evaluator as a search's evaluator, and all it has of the form: the moves report the
// games they change to touching_ while it points at it; a reset gives it one snapshot
// of the settings and term tables (TScoreModel) and the full rescore's score of the grid; a
// trial it leaves to the full rescore is rescored here. In check mode every trial is also
// rescored in full and compared. Before a reset the form's tables are brought to the last grid
// scored.
class TMainForm::FastEvaluation {
public:
    FastEvaluation(TMainForm& form, TFastScore& fast) : form_(form), fast_(fast) {}

    void Reset(const TGrid& grid, TGrid& trial) {
        form_.touching_ = nullptr;
        form_.FlushTrialScore();
        common::CopyGrid(grid, trial);
        const TScoreSettings settings = form_.ReadScoreSettings();
        revision_ = form_.scoringRevision_;
        std::optional<int32_t> full;
        try {
            full = form_.ScoreGridFull(grid, settings);
        } catch (const common::RuntimeError&) {
            // Every trial goes to the full rescore, and fails there as it should.
        }
        fast_.Reset(grid, TScoreModel::Of(form_, settings, grid), full, &form_);
    }
    // Whether the settings, the tables and the grid's shape are still those of the last reset.
    bool InStep(const TGrid& grid) {
        form_.touching_ = nullptr;
        return revision_ == form_.scoringRevision_ && fast_.SameShape(grid) &&
               fast_.Settings() == form_.ReadScoreSettings();
    }
    void Touch(TGrid& trial, int64_t game) { fast_.Touch(trial, static_cast<int32_t>(game)); }
    int32_t Score(TGrid& trial, int32_t cutoff) {
        form_.touching_ = nullptr;
        return form_.scoringMode_ == common::ScoringMode::kCheck
                   ? form_.CheckedTrialScore(form_.progress_.trials + 1, cutoff)
                   : form_.FastTrialScore(trial, cutoff);
    }
    void Accept(TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid&) { fast_.Reject(trial); }

private:
    TMainForm& form_;
    TFastScore& fast_;
    uint64_t revision_ = 0;  // the form's scoring revision at the last reset
};

// The trial scored by the evaluator, or by the full rescore where the evaluator leaves it to
// it; the form's tables then show the trial, or are stale until flushed.
int32_t TMainForm::FastTrialScore(const TGrid& trial, int32_t cutoff) {
    if (int32_t score = 0; fast_->Score(trial, cutoff, score)) {
        trialScoreStale_ = true;
        return score;
    }
    trialScoreStale_ = false;
    return ScoreGridFull(trial, fast_->Settings());
}

// The search as above, trial for trial, with the moves applied to the trial grid in place: the
// evaluator follows them, a kept trial copies only the games it changed into the grid, and a
// rejected one has them put back at once. Whatever a handler run from the message pump changes
// (the grid, the tables, a setting the score reads) brings the evaluator back in step before
// the next trial.
void TMainForm::SearchWithEvaluator(int32_t& best, const std::function<int32_t(TGrid&, int64_t)>& applyMoves,
                                    SearchWorkers& workers) {
    if (!fast_) fast_ = std::make_unique<TFastScore>();
    TFastScore& fast = *fast_;
    struct Follow {
        TMainForm& form;
        TFastScore* outer;
        ~Follow() {
            form.touching_ = outer;
            form.FlushTrialScore();
        }
    } follow{*this, touching_};

    FastEvaluation eval(*this, fast);
    int64_t tries = 0;
    common::RunSearch(
        common::ForBursts(searchOptions_, common::kBurstMoves), random_, Grid, TrialGrid, eval, {best, tries},
        [&](TGrid& trial, int64_t sinceBest) {
            touching_ = &fast;
            return applyMoves(trial, sinceBest);
        },
        [&](int32_t score, int64_t sinceBest, int32_t moves) {
            // The report's tables and texts come from the full rescore of the grid kept, under the
            // settings it was scored with (the lanes' when the search runs on threads).
            const TScoreSettings& settings = searchOptions_.threads > 1 ? workers.Settings() : fast.Settings();
            if (const int32_t full = ScoreGridFull(Grid, settings); full != score)
                throw common::RuntimeError(common::Sprintf(
                    "Scoring error: trial %lld scored %d, but its grid rescored in full gives %d. "
                    "Run the search with the full rescore.",
                    static_cast<long long>(progress_.trials + 1), score, full));
            trialScoreStale_ = false;
            ReportImprovement(score, sinceBest, moves);
        },
        workers, StopFlag, progress_, host_);
}

TGrid TMainForm::LastScoredTrial() {
    if (!fast_ || scoringMode_ == common::ScoringMode::kFull) return TrialGrid;
    TGrid last;
    fast_->WithLastScored(TrialGrid, [&](const TGrid& scored) { last = scored; });
    return last;
}

// A trial scored by the evaluator and by the full rescore; a search that finds them differ
// stops with a message that says where. A trial the evaluator put above `cutoff` must score
// above it in full.
int32_t TMainForm::CheckedTrialScore(int64_t trial, int32_t cutoff) {
    TFastScore& fast = *fast_;
    std::string fastError, fullError, difference;
    int32_t fastScore = 0, fullScore = 0;
    try {
        fastScore = FastTrialScore(TrialGrid, cutoff);
    } catch (const common::RuntimeError& e) {
        fastError = e.what();
    }
    try {
        fullScore = ScoreGridFull(TrialGrid, fast.Settings());
        trialScoreStale_ = false;
    } catch (const common::RuntimeError& e) {
        fullError = e.what();
    }
    if (fastError.empty() && fast.Above()) {
        if (!fullError.empty() || fullScore <= cutoff)
            difference = common::Sprintf("the fast evaluator puts it above %d, the full rescore says \"", cutoff) +
                         (fullError.empty() ? std::to_string(fullScore) : fullError) + "\"";
    } else if (fastError != fullError) {
        difference = "the fast evaluator says \"" + (fastError.empty() ? std::to_string(fastScore) : fastError) +
                     "\", the full rescore \"" + (fullError.empty() ? std::to_string(fullScore) : fullError) + "\"";
    } else if (fullError.empty() && fastScore != fullScore) {
        difference = common::Sprintf("the fast evaluator scores %d, the full rescore %d", fastScore, fullScore);
    } else if (fullError.empty()) {
        difference = fast.Difference(*this);
    }
    if (!difference.empty())
        throw common::ScoringCheckFailure(common::Sprintf("Scoring check failed at trial %lld: ", static_cast<long long>(trial)) +
                                   difference + ".");
    if (!fullError.empty()) throw common::RuntimeError(fullError);
    return fullScore;
}

}  // namespace partial
