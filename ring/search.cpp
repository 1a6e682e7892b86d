// Go game and Go team: each trial applies a burst of random moves to the trial grid and keeps
// it when it scores no worse; bursts are large right after an improvement and shrink to one or
// two moves as trials fail. Go game exchanges whole games (who meets whom stays), Go team
// exchanges single players between games.
#include <string>

#include "common/busy_cursor.h"
#include "common/grid.h"
#include "common/moves.h"
#include "common/run_search.h"
#include "common/scoring_choice.h"
#include "common/text.h"
#include "common/trial_loop.h"
#include "fast_score.h"
#include "form.h"
#include "search_strategies.h"

namespace ring {

// The fast evaluator as a search's evaluator. It is in step while the settings the score reads
// and the grid's revision are those of its last Reset, so whatever a handler run from the
// message pump changes brings it back in step before the next trial. A trial it cannot score
// (settings or a grid the full rescore refuses) goes to the full rescore.
class TMainForm::FastEvaluation {
public:
    explicit FastEvaluation(TMainForm& form) : form_(form) {}

    void Reset(const TGrid& grid, TGrid& trial) {
        revision_ = form_.gridRevision_;
        fast_.Reset(form_.ScoreSettingsNow(), grid, trial);
    }
    bool InStep(const TGrid& grid) const {
        return form_.gridRevision_ == revision_ && fast_.InStep(grid) && form_.ScoreSettingsNow() == fast_.Settings();
    }
    void Touch(const TGrid& trial, int64_t game) { fast_.Touch(trial, game); }
    // Its scores are exact, whatever the cutoff.
    int32_t Score(const TGrid& trial, int32_t /*cutoff*/) {
        return fast_.Usable() ? fast_.Score(trial) : form_.ScoreGrid(trial);
    }
    void Accept(const TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid&) { fast_.Reject(trial); }
    std::string Difference(const TGrid& trial) const { return fast_.Difference(trial); }

private:
    TMainForm& form_;
    uint64_t revision_ = UINT64_MAX;  // no revision yet
    TFastScore fast_;
};

void TMainForm::GoGameButtonClick() { Search(common::TripleMove::kSwapGames); }

void TMainForm::GoTeamButtonClick() { Search(common::TripleMove::kSwapTeams); }

void TMainForm::Search(common::TripleMove move) {
    RequireGrid();
    common::BusyCursor busy(host_, busyDepth_);
    GoGameButton.SetEnabled(false);
    GoTeamButton.SetEnabled(false);
    TidyUpButton.SetEnabled(false);
    StopFlag = false;

    // A search started inside another (a Go button enabled by Stop or Setup and pressed during
    // the outer run's pump) hands the status bar's progress back when it ends.
    // It starts before the grid is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    // The grid this search leaves is news to a search it ran inside.
    struct Revision {
        uint64_t& revision;
        ~Revision() { ++revision; }
    } revision{gridRevision_};
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    int64_t tries = 0;
    const common::ScoringMode mode = scoringMode_;
    const auto full = [this](const TGrid& grid) { return ScoreGrid(grid); };
    common::WithEvaluator(
        mode, [this] { return FastEvaluation(*this); }, full, progress_.trials, [&](auto& eval) {
            // Equal scores drift, silently; nothing improves on a score of 0.
            common::RunSearch(
                common::ForBursts(searchOptions_, common::kBurstMoves), random_, Grid, TrialGrid, eval, {best, tries},
                [&](TGrid& trial, int64_t sinceBest) {
                    const int32_t shuffled = common::MoveCount(sinceBest);
                    common::ApplyMoves(trial, random_, move, shuffled,
                                       [&](int64_t game) { eval.Touch(trial, game); });
                    return shuffled;
                },
                [&](int32_t score, int64_t sinceBest, int32_t shuffled) {
                    // The report's counts and lists are those of the last grid rescored in full,
                    // which only the fast evaluator leaves behind the grid kept.
                    if (mode == common::ScoringMode::kFast || searchOptions_.threads > 1) {
                        if (const int32_t rescored = ScoreGrid(Grid); rescored != score)
                            throw common::RuntimeError(common::Sprintf(
                                "Scoring error: trial %lld scored %d, but its grid rescored in full gives %d. "
                                "Run the search with the full rescore.",
                                static_cast<long long>(progress_.trials + 1), score, rescored));
                    }
                    {
                        common::MemoUpdate update(GridMemo);
                        ShowGrid(Grid);
                        ShowImprovement(score, sinceBest, shuffled);
                    }
                    GridMemo.Append("");
                },
                SearchWorkers{ScoreSettingsNow(), move}, StopFlag, progress_, host_);
        });
}

}  // namespace ring
