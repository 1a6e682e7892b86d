// Go game and Go team: the improvement search. Each trial applies a burst of random moves to a
// copy of the grid and keeps it when it scores no worse; every strictly better grid is reported.
#include "common/busy_cursor.h"
#include "common/moves.h"
#include "common/trial_loop.h"
#include "form.h"

namespace full {

void TMainForm::GoTeamButtonClick() { Search(common::TripleMove::kSwapTeams); }

void TMainForm::GoGameButtonClick() { Search(common::TripleMove::kSwapGames); }

void TMainForm::Search(common::TripleMove move) {
    RequireGrid();
    common::BusyCursor busy(host_, busyDepth_);
    GoGameButton.SetEnabled(false);
    GoTeamButton.SetEnabled(false);
    StopFlag = false;

    // A search started from another's message pump hands the progress back when it ends.
    // It starts before the grid is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    int64_t tries = 0;

    // A trial as good as the grid replaces it silently: the search drifts across equal grids.
    common::FullRescore eval([this](const TGrid& grid) { return ScoreGrid(grid); });
    common::NoWorse accept;
    common::RunTrials(
        Grid, TrialGrid, eval, accept, {best, tries},
        [&](TGrid& trial, int64_t sinceBest) {
            const int32_t moves = common::MoveCount(sinceBest);
            common::ApplyMoves(trial, random_, move, moves);
            return moves;
        },
        [&](int32_t score, int64_t sinceBest, int32_t moves) {
            common::MemoUpdate update(GridMemo);
            ShowGrid(Grid);
            ShowScore(score, sinceBest, moves);
        },
        StopFlag, progress_, host_);
}

}  // namespace full
