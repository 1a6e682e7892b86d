#include "form.h"

#include "common/errors.h"

namespace cascade {

TMainForm::TMainForm(common::Host& host) : SearchForm(host) {
    Register({&Teams, &GamesPerTeam, &TotalGames, &RandomizeButton, &SetupButton, &GoTeamButton,
              &GoGameButton, &StopButton, &Symmetric, &PageControl1, &GridMemo, &DifficultyType,
              &DifficultiesMemo});

    SetupButton.SetHint("Lay out the starting grid and the target difficulties");
    GoTeamButton.SetHint("Shuffle teams within games");
    GoGameButton.SetHint("Shuffle whole games");
    GoTeamButton.SetEnabled(false);
    GoGameButton.SetEnabled(false);
    Symmetric.SetChecked(true);
    GridMemo.SetFontSize(8);

    Teams.OnChange = [this] { SpinEditChange(); };
    GamesPerTeam.OnChange = [this] { SpinEditChange(); };
    RandomizeButton.OnClick = [this] { RandomizeButtonClick(); };
    SetupButton.OnClick = [this] { SetupButtonClick(); };
    GoTeamButton.OnClick = [this] { GoTeamButtonClick(); };
    GoGameButton.OnClick = [this] { GoGameButtonClick(); };
    StopButton.OnClick = [this] { StopButtonClick(); };

    SpinEditChange();
}

void TMainForm::SpinEditChange() {
    // Three teams to a game: the games the teams' games fill, the last one perhaps short.
    // Counted in 64 bits, so any two values the fields hold give their number.
    const int64_t games = (int64_t{Teams.Value()} * GamesPerTeam.Value() + 2) / 3;
    TotalGames.SetCaption(std::to_string(games));
}


void TMainForm::StopButtonClick() {
    StopFlag = true;
    GridMemo.Append(StopButton.Caption());
    StopButton.SetCaption("Stop");
    GoGameButton.SetEnabled(true);
    GoTeamButton.SetEnabled(true);
    SetBusy(false);
}

void TMainForm::FormClose() { StopFlag = true; }

void TMainForm::SetBusy(bool busy) {
    // The cursor is either busy or not: a search nested in another, or Stop during one, only
    // ever switches it, so the host sees one raise for one lowering.
    if (busy == busy_) return;
    busy_ = busy;
    host_.SetBusyCursor(busy);
}


}  // namespace cascade
