// The score of a grid: how far every pair of numbers (the bye included) is from meeting the
// expected number of times, a heavy price for a game that holds a number twice, and the
// back-to-back penalty for a number in two consecutive games.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/checked.h"
#include "common/memory.h"
#include "common/text.h"
#include "form.h"

namespace flat {

void ThrowPlacesMisfit(int32_t places, int32_t perGame) {
    common::ThrowRangeError("the grid's games have " + std::to_string(places) + " places, but Teams per game is now " +
                                std::to_string(perGame),
                            "set it back to " + std::to_string(places) + " or press Go for a new grid");
}

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kCachedTerms = 256;
constexpr int64_t kTermOverflows = -1;  // a cached term beyond the 32-bit range
// Games of more places than this are counted number by number rather than pair by pair.
constexpr int32_t kPairwiseGame = 64;

[[noreturn]] void ThrowNumberMisfit(int32_t number, int32_t teams) {
    common::ThrowRangeError("the grid holds number " + std::to_string(number) + ", but Teams is now " +
                                std::to_string(teams) + ", which allows numbers up to " +
                                std::to_string(int64_t{teams} + 1) + " (the bye)",
                            "raise Teams again or press Go for a new grid");
}

// The checks every reader of a grid makes: the places it reads exist, and every number has a
// row in an (N + 1)-sided table.
void CheckPlaces(const TGrid& grid, int32_t perGame) {
    if (grid.Games() > 0 && perGame > grid.Slots()) ThrowPlacesMisfit(grid.Slots(), perGame);
}

inline void CheckNumber(int32_t number, int32_t teams) {
    if (number < 1 || int64_t{number} > int64_t{teams} + 1) ThrowNumberMisfit(number, teams);
}

void AppendDecimal(std::string& text, int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

}  // namespace

void TMainForm::CheckGridFits(const TGrid& grid, int32_t teams, int32_t perGame) const {
    if (grid.Games() == 0) return;
    // The tidy reads and rewrites whole games, so a game size lowered since Go does not fit
    // either: it would renumber some places of a game and not others.
    if (perGame != grid.Slots()) ThrowPlacesMisfit(grid.Slots(), perGame);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < grid.Slots(); ++s) CheckNumber(row[s], teams);
    }
}

TPlays TMainForm::CountPlays(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    const int32_t perGame = TeamsPerGame.Value();
    if (teams < 0) common::ThrowRangeError();
    CheckMeetingBytes(int64_t{teams} + 1);
    CheckPlaces(grid, perGame);
    TPlays plays;
    plays.Resize(int64_t{teams} + 1, int64_t{teams} + 1);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t i = 0; i < perGame; ++i) {
            CheckNumber(row[i], teams);
            for (int32_t j = i + 1; j < perGame; ++j) {
                CheckNumber(row[j], teams);
                int32_t& count = plays(row[i] - 1, row[j] - 1);
                count = common::Add(count, 1);
            }
        }
    }
    return plays;
}

void TMainForm::CountMeetings(const TGrid& grid, int32_t teams, int32_t perGame) {
    const int64_t side = int64_t{teams} + 1;
    if (side != meetingSide_) {
        CheckMeetingBytes(side);
        // A fresh table, so that one sized for more teams gives its memory back.
        std::vector<int32_t>(static_cast<std::size_t>(side * side), 0).swap(meetings_);
        meetingSide_ = side;
        meetingsDirty_ = false;
    } else if (meetingsDirty_) {
        std::fill(meetings_.begin(), meetings_.end(), 0);
    }
    touched_.clear();
    touchedSelf_.clear();
    meetingsDirty_ = true;  // until ScoreGrid has cleared the cells this count touches
    CheckPlaces(grid, perGame);

    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t i = 0; i < perGame; ++i) CheckNumber(row[i], teams);
        if (perGame > kPairwiseGame) {
            CountLargeGame(row, perGame, side);
            continue;
        }
        for (int32_t i = 0; i < perGame; ++i) {
            const int64_t a = row[i] - 1;
            for (int32_t j = i + 1; j < perGame; ++j) {
                const int64_t b = row[j] - 1;
                // Meetings of a and b in either order share one cell.
                const int64_t cell = a < b ? a * side + b : b * side + a;
                int32_t& count = meetings_[static_cast<std::size_t>(cell)];
                if (count == kInt32Max) common::ThrowIntegerOverflow();
                if (count++ == 0) (a == b ? touchedSelf_ : touched_).push_back(cell);
            }
        }
    }
}

