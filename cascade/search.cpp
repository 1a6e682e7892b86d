// Go Team and Go Game: the shuffle search. Each trial copies the grid, makes a burst of random
// moves in the copy and keeps it when it scores no worse; bursts of ten moves follow every
// improvement and shrink to one or two as trials fail.
#include <algorithm>

#include "common/text.h"
#include "form.h"

namespace cascade {

namespace {

void SwapGameRows(TGames& grid, int64_t a, int64_t b) {
    int32_t* rowA = grid.Row(a);
    int32_t* rowB = grid.Row(b);
    std::swap_ranges(rowA, rowA + kSlots, rowB);
}

}  // namespace

void TMainForm::TeamMove(TGames& grid) {
    const int32_t games = grid.Games();
    const int32_t last = games - 1;
    const int32_t a = random_.Below(games);
    const int32_t c = random_.Below(games);
    const int32_t d = random_.Below(kSlots);
    const int32_t e = random_.Below(kSlots);
    grid.SwapCells(a, c, d, e);
    // The mirror image of the swap keeps a point-symmetric grid symmetric. Within the middle
    // game of an odd grid it undoes the swap.
    if (Symmetric.Checked()) grid.SwapCells(last - a, last - c, d, e);
}

void TMainForm::GameMove(TGames& grid) {
    const int32_t games = grid.Games();
    const int32_t last = games - 1;
    const int32_t a = random_.Below(games);
    const int32_t c = random_.Below(games);
    SwapGameRows(grid, a, c);
    // Between a game and its mirror the mirrored exchange undoes the first.
    if (Symmetric.Checked()) SwapGameRows(grid, last - a, last - c);
}

void TMainForm::EvaluateTrial(int64_t shuffled) {
    const int32_t score = ScoreGrid(TrialGrid);
    ++Tries;
    // A tie replaces the grid without a report, so the search drifts across plateaus.
    if (score <= BestScore) {
        common::CopyGrid(TrialGrid, Grid);
        if (score < BestScore) {
            BestScore = score;
            {
                common::MemoUpdate update(GridMemo);
                ShowGrid(Grid);
                ShowScore(score, shuffled);
            }
            GridMemo.Append("");
            Tries = 0;
            if (score == 0) StopFlag = true;
        }
    }
    ++progress_.trials;
    progress_.bestScore = BestScore;
    host_.ProcessMessages();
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
    common::ProgressScope restore(progress_);
    progress_ = {true, 0, BestScore};

    // A failed score ends the run here: the Go buttons, the Stop caption and the busy cursor
    // stay as the run set them until Stop is pressed.
    while (!StopFlag) {
        common::CopyGrid(Grid, TrialGrid);
        const int64_t moves = std::max<int64_t>(10 - Tries, Tries % 2 + 1);
        for (int64_t i = 0; i < moves; ++i) {
            if (wholeGames) GameMove(TrialGrid);
            else TeamMove(TrialGrid);
        }
        EvaluateTrial(moves);
    }
    SetBusy(false);
}

}  // namespace cascade
