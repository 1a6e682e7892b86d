// The rules of FullPlanner's score, each written once: the full rescore (scoring.cpp) and the
// search's fast evaluator (fast_score.cpp) both take their costs, shares and walks from here.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/checked.h"
#include "common/cost_by_count.h"
#include "common/text.h"

namespace full {

inline constexpr int32_t kScoreSlots = 3;

// A pair that never meets costs this much, whatever the expected number of meetings.
inline constexpr int32_t kNeverMet = 100;
inline constexpr int32_t kPlaySelf = 1000;
inline constexpr int32_t kBackToBack = 250;
// Within a segment between breaks, a team that turns up at all is charged as if it stayed on
// site at least this many games longer than its fair share.
inline constexpr double kLeastSegmentExcess = 10.0;
// A wait of up to this many games between two games is spent on site.
inline constexpr int32_t kLongestLookAhead = 8;

inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}

inline double Cube(double x) { return x * x * x; }

// Every pair should meet about this often; the fourth power of the distance punishes the
// outliers.
inline double ExpectedMeetings(int32_t teams, int32_t perTeam) {
    return common::FDiv(2.0 * perTeam, double(teams) - 1.0, "a single team has no one to meet",
                        "set Teams to 2 or more and press Setup");
}

// The cost of a pair that meets `meetings` times, before it is narrowed to 32 bits.
inline int64_t PairCost64(int32_t meetings, double expected) {
    if (meetings == 0) return kNeverMet;
    return common::RoundHalfEven(40.0 * Fourth(meetings - expected));
}

// Pair costs for small meeting counts, worked out once for the expected meetings they were
// asked for and narrowed to 32 bits as they are read; larger counts are costed afresh each time.
class PairCostCache {
public:
    static constexpr int32_t kCachedMeetings = 64;

    // Keeps the costs while `expected` stays the same.
    void For(double expected) { costs_.For(expected); }
    int32_t Cost(int32_t meetings) const { return common::Narrow32(costs_(meetings)); }

private:
    common::CostByCount<&PairCost64, common::CountFill::kLazily> costs_{kCachedMeetings};
};

// A game holding one team in two or three slots.
inline bool PlaysSelf(const int32_t* row) { return row[0] == row[1] || row[0] == row[2] || row[1] == row[2]; }

// Calls `f(team)` for each back-to-back between a game and the next: a team in both, once per
// matching pair of slots, in the slot order of the first game.
template <class F>
void ForEachBackToBack(const int32_t* row, const int32_t* next, F&& f) {
    for (int32_t i = 0; i < kScoreSlots; ++i)
        for (int32_t j = 0; j < kScoreSlots; ++j)
            if (row[i] == next[j]) f(row[i]);
}

// Their number, counted without a branch (the same pairs of slots as above).
inline int32_t BackToBacks(const int32_t* row, const int32_t* next) {
    int32_t count = 0;
    for (int32_t i = 0; i < kScoreSlots; ++i)
        for (int32_t j = 0; j < kScoreSlots; ++j) count += row[i] == next[j];
    return count;
}

// Without breaks: the span from a team's first game to its last beyond three games per game it
// plays costs the cube of the excess.
inline int64_t SpanCost(int32_t first, int32_t last, int32_t threeP) {
    const int32_t excess = common::Sub(common::Sub(last, first), threeP);
    return common::RoundHalfEven(Cube(double(std::max(excess, 0))));
}

// With breaks: a team's fair time on site in the segment of games prev..end - 1.
inline double SegmentFair(int32_t threeP, int32_t prev, int32_t end, int32_t games) {
    return common::FDiv(double(common::Mul(threeP, common::Sub(end, prev))), double(games) - 1.0);
}

// With breaks: what a team on site from game first to game last of a segment costs.
inline int64_t SegmentCost(int32_t first, int32_t last, double fair) {
    const double excess = double(common::Sub(last, first)) - fair;
    return common::RoundHalfEven(Cube(std::max(excess, kLeastSegmentExcess)));
}

// The ends of the segments: the listed breaks, then the game before the last (the last segment
// stops before the last game).
inline void BreakEnds(const std::vector<std::string>& breakList, int32_t games, std::vector<int32_t>& ends) {
    ends.clear();
    for (const std::string& item : breakList) ends.push_back(common::StrToInt(item));
    ends.push_back(common::Sub(games, 1));
}

// A break before the first game or past the last.
[[noreturn]] void ThrowBreakOutside(int32_t breakAfter, int32_t games);

// The segment prev..to would walk games outside the grid.
inline void CheckSegment(int32_t prev, int32_t end, int32_t games) {
    const int32_t to = common::Sub(end, 1);
    if (prev <= to && (prev < 0 || to >= games)) ThrowBreakOutside(prev < 0 ? prev : end, games);
}

