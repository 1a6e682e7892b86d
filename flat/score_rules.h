// The rules of EvenPlanner's score, written once for the full rescore of a grid (GridScorer)
// and for the evaluator that follows a search's moves (FastScore): the settings the score
// reads, the price of a pair's meetings, of a game that holds a number twice and of a
// back-to-back, and the checks every reader of a grid makes.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/cost_by_count.h"
#include "common/grid.h"
#include "common/memory.h"

namespace flat {

// What the score reads from the form, taken once so that an evaluator never reads the form.
struct ScoreSettings {
    int32_t teams = 0;     // N: the numbers run from 1 to N + 1 (the bye)
    int32_t perTeam = 0;   // games per team
    int32_t perGame = 0;   // the places of a game that are read
    int32_t penalty = 0;   // the price of one back-to-back
    bool operator==(const ScoreSettings&) const = default;
};

inline constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
// A game that holds a number twice costs this for each pair of its places that do.
inline constexpr int64_t kSelfMeetingCost = 1000;
// A pair term beyond the 32-bit range.
inline constexpr int64_t kTermOverflows = -1;
// Games of more places than this are counted number by number rather than pair by pair.
inline constexpr int32_t kPairwiseGame = 64;

// The expected number of meetings of two numbers: P·(K - 1)/N.
double ExpectedMeetings(const ScoreSettings& settings);

// (m - E)^4 rounded, for m meetings and the expected number E, or kTermOverflows past the
// 32-bit range: every term counts towards the score, so one beyond the range takes the score
// beyond it too.
int64_t PairTerm(int64_t meetings, double expected);

// PairTerm for one E, the meeting counts below 256 worked out once.
class PairTerms {
public:
    // Makes the table when E is not the one it holds.
    void For(double expected) { terms_.For(expected); }
    int64_t operator()(int64_t meetings) const { return terms_(meetings); }
    // The term, or an integer overflow past the 32-bit range.
    int64_t Checked(int64_t meetings) const;

private:
    common::CostByCount<&PairTerm, common::CountFill::kUpFront> terms_{256};
};

// Adds what counting numbers 1 to `numbers` takes: the score's meeting counts, Show plays'
// own counts and its table of a line per number.
void AddMeetingBytes(common::MemoryEstimate& need, int64_t numbers);
// Refuses, before anything is allocated, numbers up to `numbers` that the machine cannot count.
void CheckMeetingBytes(int64_t numbers);

// The error of a grid whose number no longer fits Teams.
[[noreturn]] void ThrowNumberMisfit(int32_t number, int32_t teams);
// The places a score reads exist.
void CheckPlaces(const common::Grid& grid, int32_t perGame);
// Every number has a row in an (N + 1)-sided table.
inline void CheckNumber(int32_t number, int32_t teams) {
    if (number < 1 || int64_t{number} > int64_t{teams} + 1) ThrowNumberMisfit(number, teams);
}

// Back-to-backs between a game and the next: every place of one against every place of the
// other. A number met in the next game's places meets each of them, so its count there stands
// for the inner loop over them: a pair of games costs its places, not their square, and the
// text lists the number as often, in the same order.
class BackToBacks {
public:
    // For numbers 1 to `side`.
    void Size(int64_t side);
    // The back-to-backs of the first `perGame` places of `row` and `next`; appends "n, " to
    // `text` for each, unless it is null. Every number is checked already.
    int64_t Between(const int32_t* row, const int32_t* next, int32_t perGame, std::string* text);
    // Those of every game and the next.
    int64_t OfGrid(const common::Grid& grid, int32_t perGame, std::string* text);
    // What the stamp table takes for numbers 1 to `side`.
    static void AddBytes(common::MemoryEstimate& need, int64_t side);

private:
    // The count of each number in the next game, valid where its stamp is the pair's: a new
    // stamp per pair of games clears them all at once.
    std::vector<int64_t> stamps_;
    std::vector<int32_t> counts_;
    int64_t stamp_ = 0;
};

// The meetings of one game: `add(cell, pairs)` for every pair of numbers a ≤ b (0-based) the
// game's first `perGame` places hold, where cell = a·side + b is shared by both orders and
// `pairs` is how many pairs of places hold them. Small games go pair of places by pair, one
// at a time; visiting every pair of a game of a million places would take half a million
// million steps, so a large game counts each number's places instead, then every pair of the
// numbers it holds at once: a and b in a·b pairs of places, a alone in a·(a - 1)/2.
class GameMeetings {
public:
    template <class Add>
    void Count(const int32_t* row, int32_t perGame, int64_t side, Add&& add) {
        if (perGame > kPairwiseGame) return CountLarge(row, perGame, side, add);
        for (int32_t i = 0; i < perGame; ++i) {
            const int64_t a = row[i] - 1;
            for (int32_t j = i + 1; j < perGame; ++j) {
                const int64_t b = row[j] - 1;
                add(a < b ? a * side + b : b * side + a, int64_t{1});
            }
        }
    }

private:
    template <class Add>
    void CountLarge(const int32_t* row, int32_t perGame, int64_t side, Add& add) {
        if (placeCounts_.size() != static_cast<std::size_t>(side)) {
            placeCounts_.assign(static_cast<std::size_t>(side), 0);
        } else {
            for (const int64_t a : gameNumbers_) placeCounts_[static_cast<std::size_t>(a)] = 0;  // after a failed count
        }
        gameNumbers_.clear();
        for (int32_t i = 0; i < perGame; ++i) {
            const int64_t a = row[i] - 1;
            if (placeCounts_[static_cast<std::size_t>(a)]++ == 0) gameNumbers_.push_back(a);
        }
        for (std::size_t x = 0; x < gameNumbers_.size(); ++x) {
            const int64_t a = gameNumbers_[x];
            const int64_t placesA = placeCounts_[static_cast<std::size_t>(a)];
            add(a * side + a, placesA * (placesA - 1) / 2);
            for (std::size_t y = x + 1; y < gameNumbers_.size(); ++y) {
                const int64_t b = gameNumbers_[y];
                add(a < b ? a * side + b : b * side + a, placesA * placeCounts_[static_cast<std::size_t>(b)]);
            }
        }
        for (const int64_t a : gameNumbers_) placeCounts_[static_cast<std::size_t>(a)] = 0;
    }

    std::vector<int64_t> placeCounts_;  // places of each number in the game, else 0
    std::vector<int64_t> gameNumbers_;  // the numbers the game holds
};

// The score from its parts: the pair terms, with `hugeTerms` of them past the 32-bit range,
// the pairs of places that hold one number twice, and the back-to-backs. Each part is at least
// 0 but the penalty may be any integer; past the 32-bit range a part, or the whole, is an
// integer overflow, as it would be added up one term at a time.
int32_t ScoreFromParts(int64_t termSum, int64_t hugeTerms, int64_t selfPairs, int64_t backToBacks, int32_t penalty);

}  // namespace flat
