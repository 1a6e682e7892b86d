// The score of a grid: a sum of integer penalties, lower is better and 0 is perfect. Scoring
// leaves in the form everything the report shows about the grid it scored.
#include <charconv>
#include <cmath>

#include "common/checked.h"
#include "common/memory.h"
#include "common/text.h"
#include "form.h"

namespace cascade {

using common::Add;
using common::Checked32;

namespace {

inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}

// A pair may meet at most this many times; the table of meetings stops there.
constexpr int32_t kMostMeetings = 7;
// Every team in two consecutive games costs this much.
constexpr int32_t kBackToBack = 80;
// A game that holds a team twice (or three times) costs this much.
constexpr int32_t kPlaySelf = 1000;
// A team's games may lie this many games either side of its place in the schedule for free.
constexpr int64_t kSiteWindow = 5;

}  // namespace

void TMainForm::CountPlays(const TGames& grid) {
    const int32_t teams = Teams.Value();
    if (Plays.Rows() != teams || Plays.Columns() != teams) {
        uint64_t bytes = 0;
        common::AddTableBytes(bytes, teams, uint64_t(std::max(teams, 0)) * 4);
        Plays.Resize(teams, teams);
    }
    Plays.Fill(0);
    for (int32_t t = 0; t < teams; ++t) RedCount[t] = BlueCount[t] = YellowCount[t] = 0;
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Every team number is checked once here; the pairs below then index safely.
        for (int32_t s = 0; s < kSlots; ++s)
            if (row[s] < 1 || row[s] > teams) common::ThrowRangeError();
        const int32_t a = row[0] - 1, b = row[1] - 1, c = row[2] - 1;
        int32_t* rowA = Plays.Row(a);
        int32_t* rowB = Plays.Row(b);
        int32_t* rowC = Plays.Row(c);
        ++rowA[b], ++rowA[c], ++rowB[a], ++rowB[c], ++rowC[a], ++rowC[b];
        ++RedCount[a], ++BlueCount[b], ++YellowCount[c];
    }
}

void TMainForm::MeanOpponents(const TGames& grid, bool scoring) {
    const int32_t teams = Teams.Value();
    opponentSum_.assign(static_cast<std::size_t>(teams), 0);
    opponentCount_.assign(static_cast<std::size_t>(teams), 0);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        const int64_t sum = int64_t{row[0]} + row[1] + row[2];
        // A game counts once for each team in it, however many slots the team holds; the
        // sum then holds the team's own number once for each further slot.
        for (int32_t s = 0; s < kSlots; ++s) {
            if ((s >= 1 && row[s] == row[0]) || (s == 2 && row[2] == row[1])) continue;
            const std::size_t t = common::Index(int64_t{row[s]} - 1, opponentSum_.size());
            opponentSum_[t] += sum - row[s];
            opponentCount_[t] += 2;
        }
    }
    for (int32_t t = 0; t < teams; ++t) {
        const int32_t count = opponentCount_[static_cast<std::size_t>(t)];
        if (count == 0) {
            if (scoring)
                throw common::RuntimeError("Team " + std::to_string(t + 1) +
                                           " has no game in the grid, so it has no mean opponent to score. "
                                           "Give the teams more games and press Setup again.");
            Difficulties[t] = 0.0;
            continue;
        }
        Difficulties[t] = static_cast<double>(opponentSum_[static_cast<std::size_t>(t)]) / count;
    }
}

std::array<int32_t, 8> TimesPlayedTable(int32_t games, int32_t teams) {
    const double average = common::FDiv(games, teams);
    std::array<int32_t, 8> table{};
    for (int k = 2; k <= kMostMeetings; ++k)
        table[static_cast<std::size_t>(k)] = common::Narrow32(common::RoundHalfEven(10.0 * std::pow(8.0, k - average)));
    return table;
}

