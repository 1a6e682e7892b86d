// The score of a grid: a sum of penalties, lower is better. Scoring leaves in the form
// everything the report shows about the grid it scored.
#include <algorithm>
#include <climits>
#include <cstring>

#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace full {

using common::Add;
using common::Mul;
using common::Narrow32;
using common::RoundHalfEven;
using common::Sub;

namespace {

inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}

inline double Cube(double x) { return x * x * x; }

// A pair that never meets costs this much, whatever the expected number of meetings.
constexpr int32_t kNeverMet = 100;
constexpr int32_t kPlaySelf = 1000;
constexpr int32_t kBackToBack = 250;
// Within a segment between breaks, a team that turns up at all is charged as if it stayed on
// site at least this many games longer than its fair share.
constexpr double kLeastSegmentExcess = 10.0;
// A wait of up to this many games between two games is spent on site.
constexpr int32_t kLongestLookAhead = 8;

// Pairs meeting this many times or more are costed afresh each time.
constexpr int32_t kCachedMeetings = 64;
constexpr int64_t kUnknownCost = INT64_MIN;

// A break before the first game or past the last.
[[noreturn]] void ThrowBreakOutside(int32_t breakAfter, int32_t games) {
    common::ThrowRangeError("the break " + std::to_string(breakAfter) +
                                (breakAfter < 0 ? " lies before the first game"
                                                : " lies past the last game (" + std::to_string(games) + ")"),
                            "type breaks from 0 to " + std::to_string(games));
}

}  // namespace

int32_t TMainForm::PairCost(int32_t meetings, double expected) {
    if (meetings == 0) return kNeverMet;
    if (meetings < 0 || meetings >= kCachedMeetings)
        return Narrow32(RoundHalfEven(40.0 * Fourth(meetings - expected)));
    if (expected != pairExpected_ || pairCost_.empty()) {
        pairExpected_ = expected;
        pairCost_.assign(kCachedMeetings, kUnknownCost);
    }
    int64_t& cost = pairCost_[static_cast<std::size_t>(meetings)];
    if (cost == kUnknownCost) cost = RoundHalfEven(40.0 * Fourth(meetings - expected));
    return Narrow32(cost);
}

int32_t TMainForm::FirstOnSite(int32_t t, int32_t from, int32_t to) const {
    for (int64_t g = from; g <= to; ++g)
        if (OnSite(g, t - int64_t{1})) return static_cast<int32_t>(g);
    return from;
}

int32_t TMainForm::LastOnSite(int32_t t, int32_t from, int32_t to) const {
    for (int64_t g = to; g >= from; --g)
        if (OnSite(g, t - int64_t{1})) return static_cast<int32_t>(g);
    return from;
}

