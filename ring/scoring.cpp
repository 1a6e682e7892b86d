// The score of a grid: lower is better. Every pair of players costs the fourth power of its
// distance from the expected number of meetings (a flat 100 when it never meets), a game that
// holds a player twice 1000, a player in two rings of one round 500 per pair of appearances,
// and a player in two consecutive rounds the back-to-back penalty per pair of appearances.
#include <algorithm>
#include <cmath>
#include <string>

#include "common/checked.h"
#include "form.h"

namespace ring {

using common::Add;

namespace {

void AppendNumber(std::string& text, int32_t team) {
    text += std::to_string(team);
    text += ", ";
}

}  // namespace

int32_t TMainForm::MeetingCost(int32_t count, double expected) {
    if (expected != costExpected_) {
        meetingCost_.clear();
        costExpected_ = expected;
    }
    if (count < 0) common::ThrowRangeError();
    const auto c = static_cast<std::size_t>(count);
    if (c >= meetingCost_.size()) meetingCost_.resize(c + 1, -1);
    int32_t& cost = meetingCost_[c];
    if (cost < 0) {
        if (count == 0) {
            cost = 100;  // a pair that never meets
        } else {
            const long double distance = static_cast<long double>(count) - expected;
            // Halves go to the even neighbour under the default rounding mode.
            const long double rounded = std::nearbyintl(40.0L * distance * distance * distance * distance);
            if (!(rounded <= 2147483647.0L)) common::ThrowIntegerOverflow();
            cost = static_cast<int32_t>(rounded);
        }
    }
    return cost;
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    CountPlays(grid);

    const int32_t teams = Teams.Value();
    const int32_t gamesPerTeam = GamesPerTeam.Value();
    const int64_t length = grid.Games();

    // Each player meets two opponents in each of its games, spread over the others.
    const double expected = common::FDiv(2.0 * gamesPerTeam, double(teams) - 1.0,
                                         "a single player has no one to meet", "set the number of players to 2 or more and press Setup");

    // The costs of the counts met so far are kept, so a pair costs one lookup.
    TimesPlayedScore = 0;
    MeetingCost(0, expected);
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = Plays.Row(i);
        int64_t row = 0;
        for (int32_t j = i + 1; j < teams; ++j) {
            const auto count = static_cast<std::size_t>(plays[j]);
            const int32_t cost = count < meetingCost_.size() ? meetingCost_[count] : -1;
            row += cost >= 0 ? cost : MeetingCost(plays[j], expected);
        }
        TimesPlayedScore = common::Checked32(row + TimesPlayedScore);
    }

    PlaySelfScore = 0;
    for (int64_t g = 0; g < length; ++g) {
        const int32_t* row = grid.Row(g);
        if (row[0] == row[1] || row[0] == row[2] || row[1] == row[2]) PlaySelfScore = Add(PlaySelfScore, 1000);
    }

    // The rounds are compared only while they lie far enough inside the grid: a round while
    // three games start at or after its first, a pair of rounds while a further two games
    // follow the first game of the second.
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
    for (int64_t s = 0; s < length - 2; s += rings) {
        const int64_t last = std::min(rings - 1, length - 1 - s);
        for (int64_t i = 0; i < last; ++i)
            for (int64_t j = i + 1; j <= last; ++j) compare(s + i, s + j, SameGroupText, 500);
    }

    const int32_t backToBack = BackToBackPenalty.Value();
    BackToBackText.clear();
    for (int64_t s = 0; s < length - rings - 2; s += rings) {
        const int64_t last = std::min(2 * rings - 1, length - 1 - s);
        for (int64_t i = 0; i <= rings - 1; ++i)
            for (int64_t j = rings; j <= last; ++j) compare(s + i, s + j, BackToBackText, backToBack);
    }

    return Add(penalty, Add(Add(TimesPlayedScore, PlaySelfScore), TimeOnSiteScore));
}

}  // namespace ring
