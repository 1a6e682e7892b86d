/*
 * Builds the main form and answers its controls: the constructor hands every control to Register,
 * sets hints and the first button states, and binds each control's event to a member. The spin
 * edits' handler works out the number of games, and the font, shuffle and stop handlers keep the
 * other controls in step. SetupNeeds prices every table and report line before anything is sized.
 * SizeArrays runs that check first, so a refused size leaves all tables as they were, and only
 * then resizes them.
 */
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

TMainForm::TMainForm(common::Host& host) : SearchForm(host) {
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

    // The caption shows the edit's value, and the edit itself stays hidden until the caption is
    // double-clicked.
    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
    TotalGamesEdit.SetVisible(false);
    // Go stays off until SizeArrays sizes the tables and turns it on.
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
    // Adding perGame - 1 before the division makes it round up: 10 teams with 3 games each and 4
    // per game give 30 + 3 = 33 places, and 33 / 4 = 8 games. The checked arithmetic may raise on
    // overflow before the zero test below is reached.
    const int32_t places = Sub(Add(Mul(Teams.Value(), GamesPerTeam.Value()), perGame), 1);
    if (perGame == 0)
        common::ThrowExplained(common::kDivisionByZero, "Teams per game is 0, so the number of games cannot be counted",
                               "type 2 or more teams per game");
    // Division rounds toward zero, which together with the padding above gives the ceiling, since
    // places is never below 0 here.
    const int32_t games = Div(places, perGame);
    TotalGamesEdit.SetValue(games);
    TotalGames.SetCaption(std::to_string(TotalGamesEdit.Value()));
}

void TMainForm::TotalGamesDblClick() { TotalGamesEdit.SetVisible(true); }

void TMainForm::FontSizeChange() {
    // The memos take any size from 8 up, while fields are capped at 13 and buttons at 19; a size
    // of 24 gives memos 24, fields 13 and buttons 19.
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
    // Only items 1 to 5 carry the count; item 0 keeps its text.
    const std::string n = std::to_string(ShuffleSpin.Value());
    Shuffle.SetItem(1, "top " + n + " teams");
    Shuffle.SetItem(2, "bottom " + n + " teams");
    Shuffle.SetItem(3, "first " + n + " games");
    Shuffle.SetItem(4, "last " + n + " games");
    Shuffle.SetItem(5, "middle " + n + " games");
}


void TMainForm::StopButtonClick() {
    StopFlag = true;
    GoButton.SetEnabled(true);
    // Tidy comes back only when the second difficulty weight is 0.
    TidyButton.SetEnabled(edtDifficulty2.Value() == 0);
}

// Closing the form raises the same flag as Stop, so a running search sees it.
void TMainForm::FormClose() { StopFlag = true; }

common::MemoryEstimate TMainForm::SetupNeeds() const {
    // Every table Setup sizes and the report it writes first, as the memo (and a window) will
    // hold it.
    // A size below 0 is a range error here, before any table changes.
    const int64_t t = Teams.Value(), g = TotalGamesEdit.Value(), k = TeamsPerGame.Value();
    // The sessions are priced as at most one per character of the session text and never more than
    // there are games; a negative game count clamps to 0.
    const int64_t sessions = std::clamp<int64_t>(static_cast<int64_t>(SessionLengths.Text().size()), 0, std::max<int64_t>(g, 0));
    // Each cell is as wide as the team count's digits, at least 2, plus one separator; 120 teams
    // give 4 characters.
    const int64_t cell = std::max<int64_t>(2, static_cast<int64_t>(std::to_string(t).size())) + 1;
    common::MemoryEstimate need;
    need.Add(g, k, 2 * sizeof(int32_t));               // the grid and the trial grid
    need.Add(k, t, sizeof(int32_t));                   // colour counts
    need.Add(t, t, sizeof(int32_t));                   // who plays who
    need.Add(g, t, sizeof(uint8_t));                   // on site
    need.Add(t, 2 * sizeof(double) + 64);              // difficulties, targets, the scoring's per-team tables
    need.Add(g, 16);                                   // the scoring's per-game tables
    need.Add(sessions, sizeof(TSession) + sizeof(int32_t));
    need.AddMemoLines(1, g * (k * cell + 2));          // the grid on one line
    need.AddMemoLines(1, 2 * g + k + 40);              // the header
    need.AddMemoLines(t, g + sessions + k + t + 40);   // a row per team
    return need;
}

bool TMainForm::LongSetup() const {
    try {
        // This only decides whether the setup counts as long; it does not check that the sizes
        // fit.
        return SetupNeeds().Bytes() > kLongSetupBytes;
    } catch (const common::RuntimeError&) {
        return false;  // refused at once by SizeArrays
    }
}

int32_t TMainForm::SizeArrays() {
    // The pending trial score is flushed while the tables still have the sizes it was scored
    // under.
    FlushTrialScore();
    // The revision is raised before any table changes, even when the check below refuses the size.
    ++scoringRevision_;
    const int32_t teams = Teams.Value();
    const int32_t slots = TeamsPerGame.Value();
    const int32_t games = TotalGamesEdit.Value();

    // Refuse, before touching any table, a size the machine cannot hold.
    SetupNeeds().Check();

    // The resizes come in this order only after the estimate has passed. Colour counts get one
    // table per slot, each with an entry per team, and Plays is teams by teams.
    Grid.Resize(games, slots);
    ColourCounts.resize(static_cast<std::size_t>(slots));
    for (auto& counts : ColourCounts) counts.Resize(teams);
    Difficulties.Resize(teams);
    TargetDifficulties.Resize(teams);
    ReadSessionsAndWeights();
    Plays.Resize(teams, teams);
    OnSite.Resize(games, teams);
    // After a resize Go can start a search, but Tidy waits until a search stops.
    GoButton.SetEnabled(true);
    TidyButton.SetEnabled(false);
    PageControl1.SetActivePage(kOutputPage);
    return games;
}

void TMainForm::RequireGrid() const {
    // A grid with no games counts as no grid at all, so every caller gets the same message.
    if (Grid.Games() == 0)
        throw common::RuntimeError("There is no grid yet. Press Setup, Read or Cascade first.");
}

}  // namespace partial
