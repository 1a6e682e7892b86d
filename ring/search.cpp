// Go game and Go team: each trial copies the grid, applies a burst of random moves to the copy
// and keeps it when it scores no worse; bursts are large right after an improvement and shrink
// to one or two moves as trials fail. Go game exchanges whole games (who meets whom stays), Go
// team exchanges single players between games.
#include "common/busy_cursor.h"
#include "common/grid.h"
#include "common/moves.h"
#include "form.h"

namespace ring {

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
    common::ProgressScope restore(progress_);

    int32_t best = ScoreGrid(Grid);
    int64_t tries = 0;
    progress_ = {true, 0, best};
    while (!StopFlag) {
        common::CopyGrid(Grid, TrialGrid);
        const int32_t shuffled = common::MoveCount(tries);
        common::ApplyMoves(TrialGrid, random_, move, shuffled);
        EvaluateTrial(shuffled, tries, best);
    }
}

void TMainForm::EvaluateTrial(int32_t shuffled, int64_t& tries, int32_t& best) {
    const int32_t score = ScoreGrid(TrialGrid);
    ++tries;
    if (score <= best) common::CopyGrid(TrialGrid, Grid);  // equal scores drift, silently
    if (score < best) {
        best = score;
        {
            common::MemoUpdate update(GridMemo);
            ShowGrid(Grid);
            ShowImprovement(score, tries, shuffled);
        }
        GridMemo.Append("");
        tries = 0;
        if (score == 0) StopFlag = true;  // nothing improves on a score of 0
    }
    ++progress_.trials;
    progress_.bestScore = best;
    host_.ProcessMessages();
}

}  // namespace ring