void TMainForm::FillGaps(int32_t t, int32_t first, int32_t last) {
    // The look-ahead starts two games on, also when the team plays in the next game.
    const int64_t column = t - int64_t{1};
    int64_t cur = first;
    while (cur < last) {
        int64_t next = -1;
        for (int64_t d = 2; d <= kLongestLookAhead && cur + d <= last; ++d)
            if (OnSite(cur + d, column)) {
                next = cur + d;
                break;
            }
        if (next >= 0) {
            for (int64_t g = cur + 1; g < next; ++g) OnSite(g, column) = 1;
            cur = next;
        } else {
            cur += kLongestLookAhead;
            while (cur < last && !OnSite(cur, column)) ++cur;
        }
    }
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    CountPlays(grid);

    const int32_t teams = Teams.Value();
    const int32_t perTeam = GamesPerTeam.Value();
    const int32_t games = grid.Games();

    // Meetings: every pair should meet about avg times; the fourth power of the distance
    // punishes the outliers.
    const double avg = common::FDiv(2.0 * perTeam, double(teams) - 1.0, "a single team has no one to meet",
                                    "set Teams to 2 or more and press Setup");
    int32_t timesPlayed = 0;
    const int64_t tableTeams = Plays.Rows();
    for (int64_t i = 0; i < tableTeams; ++i) {
        const int32_t* plays = Plays.Row(i);
        for (int64_t j = i + 1; j < tableTeams; ++j) timesPlayed = Add(timesPlayed, PairCost(plays[j], avg));
    }
    TimesPlayedScore = timesPlayed;

    int32_t playSelf = 0;
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        if (row[0] == row[1] || row[0] == row[2] || row[1] == row[2]) playSelf = Add(playSelf, kPlaySelf);
    }
    PlaySelfScore = playSelf;

    // On site: the teams of every game, and each team's first and last game.
    const std::size_t teamCount = static_cast<std::size_t>(std::max(teams, 0));
    firstGame_.assign(teamCount, -1);
    lastGame_.assign(teamCount, 0);
    teamsOnSite_.assign(static_cast<std::size_t>(games), 0);
    // More teams typed since Setup than the table has room for.
    if (games > 0 && OnSite.Columns() < teams) common::ThrowRangeError();
    for (int32_t g = 0; g < games; ++g) {
        uint8_t* onSite = OnSite.Row(g);
        std::memset(onSite, 0, static_cast<std::size_t>(OnSite.Columns()));
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s) {
            const int32_t team = row[s];
            if (team > teams || onSite[team - 1]) continue;
            onSite[team - 1] = 1;
            ++teamsOnSite_[static_cast<std::size_t>(g)];
            if (firstGame_[team - 1] < 0) firstGame_[team - 1] = g;
            lastGame_[team - 1] = g;
        }
    }

    // Time on site: without breaks, the span from a team's first game to its last beyond
    // three games per game it plays costs the cube of the excess; with breaks, each segment
    // between two breaks is charged on its own and short waits count as time on site.
    const bool withBreaks = !BreakAfter.Text().empty();
    if (withBreaks && teams >= 1) {
        breakEnds_.clear();
        for (const std::string& item : BreakList) breakEnds_.push_back(common::StrToInt(item));
        // The last segment stops before the last game.
        breakEnds_.push_back(Sub(games, 1));
    }
    int64_t onSiteSum = 0;
    const int32_t threeP = Mul(3, perTeam);
    for (int32_t t = 1; t <= teams; ++t) {
        if (withBreaks) {
            int32_t prev = 0;
            for (const int32_t end : breakEnds_) {
                const int32_t to = Sub(end, 1);
                // The walks below would read a game outside the grid.
                if (prev <= to && (prev < 0 || to >= games)) ThrowBreakOutside(prev < 0 ? prev : end, games);
                const int32_t first = FirstOnSite(t, prev, to);
                const int32_t last = LastOnSite(t, prev, to);
                if (first != prev || last != prev) {
                    const double fair = common::FDiv(double(Mul(threeP, Sub(end, prev))), double(games) - 1.0);
                    const double excess = double(Sub(last, first)) - fair;
                    onSiteSum = common::Add64(onSiteSum, RoundHalfEven(Cube(std::max(excess, kLeastSegmentExcess))));
                    FillGaps(t, first, last);
                }
                prev = end;
            }
        } else {
            // The first and last games on site in the whole grid (0 for a team without games).
            const int32_t first = std::max(firstGame_[t - 1], 0);
            const int32_t last = lastGame_[t - 1];
            const int32_t excess = Sub(Sub(last, first), threeP);
            onSiteSum = common::Add64(onSiteSum, RoundHalfEven(Cube(double(std::max(excess, 0)))));
        }
    }
    TimeOnSiteScore = common::Checked32(onSiteSum / 25);

    // Teams on site per game, waits included.
    int32_t onSiteTotal = 0;
    int32_t maxOnSite = 0;
    for (int32_t g = 0; g < games; ++g) {
        int32_t count = teamsOnSite_[static_cast<std::size_t>(g)];
        if (withBreaks) {
            const uint8_t* onSite = OnSite.Row(g);
            count = 0;
            for (int32_t t = 0; t < teams; ++t) count += onSite[t];
        }
        onSiteTotal = Add(onSiteTotal, count);
        maxOnSite = std::max(maxOnSite, count);
    }
    TeamsOnSiteScore = onSiteTotal / 10;
    MaxOnSite = maxOnSite;

    // Colours: a slot held more often than its share of G / N games costs what it exceeds.
    const int32_t share = Narrow32(RoundHalfEven(common::FDiv(double(games), double(teams))));
    int32_t colours = 0;
    for (int32_t t = 0; t < teams; ++t)
        for (const TColourCount* counts : {&RedCount, &BlueCount, &YellowCount})
            colours = Add(colours, std::max(Sub((*counts)[t], share), 0));

    // Back-to-backs: a team in two consecutive games, once per matching pair of slots.
    BackToBackText.clear();
    int32_t backToBack = 0;
    for (int32_t g = 0; g + 1 < games; ++g) {
        const int32_t* row = grid.Row(g);
        const int32_t* next = grid.Row(g + 1);
        for (int32_t i = 0; i < kSlots; ++i)
            for (int32_t j = 0; j < kSlots; ++j)
                if (row[i] == next[j]) {
                    BackToBackText += std::to_string(row[i]);
                    BackToBackText += ", ";
                    backToBack = Add(backToBack, kBackToBack);
                }
    }

    int32_t total = Add(colours, backToBack);
    for (int32_t term : {TimesPlayedScore, PlaySelfScore, TimeOnSiteScore, TeamsOnSiteScore, MaxOnSite})
        total = Add(total, term);
    return total;
}

}  // namespace full
