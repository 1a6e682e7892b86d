#include "form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/checked.h"
#include "common/text.h"

namespace ring {

using common::Add;
using common::Div;
using common::Mul;

namespace {

// A real number in general format with 7 significant digits: fixed-point while it has at most
// 7 digits before the point and is not tiny, otherwise scientific with an exponent of at
// least three digits ("7.158279E+008"); trailing zeros and a bare point are dropped.
std::string GeneralFormat(double value, char separator) {
    if (value == 0.0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6e", value);
    const std::string scientific = buffer;
    const std::size_t e = scientific.find('e');
    const int exponent = std::stoi(scientific.substr(e + 1));
    auto trim = [](std::string text) {
        if (text.find('.') != std::string::npos) {
            while (text.back() == '0') text.pop_back();
            if (text.back() == '.') text.pop_back();
        }
        return text;
    };
    std::string text;
    if (exponent < 7 && std::fabs(value) >= 0.00001) {
        std::snprintf(buffer, sizeof buffer, "%.*f", 6 - exponent, value);
        text = trim(buffer);
    } else {
        text = trim(scientific.substr(0, e));
        std::snprintf(buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += buffer;
    }
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace

TMainForm::TMainForm(common::Host& host) : SearchForm(host) {
    Register({&Teams, &GamesPerTeam, &Rings, &TotalGamesEdit, &RandomizeButton, &SetupButton,
              &GoTeamButton, &GoGameButton, &StopButton, &FontSize, &GridMemo, &TidyUpButton,
              &BackToBackPenalty, &TotalGames});

    GoTeamButton.SetHint("Shuffle teams within games, to reduce overall score.");
    GoGameButton.SetHint("Shuffle whole games, to reduce overall score.");

    TotalGames.SetCaption("16");
    TotalGamesEdit.SetVisible(false);
    GoTeamButton.SetEnabled(false);
    GoGameButton.SetEnabled(false);
    TidyUpButton.SetEnabled(false);

    Teams.OnChange = [this] { SpinEditChange(); };
    GamesPerTeam.OnChange = [this] { SpinEditChange(); };
    Rings.OnChange = [this] { SpinEditChange(); };
    TotalGames.OnDblClick = [this] { TotalGamesDblClick(); };
    FontSize.OnChange = [this] { FontSizeChange(); };
    RandomizeButton.OnClick = [this] { RandomizeButtonClick(); };
    SetupButton.OnClick = [this] { SetupButtonClick(); };
    GoTeamButton.OnClick = [this] { GoTeamButtonClick(); };
    GoGameButton.OnClick = [this] { GoGameButtonClick(); };
    StopButton.OnClick = [this] { StopButtonClick(); };
    TidyUpButton.OnClick = [this] { TidyUpButtonClick(); };
}

void TMainForm::SpinEditChange() {
    const int32_t teams = Teams.Value();
    const int32_t games = GamesPerTeam.Value();
    const int32_t rings = Rings.Value();
    // A ring count of 0 exists only while the field is being typed in; the totals wait for a
    // count they can divide by.
    if (rings == 0) return;
    // The number of rounds, that is, the games in each ring.
    const int32_t slots = Mul(teams, games);
    TotalGamesEdit.SetValue(Div(Add(Div(slots, rings), 2), 3));
    TotalGames.SetCaption(GeneralFormat(double(slots) / rings / 3, host_.DecimalSeparator()));
}

void TMainForm::TotalGamesDblClick() { TotalGamesEdit.SetVisible(true); }

void TMainForm::FontSizeChange() {
    const int size = std::max(FontSize.Value(), 5);
    GridMemo.SetFontSize(size);
    for (common::SpinEdit* field : {&Teams, &GamesPerTeam, &Rings, &TotalGamesEdit, &FontSize, &BackToBackPenalty})
        field->SetFontSize(std::min(size, 13));
    for (common::Button* button :
         {&RandomizeButton, &SetupButton, &GoTeamButton, &GoGameButton, &StopButton, &TidyUpButton})
        button->SetFontSize(std::min(std::max(size, 8), 19));
}


void TMainForm::StopButtonClick() {
    StopFlag = true;
    GoGameButton.SetEnabled(true);
    GoTeamButton.SetEnabled(true);
    TidyUpButton.SetEnabled(true);
}

void TMainForm::FormClose() { StopFlag = true; }


int32_t TMainForm::RingCount() const {
    const int32_t rings = Rings.Value();
    if (rings < 1) throw common::RuntimeError("The number of rings must be at least 1, not " + std::to_string(rings) + ".");
    return rings;
}

void TMainForm::CountPlays(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    // The tables keep the size of the last Setup: more players typed since cannot be counted,
    // and fewer would leave the others' games unscored.
    if (teams != Plays.Rows() || teams != GamesCount.Size())
        common::ThrowCountChangedSinceSetup("players", teams, Plays.Rows());
    Plays.Fill(0);
    GamesCount.Fill(0);
    if (grid.Slots() != 3 && grid.Games() > 0) common::ThrowRangeError();
    const auto counted = static_cast<int32_t>(Plays.Rows());
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Every player is checked once here, so the pairs below index safely; a player outside
        // the tables (player 0 from a starter digit outside the alphabet, or a player past the
        // last from a round count typed far above the sizes') is a range error.
        for (int32_t k = 0; k < 3; ++k)
            if (row[k] < 1 || row[k] > counted)
                common::ThrowRangeError("game " + std::to_string(int64_t{g} + 1) + " of " + std::to_string(grid.Games()) +
                                            (row[k] < 1 ? std::string(" holds no player")
                                                        : " holds player " + std::to_string(row[k]) +
                                                              ", but the players are numbered 1 to " +
                                                              std::to_string(counted)),
                                        "type a smaller round count, or a starter line of players 1 to " +
                                            std::to_string(counted));
        const int32_t a = row[0] - 1, b = row[1] - 1, c = row[2] - 1;
        int32_t* playsA = Plays.Row(a);
        int32_t* playsB = Plays.Row(b);
        int32_t* playsC = Plays.Row(c);
        ++playsA[b], ++playsA[c];
        ++playsB[a], ++playsB[c];
        ++playsC[a], ++playsC[b];
        ++GamesCount[a], ++GamesCount[b], ++GamesCount[c];
    }
}

}  // namespace ring
