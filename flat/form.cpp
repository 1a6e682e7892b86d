/*
 * Binds the form's controls to their handlers and keeps the two derived labels, games per round
 * and total games, in step with the sizes as they are typed. Stop and closing the window only
 * raise StopFlag. GameCount gives a grid's number of games, rounded up.
 */
#include "form.h"

#include <algorithm>
#include <string>

#include "common/checked.h"
#include "common/memory.h"
#include "common/text.h"

namespace flat {

TMainForm::TMainForm(common::Host& host) : SearchForm(host) {
    Register({&Teams, &GamesPerTeam, &TeamsPerGame, &GamesPerRound, &TotalGames, &BackToBackPenalty,
              &GoButton, &StopButton, &ShowButton, &GridMemo});

    Teams.OnChange = [this] { SpinEditChange(); };
    GamesPerTeam.OnChange = [this] { SpinEditChange(); };
    TeamsPerGame.OnChange = [this] { SpinEditChange(); };
    GoButton.OnClick = [this] { GoButtonClick(); };
    StopButton.OnClick = [this] { StopButtonClick(); };
    ShowButton.OnClick = [this] { ShowButtonClick(); };
    // Run once here so that the labels show the figures for the default sizes before any edit.
    SpinEditChange();
}

void TMainForm::SpinEditChange() {
    const int32_t teams = Teams.Value();
    const int32_t perGame = TeamsPerGame.Value();
    // While Teams per game holds 0 (typed, not yet brought into range) neither figure exists.
    if (perGame == 0) {
        GamesPerRound.SetCaption("-");
        TotalGames.SetCaption("-");
        return;
    }
    // In 64 bits, so that no typed value overflows on the way.
    GamesPerRound.SetCaption(std::to_string(int64_t{teams} / perGame));
    const double total = double(teams) / double(perGame) * double(GamesPerTeam.Value());
    TotalGames.SetCaption(common::FormatReal(total, 0, 2, host_.DecimalSeparator()));
}

void TMainForm::StopButtonClick() { StopFlag = true; }

void TMainForm::FormClose() { StopFlag = true; }

int64_t TMainForm::GameCount(int32_t teams, int32_t gamesPerTeam, int32_t perGame) {
    if (perGame == 0) common::ThrowDivisionByZero();
    if (teams < 1 || gamesPerTeam < 1 || perGame < 1) common::ThrowRangeError();
    const int64_t places = int64_t{teams} * gamesPerTeam;  // below 2^62
    // Rounded up: 45 teams × 2 games give 90 places, and (90 + 7) / 8 gives 12 games.
    return (places + perGame - 1) / perGame;
}

}  // namespace flat
