// The score of a grid: a weighted sum of penalties, lower is better and 0 is perfect. Scoring
// leaves in the form everything the report shows about the grid it scored.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace partial {

using common::Add;
using common::Mul;
using common::Narrow32;
using common::RoundHalfEven;

namespace {

inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}

// A night shorter than this many games costs the square of what it lacks.
constexpr int32_t kFullNight = 17;
// Every session break inside a day counts as this many games of waiting.
constexpr int32_t kSessionBreakGames = 32;

}  // namespace

void TMainForm::CountPlays(const TGrid& grid) {
    const int32_t perGame = TeamsPerGame.Value();
    Plays.Fill(0);
    for (auto& counts : ColourCounts) counts.Fill(0);
    const int32_t slots = grid.Slots();
    if (perGame > slots && grid.Games() > 0) common::ThrowRangeError();  // a slot the grid lacks
    if (perGame > static_cast<int32_t>(ColourCounts.size())) common::ThrowRangeError();
    const int64_t teams = Plays.Rows();
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Every team number is checked once here; the pairs below then index safely.
        for (int32_t j = 0; j < slots; ++j)
            if (row[j] < 0 || row[j] > teams) common::ThrowRangeError();
        for (int32_t j = 0; j < slots; ++j) {
            if (row[j] == 0) continue;
            int32_t* plays = Plays.Row(row[j] - 1);
            for (int32_t k = 0; k < slots; ++k) {
                if (k == j || row[k] == 0) continue;
                plays[row[k] - 1] = Add(plays[row[k] - 1], 1);
            }
        }
        for (int32_t j = 0; j < perGame; ++j) {
            if (row[j] == 0) continue;
            int32_t& count = ColourCounts[static_cast<std::size_t>(j)][row[j] - int64_t{1}];
            count = Add(count, 1);
        }
    }
}

