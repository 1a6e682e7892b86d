// LadderPlanner's scoring rules, each written once: the full rescore (scoring.cpp) and the fast
// evaluator (fast_score.cpp) both price a grid with these, so that they cannot drift apart.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/cost_by_count.h"
#include "common/grid.h"
#include "common/table.h"

namespace cascade {

// Every game holds three teams, in the slots R, B and Y.
inline constexpr int32_t kSlots = 3;

using TGames = common::Grid;                  // games × 3 team numbers
using TPlays = common::Matrix<int32_t>;       // Teams × Teams meetings
using TDifficulties = common::Table<double>;  // one value per team
using TColourCount = common::Table<int32_t>;  // one count per team for one slot

// A pair may meet at most this many times; the table of meetings stops there.
inline constexpr int32_t kMostMeetings = 7;
// Every team in two consecutive games costs this much.
inline constexpr int32_t kBackToBack = 80;
// A game that holds a team twice (or three times) costs this much.
inline constexpr int32_t kPlaySelf = 1000;
// A team's games may lie this many games either side of its place in the schedule for free.
inline constexpr int64_t kSiteWindow = 5;

// What a score reads besides the grid, as the form holds it: a snapshot a fast evaluator keeps
// so that it never reads the form.
struct ScoreSettings {
    int32_t teams = 0;         // the Teams field
    int32_t gamesPerTeam = 0;  // the GamesPerTeam field
    int64_t setupTeams = 0;    // the teams the colour counts were sized for by the last Setup
    std::vector<double> targets;  // each team's target difficulty

