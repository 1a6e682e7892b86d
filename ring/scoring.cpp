// The score of a grid: lower is better. Every pair of players costs the fourth power of its
// distance from the expected number of meetings (a flat 100 when it never meets), a game that
// holds a player twice 1000, a player in two rings of one round 500 per pair of appearances,
// and a player in two consecutive rounds the back-to-back penalty per pair of appearances.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/checked.h"
#include "form.h"
#include "scoring_rules.h"

namespace ring {

using common::Add;

namespace {

void AppendNumber(std::string& text, int32_t team) {
    text += std::to_string(team);
    text += ", ";
}

}  // namespace

ScoreSettings TMainForm::ScoreSettingsNow() const {
    return {Teams.Value(), GamesPerTeam.Value(), Rings.Value(), BackToBackPenalty.Value(), Plays.Rows(),
            GamesCount.Size()};
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    CountPlays(grid);

    const int32_t teams = Teams.Value();
    const int64_t length = grid.Games();
    const double expected = rules::ExpectedMeetings(teams, GamesPerTeam.Value());

    TimesPlayedScore = 0;
    meetingCosts_.For(expected);
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = Plays.Row(i);
        int64_t row = 0;
        for (int32_t j = i + 1; j < teams; ++j) row += meetingCosts_.Cost(plays[j]);
        TimesPlayedScore = common::Checked32(row + TimesPlayedScore);
    }

    PlaySelfScore = 0;
    for (int64_t g = 0; g < length; ++g)
        if (rules::HoldsPlayerTwice(grid.Row(g))) PlaySelfScore = Add(PlaySelfScore, rules::kPlaySelfCost);

    const int64_t rings = RingCount();
    int32_t penalty = 0;
    auto compare = [&](int64_t first, int64_t second, std::string& text, int32_t cost) {
        if (first >= length || second >= length) return;
        const int32_t* a = grid.Row(first);
        const int32_t* b = grid.Row(second);
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l)
                if (a[k] == b[l]) {
                    AppendNumber(text, a[k]);
                    penalty = Add(penalty, cost);
                }
    };

    // Only games inside the grid are compared, so the scans stop at its end whatever the
    // ring count.
    SameGroupText.clear();
    for (int64_t s = 0; rules::RoundCompared(s, length); s += rings) {
        const int64_t last = std::min(rings - 1, length - 1 - s);
        for (int64_t i = 0; i < last; ++i)
            for (int64_t j = i + 1; j <= last; ++j) compare(s + i, s + j, SameGroupText, rules::kSameRoundCost);
    }

    const int32_t backToBack = BackToBackPenalty.Value();
    BackToBackText.clear();
    for (int64_t s = 0; rules::NextRoundCompared(s, length, rings); s += rings) {
        const int64_t last = std::min(2 * rings - 1, length - 1 - s);
        for (int64_t i = 0; i <= rings - 1; ++i)
            for (int64_t j = rings; j <= last; ++j) compare(s + i, s + j, BackToBackText, backToBack);
    }

    return rules::Total(penalty, TimesPlayedScore, PlaySelfScore, TimeOnSiteScore);
}

}  // namespace ring