double TMainForm::ColourPenalty(int32_t count, double expected) {
    // The counts are small integers, so their penalties are worked out once per expected value.
    if (expected != colourExpected_) {
        colourExpected_ = expected;
        colourPenalty_.clear();
    }
    if (count < 0 || count >= 4096) return std::pow(std::fabs(count - expected), 1.42);
    while (colourPenalty_.size() <= static_cast<std::size_t>(count))
        colourPenalty_.push_back(std::pow(std::fabs(double(colourPenalty_.size()) - expected), 1.42));
    return colourPenalty_[static_cast<std::size_t>(count)];
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    CountPlays(grid);

    const int32_t games = grid.Games();
    const int32_t slots = grid.Slots();
    const int32_t perGame = TeamsPerGame.Value();
    const int32_t teams = Teams.Value();
    const int32_t gamesPerTeam = GamesPerTeam.Value();
    const int32_t scoreFrom = common::Sub(ScoreFrom.Value(), 1);
    const bool show = ShowLongAndShort.Checked();

    // Meetings: a pair that met more than once costs the fourth power of its excess over the
    // expected number of meetings.
    const double expected = common::FDiv(2.0 * gamesPerTeam, double(teams) - 1.0);
    TimesPlayedScore = 0;
    PlaySelfScore = 0;
    // More teams typed since the arrays were sized lie outside the table; the rows below are
    // read without a check per entry.
    if (Plays.Columns() < teams) common::ThrowRangeError();
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = Plays.Row(i);
        for (int32_t j = i + 1; j < teams; ++j)
            if (plays[j] > 1)
                TimesPlayedScore = Add(TimesPlayedScore,
                                       Narrow32(RoundHalfEven(Fourth(plays[j] - expected) * TimesPlayedWeight)));
        if (plays[i] > 0) PlaySelfScore = Add(PlaySelfScore, Mul(plays[i], PlaySelfWeight));
    }

    // On site: the teams of every scored game; games before the first scored keep their flags.
    if (scoreFrom < 0) common::ThrowRangeError();
    firstGame_.assign(static_cast<std::size_t>(std::max(teams, 0)), -1);
    lastGame_.assign(static_cast<std::size_t>(std::max(teams, 0)), -1);
    onSiteCount_.assign(static_cast<std::size_t>(std::max(games, 0)), 0);
    for (int32_t g = scoreFrom; g < games; ++g) {
        uint8_t* onSite = OnSite.Row(g);
        if (OnSite.Columns() < teams) common::ThrowRangeError();
        std::memset(onSite, 0, static_cast<std::size_t>(teams));
        const int32_t* row = grid.Row(g);
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t team = row[j];
            if (team < 1 || team > teams || onSite[team - 1]) continue;
            onSite[team - 1] = 1;
            ++onSiteCount_[static_cast<std::size_t>(g)];
            if (firstGame_[team - 1] < 0) firstGame_[team - 1] = g;
            lastGame_[team - 1] = g;
        }
    }

    ShortestNight = 2147483647;
    LongestDay = 0;
    ShortNightsText.clear();
    LongDaysText.clear();
    double onSiteCost = 0.0;
    for (int32_t team = 1; team <= teams; ++team) {
        if (SessionLengthValues.empty()) {
            // One span from the team's first game to its last.
            const int64_t first = firstGame_[team - 1];
            const int64_t last = lastGame_[team - 1];
            const double excess = double(std::max<int64_t>(0, (last - first) - gamesPerTeam));
            onSiteCost += DayLengthWeight * (excess * excess) / games;
        } else {
            WalkDays(team, scoreFrom, games, gamesPerTeam, show, onSiteCost);
            if (!LongDaysText.empty() && LongDaysText.back() != '\n') LongDaysText += "\r\n";
        }
    }
    TimeOnSiteScore = Narrow32(RoundHalfEven(onSiteCost));

    // Teams on site, after the short waits between games were filled in.
    int32_t onSiteTotal = 0;
    MaxOnSite = 0;
    for (int32_t g = scoreFrom; g < games; ++g) {
        const int32_t count = onSiteCount_[static_cast<std::size_t>(g)];
        onSiteTotal = Add(onSiteTotal, count);
        MaxOnSite = std::max(MaxOnSite, count);
    }
    TeamsOnSiteScore = Mul(onSiteTotal, TeamsOnSiteWeight) / 10;

    // Equal difficulty: every team's mean opponent number against the middle team number, over
    // all games.
    opponentSum_.assign(static_cast<std::size_t>(std::max(teams, 0)), 0);
    opponentSlots_.assign(static_cast<std::size_t>(std::max(teams, 0)), 0);
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t team = row[j];
            if (team < 1) continue;
            if (std::find(row, row + j, team) != row + j) continue;  // the game counts once
            int64_t sum = 0;
            for (int32_t k = 0; k < slots; ++k)
                if (row[k] != team) sum += row[k];
            const std::size_t t = common::Index(team - int64_t{1}, opponentSum_.size());
            opponentSum_[t] += sum;
            opponentSlots_[t] = Add(opponentSlots_[t], perGame - 1);
        }
    }
    const double middle = (teams + 1.0) / 2.0;
    double difficultyCost = 0.0;
    for (int32_t t = 0; t < teams; ++t) {
        if (opponentSlots_[t] == 0) {
            Difficulties[t] = -1.0;
        } else {
            const double mean = double(opponentSum_[t]) / opponentSlots_[t];
            Difficulties[t] = mean;
            difficultyCost += std::fabs(Fourth(mean - middle)) * DifficultyWeight;
        }
    }

    // Cascade difficulty: neighbours in rank should stay as far apart as their targets, and a
    // team should not face weaker opponents than the team below it.
    if (Difficulty2Weight != 0) {
        for (int32_t i = 0; i + 1 < teams; ++i) {
            const double here = Difficulties[i] - TargetDifficulties[i];
            const double next = Difficulties[i + 1] - TargetDifficulties[i + 1];
            difficultyCost += Fourth(next - here) * 10 * Difficulty2Weight;
            if (Difficulties[i] > Difficulties[i + 1]) difficultyCost += 100.0 * Difficulty2Weight;
            else if (Difficulties[i] == Difficulties[i + 1]) difficultyCost += 11.0 * Difficulty2Weight;
        }
    }

    // Colour balance: every team should play each colour G / T times.
    const double perColour = common::FDiv(games, teams);
    double colourCost = 0.0;
    for (int32_t t = 0; t < teams; ++t) {
        bool allEqual = true;
        const int32_t firstCount = perGame > 0 ? ColourCounts[0][t] : 0;
        for (int32_t k = 0; k < perGame; ++k) {
            const int32_t count = ColourCounts[common::Index(k, ColourCounts.size())][t];
            colourCost += ColourPenalty(count, perColour);
            allEqual = allEqual && count == firstCount;
        }
        if (allEqual) colourCost -= PerfectColourWeight;
    }

    // Back to back: a team in two consecutive games of one session.
    BackToBackText.clear();
    int32_t backToBack = 0;
    for (int32_t g = scoreFrom; g + 1 < games; ++g) {
        if (!SessionLengthValues.empty() &&
            std::any_of(Sessions.begin(), Sessions.end(),
                        [g](const TSession& s) { return int64_t{s.FirstGame} == int64_t{g} + 1; }))
            continue;
        const int32_t* row = grid.Row(g);
        const int32_t* next = grid.Row(g + 1);
        for (int32_t k = 0; k < slots; ++k) {
            if (row[k] == 0) continue;
            for (int32_t m = 0; m < slots; ++m) {
                if (next[m] != row[k]) continue;
                BackToBackText += std::to_string(row[k]);
                BackToBackText += ", ";
                backToBack = Add(backToBack, BackToBackWeight);
            }
        }
    }

    const int64_t total = RoundHalfEven(colourCost) + backToBack + int64_t{TimesPlayedScore} +
                          PlaySelfScore + TimeOnSiteScore + TeamsOnSiteScore + MaxOnSite +
                          RoundHalfEven(difficultyCost);
    return Narrow32(total);
}

