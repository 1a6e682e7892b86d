#include "form.h"

#include <algorithm>

#include "common/checked.h"
#include "common/memory.h"
#include "fast_score.h"

namespace partial {

using common::Add;
using common::Div;
using common::Mul;
using common::Sub;

TMainForm::TMainForm(common::Host& host) : PlannerForm(host) {
    Register({&Teams, &GamesPerTeam, &TeamsPerGame, &TotalGames, &TotalGamesEdit, &SessionLengths,
              &ScoreFrom, &FontSize, &Shuffle, &ShuffleSpin, &RadioWhat, &Symmetric,
              &ShowLongAndShort, &RandomizeButton, &SetupButton, &CascadeButton, &GoButton,
              &StopButton, &TidyButton, &PageControl1, &edtPlaySelf, &edtTimesPlayed,
              &edtDayLength, &edtNightLength, &edtNoGamesOnADay, &edtOneGameOnADay,
              &edtTeamsOnSite, &edtDifficulty, &edtDifficulty2, &edtPerfectColour,
              &edtBackToBack, &edtRulers, &ReadButton, &RemoveTabsButton, &RemoveSpacesButton,
              &ClearPasteReadButton, &InputMemo, &GridMemo});

    SessionLengths.SetHint(
        "Session lengths, in number of games. Separate sessions within a day with a comma. "
        "Separate sessions between days with a semicolon.");
    Symmetric.SetHint(
        "This box is only worth checking if your starting setup is symmetric. If that's true, we "
        "will do symmetric swaps, so that the final grid remains symmetric.");
    CascadeButton.SetHint("Set up Cascade");
    GoButton.SetHint("Shuffle according to specified rule");
    TidyButton.SetHint("Tidy up so the the first game contains the first teams, etc.");

    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
    TotalGamesEdit.SetVisible(false);
    GoButton.SetEnabled(false);
    TidyButton.SetEnabled(false);

    Teams.OnChange = [this] { SpinEditChange(); };
    GamesPerTeam.OnChange = [this] { SpinEditChange(); };
    TeamsPerGame.OnChange = [this] { SpinEditChange(); };
    TotalGames.OnDblClick = [this] { TotalGamesDblClick(); };
    FontSize.OnChange = [this] { FontSizeChange(); };
    ShuffleSpin.OnChange = [this] { ShuffleSpinChange(); };
    RandomizeButton.OnClick = [this] { RandomizeButtonClick(); };
    SetupButton.OnClick = [this] { SetupButtonClick(); };
    CascadeButton.OnClick = [this] { CascadeButtonClick(); };
    GoButton.OnClick = [this] { GoButtonClick(); };
    StopButton.OnClick = [this] { StopButtonClick(); };
    TidyButton.OnClick = [this] { TidyButtonClick(); };
    ReadButton.OnClick = [this] { ReadButtonClick(); };
    RemoveTabsButton.OnClick = [this] { RemoveTabsButtonClick(); };
    RemoveSpacesButton.OnClick = [this] { RemoveSpacesButtonClick(); };
    ClearPasteReadButton.OnClick = [this] { ClearPasteReadButtonClick(); };
}

TMainForm::~TMainForm() = default;

void TMainForm::SpinEditChange() {
    // The number of games, rounded up so that every team gets its games.
    const int32_t perGame = TeamsPerGame.Value();
    const int32_t games =
        Div(Sub(Add(Mul(Teams.Value(), GamesPerTeam.Value()), perGame), 1), perGame);
    TotalGamesEdit.SetValue(games);
    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
}

void TMainForm::TotalGamesDblClick() { TotalGamesEdit.SetVisible(true); }

void TMainForm::FontSizeChange() {
    const int size = std::max(FontSize.Value(), 8);
    for (common::Memo* memo : {&GridMemo, &InputMemo}) memo->SetFontSize(size);
    for (common::Control* field :
         std::initializer_list<common::Control*>{
             &edtRulers, &SessionLengths, &Teams, &GamesPerTeam, &TeamsPerGame, &TotalGamesEdit,
             &ScoreFrom, &FontSize, &ShuffleSpin, &edtPlaySelf, &edtTimesPlayed, &edtDayLength,
             &edtNightLength, &edtNoGamesOnADay, &edtOneGameOnADay, &edtTeamsOnSite,
             &edtDifficulty, &edtDifficulty2, &edtPerfectColour, &edtBackToBack})
        field->SetFontSize(std::min(size, 13));
    for (common::Button* button :
         {&RandomizeButton, &SetupButton, &CascadeButton, &GoButton, &StopButton, &TidyButton,
          &ReadButton, &RemoveTabsButton, &RemoveSpacesButton, &ClearPasteReadButton})
        button->SetFontSize(std::min(size, 19));
}

void TMainForm::ShuffleSpinChange() {
    const std::string n = std::to_string(ShuffleSpin.Value());
    Shuffle.SetItem(1, "top " + n + " teams");
    Shuffle.SetItem(2, "bottom " + n + " teams");
    Shuffle.SetItem(3, "first " + n + " games");
    Shuffle.SetItem(4, "last " + n + " games");
    Shuffle.SetItem(5, "middle " + n + " games");
}

void TMainForm::RandomizeButtonClick() { random_.Randomize(); }

void TMainForm::StopButtonClick() {
    StopFlag = true;
    GoButton.SetEnabled(true);
    TidyButton.SetEnabled(edtDifficulty2.Value() == 0);
}

void TMainForm::FormClose() { StopFlag = true; }

int32_t TMainForm::SizeArrays() {
    FlushTrialScore();
    ++scoringRevision_;
    const int32_t teams = Teams.Value();
    const int32_t slots = TeamsPerGame.Value();
    const int32_t games = TotalGamesEdit.Value();

    // Refuse, before touching any table, a size the machine cannot hold: the two grids, the
    // tables and one report of the grid.
    uint64_t bytes = 0;
    common::AddTableBytes(bytes, int64_t{games} * 2, uint64_t(std::max(slots, 0)) * 4);
    common::AddTableBytes(bytes, teams, uint64_t(std::max(slots, 0)) * 4 + 2 * 8 + 4 * 8);
    common::AddTableBytes(bytes, teams, uint64_t(std::max(teams, 0)) * 4);
    common::AddTableBytes(bytes, games, uint64_t(std::max(teams, 0)));
    common::AddTableBytes(bytes, teams, uint64_t(std::max(teams, 0)) + uint64_t(std::max(games, 0)) + 40);

    Grid.Resize(games, slots);
    ColourCounts.resize(static_cast<std::size_t>(slots));
    for (auto& counts : ColourCounts) counts.Resize(teams);
    Difficulties.Resize(teams);
    TargetDifficulties.Resize(teams);
    ReadSessionsAndWeights();
    Plays.Resize(teams, teams);
    OnSite.Resize(games, teams);
    GoButton.SetEnabled(true);
    TidyButton.SetEnabled(false);
    PageControl1.SetActivePage(kOutputPage);
    return games;
}

void TMainForm::RequireGrid() const {
    if (Grid.Games() == 0)
        throw common::RuntimeError("There is no grid yet. Press Setup, Read or Cascade first.");
}

}  // namespace partial
