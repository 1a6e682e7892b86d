#include "form.h"

#include <algorithm>

#include "common/checked.h"

namespace full {

namespace {

// Larger memo fonts than this help nobody read a grid and only strain the text layout.
constexpr int32_t kLargestMemoFont = 999;

}  // namespace

TMainForm::TMainForm(common::Host& host) : SearchForm(host) {
    Register({&Teams, &GamesPerTeam, &TotalGames, &TotalGamesEdit, &RandomizeButton, &SetupButton,
              &GoTeamButton, &GoGameButton, &StopButton, &BreakAfter, &FontSize, &GridMemo});

    GoTeamButton.SetHint("Shuffle teams within games, to reduce overall score.");
    GoGameButton.SetHint("Shuffle whole games, to reduce overall score.");

    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
    TotalGamesEdit.SetVisible(false);
    GoTeamButton.SetEnabled(false);
    GoGameButton.SetEnabled(false);

    Teams.OnChange = [this] { SpinEditChange(); };
    GamesPerTeam.OnChange = [this] { SpinEditChange(); };
    TotalGames.OnDblClick = [this] { TotalGamesDblClick(); };
    FontSize.OnChange = [this] { FontSizeChange(); };
    RandomizeButton.OnClick = [this] { RandomizeButtonClick(); };
    SetupButton.OnClick = [this] { SetupButtonClick(); };
    GoTeamButton.OnClick = [this] { GoTeamButtonClick(); };
    GoGameButton.OnClick = [this] { GoGameButtonClick(); };
    StopButton.OnClick = [this] { StopButtonClick(); };
}

void TMainForm::SpinEditChange() {
    // Every game holds three teams; the last one may hold fewer.
    const int32_t games = common::Div(common::Add(common::Mul(Teams.Value(), GamesPerTeam.Value()), 2), kSlots);
    TotalGamesEdit.SetValue(games);
    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
}

void TMainForm::TotalGamesDblClick() { TotalGamesEdit.SetVisible(true); }

void TMainForm::FontSizeChange() {
    // A size typed below 1 (while typing, before the field is left) leaves the font alone.
    const int32_t size = FontSize.Value();
    if (size >= 1) GridMemo.SetFontSize(std::min(size, kLargestMemoFont));
}


void TMainForm::StopButtonClick() {
    StopFlag = true;
    GoTeamButton.SetEnabled(true);
    GoGameButton.SetEnabled(true);
}

void TMainForm::FormClose() { StopFlag = true; }


}  // namespace full
