// Go game and Go team: each trial applies a burst of random moves to a copy of the grid and
// keeps it when it scores no worse; bursts are large right after an improvement and shrink
// to one or two moves as trials fail. Go game exchanges whole games (who meets whom stays), Go
// team exchanges single players between games.
#include "common/busy_cursor.h"
#include "common/grid.h"
#include "common/moves.h"
#include "common/trial_loop.h"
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
    // It starts before the grid is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    int64_t tries = 0;
    // Equal scores drift, silently; nothing improves on a score of 0.
    common::FullRescore eval([this](const TGrid& grid) { return ScoreGrid(grid); });
    common::NoWorse accept;
    common::RunTrials(
        Grid, TrialGrid, eval, accept, {best, tries},
        [&](TGrid& trial, int64_t sinceBest) {
            const int32_t shuffled = common::MoveCount(sinceBest);
            common::ApplyMoves(trial, random_, move, shuffled);
            return shuffled;
        },
        [&](int32_t score, int64_t sinceBest, int32_t shuffled) {
            {
                common::MemoUpdate update(GridMemo);
                ShowGrid(Grid);
                ShowImprovement(score, sinceBest, shuffled);
            }
            GridMemo.Append("");
        },
        StopFlag, progress_, host_);
}

}  // namespace ring
