// Go game and Go team: the improvement search. Each trial applies a burst of random moves to the
// trial grid and keeps it when it scores no worse; every strictly better grid is reported.
#include "common/busy_cursor.h"
#include "common/moves.h"
#include "common/run_search.h"
#include "common/scoring_choice.h"
#include "common/trial_loop.h"
#include "fast_score.h"
#include "form.h"
#include "search_strategies.h"

namespace full {

namespace {

// The fast evaluator as the search sees it: in step while the fields the score reads are as they
// were and no handler has changed the grid (or the tables) since it was brought in step; a
// change made from the message pump between two trials brings it back in step first.
class FastEvaluation {
public:
    explicit FastEvaluation(const TMainForm& form) : form_(form), score_(form.ScoringSettings()) {}

    void Reset(const TGrid& grid, TGrid& trial) {
        ScoreSettings settings = form_.ScoringSettings();
        if (!(settings == score_.Settings())) score_ = FastScore(std::move(settings));
        revision_ = form_.GridRevision();
        score_.Reset(grid, trial);
    }
    bool InStep(const TGrid&) const {
        const ScoreSettings& s = score_.Settings();
        return revision_ == form_.GridRevision() && s.teams == form_.Teams.Value() &&
               s.perTeam == form_.GamesPerTeam.Value() && s.withBreaks == !form_.BreakAfter.Text().empty();
    }
    void Touch(const TGrid& trial, int64_t game) { score_.Touch(trial, game); }
    int32_t Score(const TGrid& trial, int32_t cutoff) { return score_.Score(trial, cutoff); }
    void Accept(const TGrid& trial, TGrid& grid) { score_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid& grid) { score_.Reject(trial, grid); }
    std::string Difference(const TGrid& trial) const { return score_.Difference(trial); }

private:
    const TMainForm& form_;
    FastScore score_;
    uint64_t revision_ = 0;
};

}  // namespace

void TMainForm::GoTeamButtonClick() { Search(common::TripleMove::kSwapTeams); }

void TMainForm::GoGameButtonClick() { Search(common::TripleMove::kSwapGames); }

void TMainForm::Search(common::TripleMove move) {
    RequireGrid();
    common::BusyCursor busy(host_, busyDepth_);
    GoGameButton.SetEnabled(false);
    GoTeamButton.SetEnabled(false);
    StopFlag = false;
    // A search run from another's message pump changes the grid under it.
    ++gridRevision_;

    // A search started from another's message pump hands the progress back when it ends.
    // It starts before the grid is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    int64_t tries = 0;

    // A trial as good as the grid replaces it silently: the search drifts across equal grids.
    const bool fullTables = scoringMode_ == common::ScoringMode::kFull;
    common::WithEvaluator(
        scoringMode_, [this] { return FastEvaluation(*this); }, [this](const TGrid& grid) { return ScoreGrid(grid); },
        progress_.trials, [&](auto& eval) {
            common::RunSearch(
                common::ForBursts(searchOptions_, common::kBurstMoves), random_, Grid, TrialGrid, eval, {best, tries},
                [&](TGrid& trial, int64_t sinceBest) {
                    const int32_t moves = common::MoveCount(sinceBest);
                    common::ApplyMoves(trial, random_, move, moves, [&](int64_t game) { eval.Touch(trial, game); });
                    return moves;
                },
                [&](int32_t score, int64_t sinceBest, int32_t moves) {
                    // The report reads the tables of the grid it shows: a fast search has not
                    // counted them, so the kept grid is rescored in full once.
                    if (!fullTables || searchOptions_.threads > 1) ScoreGrid(Grid);
                    common::MemoUpdate update(GridMemo);
                    ShowGrid(Grid);
                    ShowScore(score, sinceBest, moves);
                },
                SearchWorkers{ScoringSettings(), move}, StopFlag, progress_, host_);
        });
}

}  // namespace full