// Whether a team found on site from `first` to `last` in the segment starting at `prev` is
// charged for it: a team seen at no game of the segment but its first is not.
inline bool ChargedInSegment(int32_t first, int32_t last, int32_t prev) { return first != prev || last != prev; }

// The first (last) game from..to at which `onSite(g)` holds; `from` when there is none or the
// range is empty.
template <class OnSiteAt>
int32_t FirstOnSite(const OnSiteAt& onSite, int32_t from, int32_t to) {
    for (int64_t g = from; g <= to; ++g)
        if (onSite(g)) return static_cast<int32_t>(g);
    return from;
}

template <class OnSiteAt>
int32_t LastOnSite(const OnSiteAt& onSite, int32_t from, int32_t to) {
    for (int64_t g = to; g >= from; --g)
        if (onSite(g)) return static_cast<int32_t>(g);
    return from;
}

// A team's waits of up to seven games between two of its games in first..last count as time on
// site: `mark(g)` for each game waited. `onSite(g)` reads where the team plays; it is never
// asked about a game this walk has marked.
template <class OnSiteAt, class Mark>
void FillGaps(const OnSiteAt& onSite, Mark&& mark, int32_t first, int32_t last) {
    // The look-ahead starts two games on, also when the team plays in the next game.
    int64_t cur = first;
    while (cur < last) {
        int64_t next = -1;
        for (int64_t d = 2; d <= kLongestLookAhead && cur + d <= last; ++d)
            if (onSite(cur + d)) {
                next = cur + d;
                break;
            }
        if (next >= 0) {
            for (int64_t g = cur + 1; g < next; ++g) mark(g);
            cur = next;
        } else {
            cur += kLongestLookAhead;
            while (cur < last && !onSite(cur)) ++cur;
        }
    }
}

// Colours: a slot held more often than its share of G / N games costs what it exceeds.
inline int32_t ColourShare(int32_t games, int32_t teams) {
    return common::Narrow32(common::RoundHalfEven(common::FDiv(double(games), double(teams))));
}
inline int32_t ColourExcess(int32_t count, int32_t share) { return std::max(common::Sub(count, share), 0); }

// The seven terms of a score, as the report shows them.
struct ScoreTerms {
    int32_t timesPlayed = 0;
    int32_t playSelf = 0;
    int32_t timeOnSite = 0;
    int32_t teamsOnSite = 0;
    int32_t maxOnSite = 0;
    int32_t colours = 0;
    int32_t backToBack = 0;
};

inline int32_t TimeOnSiteTerm(int64_t onSiteSum) { return common::Checked32(onSiteSum / 25); }
inline int32_t TeamsOnSiteTerm(int32_t onSiteTotal) { return onSiteTotal / 10; }

inline bool Fits32(int64_t v) { return v >= 0 && v <= INT32_MAX; }

// Whether terms as large as these, counted in 64 bits, and every sum of them fit in 32 bits.
inline bool TermsFit(int64_t timesPlayed, int64_t playSelf, int64_t timeOnSite, int64_t onSiteTotal,
                     int64_t maxOnSite, int64_t colours, int64_t backToBack) {
    return Fits32(timesPlayed) && Fits32(playSelf) && Fits32(timeOnSite) && Fits32(onSiteTotal) &&
           Fits32(colours) && Fits32(backToBack) &&
           Fits32(timesPlayed + playSelf + timeOnSite + onSiteTotal / 10 + maxOnSite + colours + backToBack);
}

// The terms of parts counted in 64 bits that TermsFit has let through.
inline ScoreTerms TermsOf(int64_t timesPlayed, int64_t playSelf, int64_t onSiteSum, int64_t onSiteTotal,
                          int32_t maxOnSite, int64_t colours, int64_t backToBack) {
    ScoreTerms terms;
    terms.timesPlayed = int32_t(timesPlayed);
    terms.playSelf = int32_t(playSelf);
    terms.timeOnSite = TimeOnSiteTerm(onSiteSum);
    terms.teamsOnSite = TeamsOnSiteTerm(int32_t(onSiteTotal));
    terms.maxOnSite = maxOnSite;
    terms.colours = int32_t(colours);
    terms.backToBack = int32_t(backToBack);
    return terms;
}

inline int32_t Total(const ScoreTerms& t) {
    int32_t total = common::Add(t.colours, t.backToBack);
    for (int32_t term : {t.timesPlayed, t.playSelf, t.timeOnSite, t.teamsOnSite, t.maxOnSite})
        total = common::Add(total, term);
    return total;
}

}  // namespace full