    bool operator==(const ScoreSettings&) const = default;
};

// The same settings read in place (the form's own tables, or a snapshot's).
struct ScoreInputs {
    int32_t teams = 0;
    int32_t gamesPerTeam = 0;
    int64_t setupTeams = 0;
    const double* targets = nullptr;
    int64_t targetCount = 0;
};

inline ScoreInputs InputsOf(const ScoreSettings& settings) {
    return {settings.teams, settings.gamesPerTeam, settings.setupTeams, settings.targets.data(),
            static_cast<int64_t>(settings.targets.size())};
}

// The grid a pair's price for its meetings is worked out for.
struct GridSize {
    int32_t games = 0;
    int32_t teams = 0;
    bool operator==(const GridSize&) const = default;
};

// What a pair of teams costs for meeting `met` (0 to 7) times in a grid of so many games for
// so many teams: nothing for once or never, and each further meeting eight times the one
// before, so that a pair meeting (games / teams) times would cost 10.
int32_t TimesPlayedCost(int32_t met, const GridSize& size);
// The same for 0 to 7 meetings at once.
std::array<int32_t, 8> TimesPlayedTable(int32_t games, int32_t teams);
// The same kept for the grid it was last worked out for.
using TimesPlayedCosts = common::CostByCount<&TimesPlayedCost, common::CountFill::kUpFront>;

// What a pair `gap` apart in the numbering costs for meeting `met` (at most kMostMeetings)
// times, when that many meetings cost `metCost`: that price, and for neighbours nearer than
// `near` that never meet, the more the closer they are.
inline int32_t PairCost(int32_t metCost, int32_t met, int32_t gap, int32_t near) {
    int32_t cost = metCost;
    if (met == 0 && gap < near) cost += near - gap;
    return cost;
}
inline int32_t PairCost(const std::array<int32_t, 8>& table, int32_t met, int32_t gap, int32_t near) {
    return PairCost(table[static_cast<std::size_t>(met)], met, gap, near);
}
// Neighbours closer than this many numbers should meet.
inline int32_t NearNeighbours(int32_t teams) { return teams / 4; }

// Calls meet(x, y) for the teams of every two slots of a game (x and y may be one team).
template <class Meet>
inline void ForEachMeeting(const int32_t* row, Meet&& meet) {
    meet(row[0], row[1]);
    meet(row[0], row[2]);
    meet(row[1], row[2]);
}

// Compared all three ways without a branch: a search's trials hold a team twice at random.
inline bool HoldsATeamTwice(const int32_t* row) { return (row[0] == row[1]) | (row[1] == row[2]) | (row[0] == row[2]); }

// Calls add(team, sum) for every team in a game, once however many slots it holds, with the sum
// of the numbers in the game's other slots (its own number again for each further slot).
template <class Add>
inline void ForEachOpponentSum(const int32_t* row, Add&& add) {
    const int64_t sum = int64_t{row[0]} + row[1] + row[2];
    for (int32_t s = 0; s < kSlots; ++s) {
        if ((s >= 1 && row[s] == row[0]) || (s == 2 && row[2] == row[1])) continue;
        add(row[s], sum - row[s]);
    }
}
// Every game a team plays counts two opponents.
inline constexpr int32_t kOpponentsPerGame = 2;
inline double MeanOpponent(int64_t sum, int32_t count) { return static_cast<double>(sum) / count; }

// Time on site: team `team` (from 1) belongs around game (last × team) div teams; games more
// than five either side of that cost the square of the excess, halved.
inline int64_t ExpectedGame(int32_t lastGame, int32_t team, int32_t teams) { return int64_t{lastGame} * team / teams; }
inline int64_t OnSiteCost(int32_t firstGame, int32_t lastGame, int64_t expected) {
    int64_t excess = 0;
    if (firstGame < expected - kSiteWindow) excess += expected - kSiteWindow - firstGame;
    if (lastGame > expected + kSiteWindow) excess += lastGame - (expected + kSiteWindow);
    return excess * excess / 2;
}

// Colour: a team in one slot more often than a third of its games pays for each game over.
inline int64_t FairColourShare(int32_t gamesPerTeam) { return (int64_t{gamesPerTeam} + 1) / 3; }
inline int64_t ColourExcess(int32_t count, int64_t fair) { return count > fair ? count - fair : 0; }

// Calls back(team) for a team in two consecutive games, once for every pair of slots it holds.
template <class Back>
inline void ForEachBackToBack(const int32_t* row, const int32_t* next, Back&& back) {
    for (int32_t s = 0; s < kSlots; ++s)
        for (int32_t u = 0; u < kSlots; ++u)
            if (row[s] == next[u]) back(row[s]);
}

// Each team's mean opponent against its target, and the misses of neighbours against each
// other; a team whose mean opponent lies above the next team's costs 10. Summed in this one
// order, so that every scorer rounds the same sum.
double DifficultyPenaltySum(const double* difficulties, const double* targets, int32_t teams);
// Its terms: a team's miss, two neighbours' misses against each other, and the cost of a team
// whose mean opponent lies above the next team's.
inline double Fourth(double x) {
    const double square = x * x;
    return square * square;
}
inline double TargetMissCost(double difficulty, double target) { return Fourth(difficulty - target); }
inline double NeighbourMissCost(double difficulty, double target, double nextDifficulty, double nextTarget) {
    return 10.0 * Fourth((nextDifficulty - nextTarget) - (difficulty - target));
}
inline constexpr double kOutOfOrder = 10.0;
// The sum rounded, or the error of a sum too large to score.
int32_t RoundedDifficultyPenalty(double penalty);
// Whether RoundedDifficultyPenalty takes the sum.
bool DifficultyPenaltyFits(double penalty);

[[noreturn]] void ThrowTooManyMeetings(int32_t teamA, int32_t teamB, int32_t met);
[[noreturn]] void ThrowNoGame(int32_t team);

// Where a full rescore leaves what a report shows about the grid it scored.
struct ScoreSheet {
    TPlays& plays;
    TColourCount& red;
    TColourCount& blue;
    TColourCount& yellow;
    TDifficulties& difficulties;
    int32_t& timesPlayed;
    int32_t& playSelf;
    int32_t& timeOnSite;
    int32_t& difficultyPenalty;
    std::string& backToBack;
};

// Scratch tables of the full rescore, sized once and reused, so a trial allocates nothing.
struct ScoreScratch {
    std::vector<int64_t> opponentSum;
    std::vector<int32_t> opponentCount;
    std::vector<int32_t> firstGame;
    std::vector<int32_t> lastGame;
    TimesPlayedCosts timesPlayed{kMostMeetings + 1};
};

// Who plays whom and the colour counts of a grid, into the sheet.
void CountMeetings(const TGames& grid, int32_t teams, ScoreSheet& sheet);
// Each team's mean opponent in a grid. A team without games is an error when scoring; Setup's
// report shows it as 0.0.
void MeanOpponents(const TGames& grid, int32_t teams, ScoreScratch& scratch, TDifficulties& difficulties,
                   bool scoring);
// The penalty of a grid, worked out from scratch; the sheet gets everything the report shows.
int32_t ScoreGridFull(const TGames& grid, const ScoreInputs& inputs, ScoreScratch& scratch, ScoreSheet& sheet);

}  // namespace cascade
