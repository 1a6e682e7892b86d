// The rules of CirclePlanner's score, written once for the full rescore (TMainForm::ScoreGrid)
// and the fast evaluator (TFastScore): what the score reads from the form, what a meeting
// count costs, which rounds are compared, and how the parts add up with their overflow checks.
#pragma once

#include <cstdint>
#include <vector>

#include "common/checked.h"
#include "common/cost_by_count.h"

namespace ring {

// What the score reads besides the grid: the fields as typed and the sizes of the tables as
// the last Setup (or plan file) made them.
struct ScoreSettings {
    int32_t teams = 0;
    int32_t gamesPerTeam = 0;
    int32_t rings = 0;
    int32_t backToBack = 0;
    int64_t tableTeams = 0;  // rows of the meeting table
    int64_t countTeams = 0;  // entries of the games count
    bool operator==(const ScoreSettings&) const = default;
};

namespace rules {

constexpr int32_t kNeverMetCost = 100;   // a pair of players that never meets
constexpr int32_t kPlaySelfCost = 1000;  // a game that holds a player twice
constexpr int32_t kSameRoundCost = 500;  // a player met again in another ring of its round

// Each player meets two opponents in each of its games, spread over the others.
inline double ExpectedMeetings(int32_t teams, int32_t gamesPerTeam) {
    return common::FDiv(2.0 * gamesPerTeam, double(teams) - 1.0, "a single player has no one to meet",
                        "set the number of players to 2 or more and press Setup");
}

// A meeting cost beyond 32 bits.
inline constexpr int32_t kCostOverflows = -2;

// The cost of a pair of players by how often it meets (`count` at least 0): the fourth power of
// its distance from the expected number of meetings, times 40, rounded half to even; a flat
// 100 when it never meets; kCostOverflows beyond 32 bits.
int32_t MeetingCost(int32_t count, double expected);

// The meeting costs, kept once worked out so that a pair costs one lookup.
class MeetingCosts {
public:
    // The cost of `count` meetings; raises a range error for a negative count and an integer
    // overflow for a cost beyond 32 bits.
    int32_t Cost(int32_t count) const {
        if (count < 0) common::ThrowRangeError();
        const int32_t cost = costs_(count);
        if (cost == kOverflow) common::ThrowIntegerOverflow();
        return cost;
    }
    // The same without raising: kOverflow for a cost beyond 32 bits. `count` is at least 0.
    int32_t TryCost(int32_t count) const { return costs_(count); }
    // Drops the kept costs unless they are for `expected`.
    void For(double expected) { costs_.For(expected); }

    static constexpr int32_t kOverflow = kCostOverflows;

private:
    // Counts past the table are costed afresh each time: only a pair meeting more than a
    // thousand times is.
    common::CostByCount<&MeetingCost, common::CountFill::kLazily> costs_{1024};
};

// The rounds are compared only while they lie far enough inside the grid: a round (its games
// against each other) while three games start at or after its first, a round against the next
// while a further two games follow the first game of the next.
inline bool RoundCompared(int64_t first, int64_t length) { return first < length - 2; }
inline bool NextRoundCompared(int64_t first, int64_t length, int64_t rings) { return first < length - rings - 2; }

inline bool HoldsPlayerTwice(const int32_t* row) { return row[0] == row[1] || row[0] == row[2] || row[1] == row[2]; }

// The score from its parts, each sum checked for overflow.
inline int32_t Total(int32_t penalty, int32_t timesPlayed, int32_t playSelf, int32_t timeOnSite) {
    return common::Add(penalty, common::Add(common::Add(timesPlayed, playSelf), timeOnSite));
}

}  // namespace rules
}  // namespace ring
