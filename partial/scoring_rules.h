// The rules of the score, each in one place. The full rescore (scoring.cpp) and the fast
// evaluator (fast_score.cpp) both build the score from these pieces, so the two cannot tell a
// different story: what differs between them is only which teams and games they visit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/checked.h"
#include "form.h"

namespace partial::rules {

inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}

// A night shorter than this many games costs the square of what it lacks.
inline constexpr int32_t kFullNight = 17;
// Every session break inside a day counts as this many games of waiting.
inline constexpr int32_t kSessionBreakGames = 32;

// The nearest integer, halves to even, as the run time rounds; false where rounding fails.
inline bool TryRound(double value, int64_t& rounded) {
    const double r = std::nearbyint(value);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
    rounded = static_cast<int64_t>(r);
    return true;
}
inline bool Fits32(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// ---- Meetings ------------------------------------------------------------------------------

// Every pair of different, non-empty slots j < k of a game: teams row[j] and row[k] meet.
template <class F>
inline void ForEachPairOfSlots(const int32_t* row, int32_t slots, F&& meet) {
    for (int32_t j = 0; j < slots; ++j) {
        if (row[j] == 0) continue;
        for (int32_t k = j + 1; k < slots; ++k)
            if (row[k] != 0) meet(row[j], row[k], j, k);
    }
}

// The meetings counted both ways: team a meets team b, and b meets a (a team placed twice in a
// game meets itself twice).
template <class F>
inline void ForEachMeeting(const int32_t* row, int32_t slots, F&& meet) {
    ForEachPairOfSlots(row, slots, [&](int32_t a, int32_t b, int32_t, int32_t) {
        meet(a, b);
        meet(b, a);
    });
}

// Two teams are expected to meet 2 × GamesPerTeam / (T - 1) times, whatever the game size.
inline double ExpectedMeetings(int32_t gamesPerTeam, int32_t teams) {
    return common::FDiv(2.0 * gamesPerTeam, double(teams) - 1.0, "a single team has no one to meet",
                        "set Teams to 2 or more and press Setup");
}

// A pair that met more than once costs the fourth power of its excess over the expected
// number of meetings (rounded for each pair); once or never costs nothing.
inline double RepeatCost(int32_t times, double expected, int32_t weight) {
    return Fourth(times - expected) * weight;
}

// What one pair adds to the meetings score when it met `times` times (nothing for once or
// never), as the full rescore rounds and narrows it; false where that rounding or narrowing
// fails there.
inline bool TryRepeatTerm(int32_t times, double expected, int32_t weight, int64_t& term) {
    term = 0;
    if (times <= 1) return true;
    return TryRound(RepeatCost(times, expected, weight), term) && Fits32(term);
}

// A team placed twice in one game meets itself; what its `times` such meetings add to the
// play-self score, false where the full rescore's checked product fails.
inline bool TrySelfTerm(int32_t times, int32_t weight, int64_t& term) {
    term = times > 0 ? int64_t{times} * weight : 0;
    return Fits32(term);
}

// ---- Time on site --------------------------------------------------------------------------

// Without sessions the whole tournament is one day: a team's span from its first game to its
// last beyond GamesPerTeam costs the square of the excess, shared out over the games.
inline double SpanCost(int64_t first, int64_t last, int32_t gamesPerTeam, int32_t weight, int32_t games) {
    const double excess = double(std::max<int64_t>(0, (last - first) - gamesPerTeam));
    return weight * (excess * excess) / games;
}

// A team's days, one after the other: the time it spends on site within each day, the night
// before it, days with no game or a single one, and the short waits it spends on site.
//
// `onSite` answers for the team's own games from the first scored game on: First(from, to)
// and Last(from, to) the first and last game in from … to it plays (or -1). `sink` receives every cost in order (Cost), the games a short wait fills in
// (Mark), and what the report lists (ShortNight, LongDay).
// `form` is the form, or a snapshot of what the score reads of it (TScoreModel).
template <class Form, class OnSite, class Sink>
void WalkDays(const Form& form, int32_t team, int32_t scoreFrom, int32_t games, int32_t gamesPerTeam,
              OnSite& onSite, Sink& sink) {
    const std::vector<TSession>& sessions = form.Sessions;
    const int32_t lastSession = static_cast<int32_t>(sessions.size()) - 1;
    auto dayEndSession = [&](int32_t from) {
        for (int32_t i = std::max(from, 0); i <= lastSession; ++i)
            if (sessions[i].EndsDay) return i;
        return lastSession;
    };

    int32_t start = scoreFrom;
    int32_t prevLast = 0;
    int32_t f = 0;
    while (f < lastSession && sessions[f].LastGame < start) ++f;

    while (start < games - 1) {
        const int32_t m = dayEndSession(f);
        // Sessions typed past the last game hold no games.
        const int32_t dayEnd = sessions[m].LastGame;
        const int32_t first = onSite.First(start, std::min(dayEnd, games - 1));
        if (first == -1) {
            sink.Cost(double(form.NoGamesWeight));
        } else {
            if (prevLast > 0 && prevLast < first && first - prevLast < kFullNight) {
                const int32_t lack = kFullNight - (first - prevLast);
                sink.Cost(form.NightLengthWeight * double(lack * lack));
                sink.ShortNight(team, prevLast, first, lack);
            }
            const int32_t last = onSite.Last(start, std::min(dayEnd, games - 1));
            prevLast = last;

            const int32_t length = common::Add(last - first, common::Mul(kSessionBreakGames, m - f));
            const double excess = double(std::max<int64_t>(0, int64_t{length} - 2 * int64_t{gamesPerTeam}));
            const double longDay = excess * excess / games;
            sink.Cost(form.DayLengthWeight * longDay);
            sink.LongDay(team, first, last, length, longDay);

            // Waits of two to eight games between games count as time on site: from a game, the
            // first game played two to eight games later fills the wait before it. Past a longer
            // wait the walk goes on from the next game played (the day's last game is played).
            int32_t cursor = first;
            while (cursor < last) {
                const auto reach = static_cast<int32_t>(std::min<int64_t>(int64_t{cursor} + 8, last));
                const int32_t next = onSite.First(cursor + 2, reach);
                if (next != -1) {
                    for (int32_t g = cursor; g < next; ++g) sink.Mark(g);
                    cursor = next;
                    continue;
                }
                cursor += 8;
                if (cursor < last) cursor = onSite.First(cursor, last);
            }
            if (cursor == last) sink.Cost(double(form.OneGameWeight));
        }

        // The next day starts after this day's last session. A session of no games can end a
        // day before it has begun; looking only past it keeps the walk moving forward.
        int32_t next = m + 1;
        while (next <= lastSession && sessions[next].FirstGame <= dayEnd) ++next;
        f = next;
        start = common::Add(dayEnd, 1);
        // The last session ends the last day. (It ends at the last game, unless the number of
        // games was changed since the sessions were read; then the games after it lie in no day.)
        if (f > lastSession) break;
    }
}

// ---- Difficulty ----------------------------------------------------------------------------

// For every team of a game (once, however many slots it holds): the sum of the team numbers in
// the game's other slots (empty slots add 0). For a team that holds one slot only, that is the
// sum of the whole row less the team.
template <class F>
inline void ForEachOpponentSum(const int32_t* row, int32_t slots, F&& opponents) {
    for (int32_t j = 0; j < slots; ++j) {
        const int32_t team = row[j];
        if (team < 1) continue;
        if (std::find(row, row + j, team) != row + j) continue;  // the game counts once
        int64_t sum = 0;
        for (int32_t k = 0; k < slots; ++k)
            if (row[k] != team) sum = common::Add64(sum, row[k]);
        opponents(team, sum);
    }
}

inline double MiddleTeam(int32_t teams) { return (teams + 1.0) / 2.0; }
inline double MeanOpponent(int64_t sum, int32_t slots) { return double(sum) / slots; }

// A team's mean opponent away from the middle team number costs the fourth power of the gap.
inline double EvenDifficultyCost(double mean, double middle, int32_t weight) {
    return std::fabs(Fourth(mean - middle)) * weight;
}

// Neighbours in rank should stay as far apart as their targets, and a team should not face
// weaker opponents than the team below it.
template <class Add>
inline void CascadeCosts(double difficulty, double target, double nextDifficulty, double nextTarget,
                         int32_t weight, Add&& add) {
    const double here = difficulty - target;
    const double next = nextDifficulty - nextTarget;
    add(Fourth(next - here) * 10 * weight);
    if (difficulty > nextDifficulty) add(100.0 * weight);
    else if (difficulty == nextDifficulty) add(11.0 * weight);
}

// ---- Colours -------------------------------------------------------------------------------

// Every team should play each colour G / T times.
inline double ExpectedPerColour(int32_t games, int32_t teams) { return common::FDiv(games, teams); }
inline double ColourPenalty(int32_t count, double expected) {
    return std::pow(std::fabs(count - expected), 1.42);
}

// One team's colour costs in order: |count - e|^1.42 for each slot, then the perfect-colour
// multiplier taken off when every count is the same.
template <class Count, class Penalty, class Add>
inline void ColourCosts(int32_t perGame, int32_t perfectWeight, Count&& count, Penalty&& penalty, Add&& add) {
    bool allEqual = true;
    const int32_t firstCount = perGame > 0 ? count(0) : 0;
    for (int32_t k = 0; k < perGame; ++k) {
        const int32_t c = count(k);
        add(penalty(c));
        allEqual = allEqual && c == firstCount;
    }
    if (allEqual) add(-double(perfectWeight));
}

// What ColourCosts can add for one team whose counts each lie in 0 … most: the least, the
// most, and the most of the magnitudes of its costs.
struct ColourBounds {
    double least, most, magnitude;
};
template <class Penalty>
inline ColourBounds TeamColourBounds(int32_t perGame, int32_t perfectWeight, int32_t most, Penalty&& penalty) {
    double leastPenalty = penalty(0), mostPenalty = leastPenalty;
    for (int32_t c = 1; c <= most; ++c) {
        leastPenalty = std::min(leastPenalty, penalty(c));
        mostPenalty = std::max(mostPenalty, penalty(c));
    }
    const double perfect = perfectWeight;
    return {perGame * leastPenalty - std::max(perfect, 0.0), perGame * mostPenalty + std::max(-perfect, 0.0),
            perGame * mostPenalty + std::fabs(perfect)};
}

// ---- Back to back --------------------------------------------------------------------------

// Whether game `game` opens a session of its own (so it is never back to back with the game
// before it).
template <class Form>
inline bool OpensSession(const Form& form, int64_t game) {
    return !form.SessionLengthValues.empty() &&
           std::any_of(form.Sessions.begin(), form.Sessions.end(),
                       [game](const TSession& s) { return int64_t{s.FirstGame} == game; });
}

// Every pair of a slot of one game and a slot of the next holding the same team.
template <class F>
inline void ForEachBackToBack(const int32_t* row, const int32_t* next, int32_t slots, F&& found) {
    for (int32_t k = 0; k < slots; ++k) {
        if (row[k] == 0) continue;
        for (int32_t m = 0; m < slots; ++m)
            if (next[m] == row[k]) found(row[k]);
    }
}

// The number of such pairs.
inline int32_t CountBackToBack(const int32_t* row, const int32_t* next, int32_t slots) {
    int32_t count = 0;
    for (int32_t k = 0; k < slots; ++k) {
        const int32_t team = row[k];
        int32_t same = 0;
        for (int32_t m = 0; m < slots; ++m) same += next[m] == team;
        count += team != 0 ? same : 0;
    }
    return count;
}

// ---- Total ---------------------------------------------------------------------------------

// A part of the score, or the score, narrowed to the 32 bits it is kept in: past them the
// range error, told in full.
inline int32_t NarrowScore(int64_t value) {
    if (!Fits32(value))
        common::ThrowScoreTooLarge(common::RangeError().what(),
                                   "lower the multipliers on the Settings page, or plan fewer teams or games");
    return static_cast<int32_t>(value);
}

// The parts of the total in the order they are summed.
struct Parts {
    int64_t colour, backToBack, timesPlayed, playSelf, timeOnSite, teamsOnSite, maxOnSite, difficulty;
};

// The total, summed in 64 bits with every addition checked, then narrowed to 32 bits: the first
// check that fails gives the message.
inline int32_t Total(const Parts& p) {
    int64_t total = p.colour;
    for (int64_t part : {p.backToBack, p.timesPlayed, p.playSelf, p.timeOnSite, p.teamsOnSite, p.maxOnSite,
                         p.difficulty})
        total = common::Add64(total, part);
    return NarrowScore(total);
}
// The same, without raising: false where Total would fail.
inline bool TryTotal(const Parts& p, int32_t& total) {
    int64_t sum = p.colour;
    for (int64_t part : {p.backToBack, p.timesPlayed, p.playSelf, p.timeOnSite, p.teamsOnSite, p.maxOnSite,
                         p.difficulty})
        if (__builtin_add_overflow(sum, part, &sum)) return false;
    if (!Fits32(sum)) return false;
    total = static_cast<int32_t>(sum);
    return true;
}

}  // namespace partial::rules