void TMainForm::CountLargeGame(const int32_t* row, int32_t perGame, int64_t side) {
    // Visiting every pair of places would take a game of a million places half a million
    // million steps: count each number's places instead, then every pair of the numbers the
    // game holds at once. A game holds a and b in a·b pairs of places, and a alone in
    // a·(a - 1)/2.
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
    auto add = [&](int64_t cell, int64_t pairs) {
        int32_t& count = meetings_[static_cast<std::size_t>(cell)];
        // The count would pass 32 bits one pair at a time just the same.
        if (pairs > kInt32Max - count) common::ThrowIntegerOverflow();
        if (count == 0 && pairs > 0) (cell % (side + 1) == 0 ? touchedSelf_ : touched_).push_back(cell);
        count += static_cast<int32_t>(pairs);
    };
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

namespace {

// Pairs of the places of one game that the count visits: pairs of places in a small game,
// pairs of the numbers a large one holds (which are at most N + 1).
double CountedPairs(int32_t perGame, int32_t teams) {
    const double counted = perGame > kPairwiseGame ? std::min(double(perGame), double(teams) + 1) : double(perGame);
    return counted * (counted - 1) / 2;
}

}  // namespace

double TMainForm::TrialSteps(int64_t games, int32_t perGame, int32_t teams) {
    return double(games) * (double(perGame) + CountedPairs(perGame, teams));
}

void TMainForm::AddTrialBytes(common::MemoryEstimate& need, int64_t games, int32_t perGame, int32_t teams) {
    const double side = double(teams) + 1;
    const double cells = std::min(double(games) * CountedPairs(perGame, teams), side * (side + 1) / 2);
    need.Add(static_cast<int64_t>(std::min(cells, 9e18)), sizeof(int64_t));
    // The count of each number in one game (large games and back-to-backs) and its stamp.
    need.Add(static_cast<int64_t>(side), 2 * sizeof(int64_t) + sizeof(int32_t));
}

namespace {

// (m - E)^4 rounded, or kTermOverflows past the 32-bit range: every term counts towards the
// score, so one beyond the range takes the score beyond it too.
int64_t ComputeTerm(int64_t meetings, double expected) {
    const double d = double(meetings) - expected;
    const double term = (d * d) * (d * d);
    if (!(term < 2147483648.0)) return kTermOverflows;
    const int64_t rounded = common::RoundHalfEven(term);
    return rounded > kInt32Max ? kTermOverflows : rounded;
}

}  // namespace

const int64_t* TMainForm::TermsFor(double expected) {
    if (expected != termExpected_ || terms_.empty()) {
        terms_.resize(kCachedTerms);
        for (int64_t m = 0; m < kCachedTerms; ++m) terms_[static_cast<std::size_t>(m)] = ComputeTerm(m, expected);
        termExpected_ = expected;
    }
    return terms_.data();
}

int64_t TMainForm::PairTerm(int64_t meetings, double expected) {
    const int64_t term =
        meetings < kCachedTerms ? TermsFor(expected)[meetings] : ComputeTerm(meetings, expected);
    if (term == kTermOverflows) common::ThrowIntegerOverflow();
    return term;
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    const int32_t perTeam = GamesPerTeam.Value();
    const int32_t perGame = TeamsPerGame.Value();
    if (teams < 0) common::ThrowRangeError();
    CountMeetings(grid, teams, perGame);

    // The expected number of meetings of two numbers.
    const double expected = common::FDiv(double(int64_t{perTeam} * (int64_t{perGame} - 1)), double(teams));

    // Every pair of numbers a < b from 1 to N + 1 pays (m - E)^4, rounded on its own. The pairs
    // that never meet all pay the same; only those that meet are looked up. All terms are at
    // least 0, so a sum that passes 32 bits here has passed them on the way in any order.
    const int64_t side = int64_t{teams} + 1;
    const int64_t pairs = side * (side - 1) / 2;
    const int64_t neverMet = pairs - static_cast<int64_t>(touched_.size());
    const int64_t* terms = TermsFor(expected);
    int64_t score = neverMet > 0 ? common::Mul64(neverMet, PairTerm(0, expected)) : 0;
    for (const int64_t cell : touched_) {
        const int32_t m = meetings_[static_cast<std::size_t>(cell)];
        const int64_t term = m < kCachedTerms && terms[m] != kTermOverflows ? terms[m] : PairTerm(m, expected);
        score += term;
        if (score > kInt32Max) common::ThrowIntegerOverflow();
    }
    if (score > kInt32Max) common::ThrowIntegerOverflow();

    // A game that holds a number twice costs 1000 for each pair of its places that do.
    for (const int64_t cell : touchedSelf_) {
        score += common::Mul64(1000, meetings_[static_cast<std::size_t>(cell)]);
        if (score > kInt32Max) common::ThrowIntegerOverflow();
    }

    // Back-to-backs: every place of a game against every place of the next. A number met in
    // the next game's places meets each of them, so its count there stands for the inner loop
    // over them: a game costs its places, not their square, and the text lists the number as
    // often, in the same order.
    const int32_t penalty = BackToBackPenalty.Value();
    BackToBackText.clear();
    int64_t backToBacks = 0;
    if (nextStamps_.size() != static_cast<std::size_t>(side)) {
        nextStamps_.assign(static_cast<std::size_t>(side), 0);
        nextCounts_.assign(static_cast<std::size_t>(side), 0);
    }
    for (int32_t g = 0; g + 1 < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        const int32_t* next = grid.Row(g + 1);
        // A fresh stamp marks the counts of this game's next one; older counts read as 0.
        const int64_t stamp = ++nextStamp_;
        for (int32_t j = 0; j < perGame; ++j) {
            const auto n = static_cast<std::size_t>(next[j] - 1);
            if (nextStamps_[n] != stamp) nextStamps_[n] = stamp, nextCounts_[n] = 0;
            ++nextCounts_[n];
        }
        for (int32_t i = 0; i < perGame; ++i) {
            const auto n = static_cast<std::size_t>(row[i] - 1);
            if (nextStamps_[n] != stamp) continue;
            for (int32_t k = nextCounts_[n]; k > 0; --k) {
                AppendDecimal(BackToBackText, row[i]);
                BackToBackText += ", ";
            }
            backToBacks += nextCounts_[n];
        }
    }
    // One penalty added again and again moves the sum one way only: it leaves the 32-bit
    // range on the way exactly when it ends outside it.
    score = common::Add64(score, common::Mul64(backToBacks, penalty));
    const int32_t result = common::Checked32(score);

    for (const int64_t cell : touched_) meetings_[static_cast<std::size_t>(cell)] = 0;
    for (const int64_t cell : touchedSelf_) meetings_[static_cast<std::size_t>(cell)] = 0;
    meetingsDirty_ = false;
    return result;
}

}  // namespace flat
