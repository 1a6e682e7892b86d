// The session lengths and the multipliers, copied into the form, and the rulers.
#include <string>

#include "common/checked.h"
#include "common/starter_blocks.h"
#include "common/starter_line.h"
#include "common/text.h"
#include "form.h"

namespace partial {

namespace {

// Whether the session typed at `position` (advanced past its number) ends a day: a number
// followed by "," does not, one followed by ";" or by the end of the text does.
bool NextSessionEndsDay(const std::string& typed, std::size_t& position) {
    ++position;
    while (position < typed.size() && typed[position - 1] != ',' && typed[position - 1] != ';')
        ++position;
    if (position > typed.size()) return false;
    return typed[position - 1] != ',';
}

}  // namespace

void TMainForm::ReadSessionsAndWeights() {
    ++scoringRevision_;
    const int32_t games = TotalGamesEdit.Value();
    const std::string& typed = SessionLengths.Text();
    const std::vector<std::string> items = common::SplitCommaText(common::ReplaceAll(typed, ";", ","));

    std::vector<int32_t> lengths;
    lengths.reserve(items.size());
    for (const std::string& item : items) {
        const int32_t length = common::StrToInt(item);
        // A negative length would send the day walk backwards through the games.
        if (length < 0)
            throw common::RuntimeError("A session cannot have fewer than 0 games: " + common::QuotedItem(item));
        lengths.push_back(length);
    }
    SessionLengthValues = std::move(lengths);

    const std::size_t count = SessionLengthValues.size();
    Sessions.resize(count + 1);
    if (count == 0) {
        Sessions[0] = TSession{};
    } else {
        std::size_t position = 0;
        for (std::size_t j = 0; j <= count; ++j) {
            TSession& session = Sessions[j];
            session.FirstGame = j == 0 ? 0 : common::Add(Sessions[j - 1].LastGame, 1);
            if (j < count) {
                session.LastGame = common::Sub(common::Add(session.FirstGame, SessionLengthValues[j]), 1);
                session.EndsDay = NextSessionEndsDay(typed, position);
            } else {
                session.LastGame = common::Sub(games, 1);
                session.EndsDay = true;
            }
        }
    }

    PlaySelfWeight = edtPlaySelf.Value();
    TimesPlayedWeight = edtTimesPlayed.Value();
    DayLengthWeight = edtDayLength.Value();
    NightLengthWeight = edtNightLength.Value();
    NoGamesWeight = edtNoGamesOnADay.Value();
    OneGameWeight = edtOneGameOnADay.Value();
    TeamsOnSiteWeight = edtTeamsOnSite.Value();
    DifficultyWeight = edtDifficulty.Value();
    Difficulty2Weight = edtDifficulty2.Value();
    PerfectColourWeight = edtPerfectColour.Value();
    BackToBackWeight = edtBackToBack.Value();
}

void TMainForm::ApplyRulers(const std::string& text) {
    const int32_t teams = Teams.Value();
    if (text == "x") {
        common::FillConsecutiveTriples(Grid, teams);
        return;
    }
    common::ReadStarterLine(Grid, teams, text);
}

}  // namespace partial
