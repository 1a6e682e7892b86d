// Go Team and Go Game: the shuffle search. Each trial makes a burst of random moves in a copy of
// the grid and keeps it when it scores no worse; bursts of ten moves follow every improvement
// and shrink to one or two as trials fail.
#include "common/moves.h"
#include "common/text.h"
#include "common/trial_loop.h"
#include "form.h"

namespace cascade {

namespace {

constexpr int32_t kBurstMoves = 10;  // the moves of the first trial after an improvement

}  // namespace

void TMainForm::TeamMove(TGames& grid) {
    const common::TeamSwap swap = common::DrawTeamSwap(grid.Games(), random_);
    common::Apply(grid, swap);
    // The mirror image of the swap keeps a point-symmetric grid symmetric. Within the middle
    // game of an odd grid it undoes the swap.
    if (Symmetric.Checked()) common::Apply(grid, common::Mirrored(swap, grid.Games()));
}

void TMainForm::GameMove(TGames& grid) {
    const common::GameSwap swap = common::DrawGameSwap(grid.Games(), random_);
    common::Apply(grid, swap);
    // Between a game and its mirror the mirrored exchange undoes the first.
    if (Symmetric.Checked()) common::Apply(grid, common::Mirrored(swap, grid.Games()));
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

void TMainForm::RunSearch(bool wholeGames) {
    // A search started inside another (Setup enables Go while one runs) hands the progress
    // back to the outer one when it ends.
    common::ProgressScope progress(progress_, BestScore);

    // A tie replaces the grid without a report, so the search drifts across plateaus. A failed
    // score ends the run here: the Go buttons, the Stop caption and the busy cursor stay as the
    // run set them until Stop is pressed.
    common::FullRescore eval([this](const TGames& grid) { return ScoreGrid(grid); });
    common::NoWorse accept;
    common::RunTrials(
        Grid, TrialGrid, eval, accept, {BestScore, Tries},
        [&](TGames& trial, int64_t sinceBest) {
            const int32_t moves = common::MoveCount(sinceBest, kBurstMoves);
            for (int32_t i = 0; i < moves; ++i) {
                if (wholeGames) GameMove(trial);
                else TeamMove(trial);
            }
            return moves;
        },
        [&](int32_t score, int64_t, int32_t moves) {
            {
                common::MemoUpdate update(GridMemo);
                ShowGrid(Grid);
                ShowScore(score, moves);
            }
            GridMemo.Append("");
        },
        StopFlag, progress_, host_);
    SetBusy(false);
}

}  // namespace cascade