// A team's days, one after the other: the time it spends on site within each day, the night
// before it, days with no game or a single one, and the short waits it spends on site.
void TMainForm::WalkDays(int32_t team, int32_t scoreFrom, int32_t games, int32_t gamesPerTeam, bool show,
                         double& cost) {
    const int32_t t = team - 1;
    const int32_t lastSession = static_cast<int32_t>(Sessions.size()) - 1;
    // Sessions typed past the last game hold no games.
    auto firstOnSite = [&](int32_t from, int32_t to) {
        for (int32_t g = from; g <= std::min(to, games - 1); ++g)
            if (OnSite(g, t)) return g;
        return -1;
    };
    auto lastOnSite = [&](int32_t from, int32_t to) {
        for (int32_t g = std::min(to, games - 1); g >= from; --g)
            if (OnSite(g, t)) return g;
        return -1;
    };
    auto dayEndSession = [&](int32_t from) {
        for (int32_t i = std::max(from, 0); i <= lastSession; ++i)
            if (Sessions[i].EndsDay) return i;
        return lastSession;
    };

    int32_t start = scoreFrom;
    int32_t prevLast = 0;
    int32_t f = 0;
    while (f < lastSession && Sessions[f].LastGame < start) ++f;

    while (start < games - 1) {
        const int32_t m = dayEndSession(f);
        const int32_t dayEnd = Sessions[m].LastGame;
        const int32_t first = firstOnSite(start, dayEnd);
        if (first == -1) {
            cost += NoGamesWeight;
        } else {
            if (prevLast > 0 && prevLast < first && first - prevLast < kFullNight) {
                const int32_t lack = kFullNight - (first - prevLast);
                cost += NightLengthWeight * double(lack * lack);
                if (show) ShortNightsText += common::Sprintf("T%2d g %3d to %3d: %d\t", team, prevLast + 1, first + 1, lack);
                ShortestNight = std::min(ShortestNight, first - prevLast);
            }
            const int32_t last = lastOnSite(start, dayEnd);
            prevLast = last;

            const int32_t length = Add(last - first, Mul(kSessionBreakGames, m - f));
            const double excess = double(std::max<int64_t>(0, int64_t{length} - 2 * int64_t{gamesPerTeam}));
            const double longDay = excess * excess / games;
            cost += DayLengthWeight * longDay;
            if (longDay >= 1 && show)
                LongDaysText += common::Sprintf("T%2d G %3d to %3d: %d\t", team, first + 1, last + 1, Add(length, 1));
            LongestDay = std::max(LongestDay, length);

            // Waits of two to eight games between games count as time on site.
            int32_t cursor = first;
            while (cursor < last) {
                bool filled = false;
                for (int32_t k = 2; k <= 8 && !filled; ++k) {
                    if (int64_t{cursor} + k <= last && OnSite(cursor + k, t)) {
                        for (int32_t g = cursor; g < cursor + k; ++g) MarkOnSite(g, t);
                        cursor += k;
                        filled = true;
                    }
                }
                if (filled) continue;
                cursor += 8;
                while (cursor < last && !OnSite(cursor, t)) ++cursor;
            }
            if (cursor == last) cost += OneGameWeight;
        }

        // The next day starts after this day's last session. A session of no games can end a
        // day before it has begun; looking only past it keeps the walk moving forward.
        int32_t next = m + 1;
        while (next <= lastSession && Sessions[next].FirstGame <= dayEnd) ++next;
        f = next;
        start = Add(dayEnd, 1);
        // The last session ends the last day. (It ends at the last game, unless the number of
        // games was changed since the sessions were read; then the games after it lie in no day.)
        if (f > lastSession) break;
    }
}

}  // namespace partial