int32_t TMainForm::ScoreGrid(const TGames& grid) {
    const int32_t teams = Teams.Value();
    // The counts and the targets were sized for the teams of the last Setup.
    if (RedCount.Size() != teams || TargetDifficulties.Size() != teams)
        common::ThrowCountChangedSinceSetup("teams", teams, RedCount.Size());
    CountPlays(grid);
    const int32_t games = grid.Games();
    const int32_t last = games - 1;
    if (games != timesPlayedGames_ || teams != timesPlayedTeams_) {
        timesPlayed_ = TimesPlayedTable(games, teams);
        timesPlayedGames_ = games;
        timesPlayedTeams_ = teams;
    }

    // Pairs that meet too often; neighbours in the numbering that never meet cost more the
    // closer they are.
    const int32_t near = teams / 4;
    int32_t timesPlayed = 0;
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = Plays.Row(i);
        for (int32_t j = i + 1; j < teams; ++j) {
            const int32_t met = plays[j];
            if (met > kMostMeetings)
                throw common::RuntimeError("Teams " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                                           " meet " + std::to_string(met) + " times; a pair may meet at most " +
                                           std::to_string(kMostMeetings) + " times to be scored.");
            timesPlayed = Add(timesPlayed, timesPlayed_[static_cast<std::size_t>(met)]);
            if (met == 0 && j - i < near) timesPlayed = Add(timesPlayed, near - (j - i));
        }
    }
    TimesPlayedScore = timesPlayed;

    // Games that hold a team more than once.
    int32_t playSelf = 0;
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        if (row[0] == row[1] || row[1] == row[2] || row[0] == row[2]) playSelf = Add(playSelf, kPlaySelf);
    }
    PlaySelfScore = playSelf;

    // Time on site: team t belongs around game (last × t) div N; games more than five either
    // side of that cost the square of the excess, halved.
    firstGame_.assign(static_cast<std::size_t>(teams), -1);
    lastGame_.assign(static_cast<std::size_t>(teams), -1);
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s) {
            const std::size_t t = static_cast<std::size_t>(row[s] - 1);  // checked by CountPlays
            if (firstGame_[t] < 0) firstGame_[t] = g;
            lastGame_[t] = g;
        }
    }
    int32_t timeOnSite = 0;
    for (int32_t t = 1; t <= teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        if (firstGame_[i] < 0) continue;
        const int64_t expected = int64_t{last} * t / teams;
        int64_t excess = 0;
        if (firstGame_[i] < expected - kSiteWindow) excess += expected - kSiteWindow - firstGame_[i];
        if (lastGame_[i] > expected + kSiteWindow) excess += lastGame_[i] - (expected + kSiteWindow);
        timeOnSite = Add(timeOnSite, Checked32(excess * excess / 2));
    }
    TimeOnSiteScore = timeOnSite;

    // Each team's mean opponent against its target, and the misses of neighbours against
    // each other; a team whose mean opponent lies above the next team's costs 10.
    MeanOpponents(grid, true);
    double penalty = 0.0;
    for (int32_t t = 0; t < teams; ++t) penalty += Fourth(Difficulties[t] - TargetDifficulties[t]);
    for (int32_t i = 0; i + 1 < teams; ++i) {
        const double miss = (Difficulties[i + 1] - TargetDifficulties[i + 1]) - (Difficulties[i] - TargetDifficulties[i]);
        penalty += 10.0 * Fourth(miss);
        if (Difficulties[i] > Difficulties[i + 1]) penalty += 10.0;
    }
    if (!(penalty < 4294967296.0) || common::RoundHalfEven(penalty) > 2147483647)
        throw common::RuntimeError(
            "The difficulty penalty of this grid is too large to score (more than 2147483647): the target "
            "difficulties lie far from any mean opponent the grid can give.");
    DifficultyPenalty = static_cast<int32_t>(common::RoundHalfEven(penalty));

    // Colour: a team in one slot more often than a third of its games.
    const int64_t fair = (int64_t{GamesPerTeam.Value()} + 1) / 3;
    int64_t colour = 0;
    for (int32_t t = 0; t < teams; ++t)
        for (const TColourCount* counts : {&RedCount, &BlueCount, &YellowCount})
            if ((*counts)[t] > fair) colour += (*counts)[t] - fair;

    // Back-to-backs: a team in two consecutive games, once for every pair of slots it holds.
    BackToBackText.clear();
    int32_t backToBack = 0;
    for (int32_t g = 0; g + 1 < games; ++g) {
        const int32_t* row = grid.Row(g);
        const int32_t* next = grid.Row(g + 1);
        for (int32_t s = 0; s < kSlots; ++s)
            for (int32_t u = 0; u < kSlots; ++u)
                if (row[s] == next[u]) {
                    char digits[16];
                    const auto end = std::to_chars(digits, digits + sizeof digits, row[s]).ptr;
                    BackToBackText.append(digits, end);
                    BackToBackText += ", ";
                    backToBack = Add(backToBack, kBackToBack);
                }
    }

    int32_t score = Checked32(colour);
    score = Add(score, backToBack);
    score = Add(score, TimesPlayedScore);
    score = Add(score, PlaySelfScore);
    score = Add(score, TimeOnSiteScore);
    return Add(score, DifficultyPenalty);
}

}  // namespace cascade
