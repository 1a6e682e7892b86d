// Go game and Go team: the improvement search. Each trial copies the grid, applies a burst of
// random moves to the copy and keeps it when it scores no worse; every strictly better grid is
// reported.
#include "common/busy_cursor.h"
#include "common/moves.h"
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
    common::ProgressScope restore(progress_);

    int32_t best = ScoreGrid(Grid);
    int64_t tries = 0;
    progress_ = {true, 0, best};

    while (!StopFlag) {
        common::CopyGrid(Grid, TrialGrid);
        const int32_t moves = common::MoveCount(tries);
        common::ApplyMoves(TrialGrid, random_, move, moves);
        const int32_t score = ScoreGrid(TrialGrid);
        ++tries;
        // A trial as good as the grid replaces it silently: the search drifts across equal
        // grids.
        if (score <= best) common::CopyGrid(TrialGrid, Grid);
        if (score < best) {
            best = score;
            {
                common::MemoUpdate update(GridMemo);
                ShowGrid(Grid);
                ShowScore(score, tries, moves);
            }
            tries = 0;
            if (score == 0) StopFlag = true;
        }
        ++progress_.trials;
        progress_.bestScore = best;
        host_.ProcessMessages();
    }
}

}  // namespace full
