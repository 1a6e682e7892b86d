// The score of a grid: how far every pair of numbers (the bye included) is from meeting the
// expected number of times, a heavy price for a game that holds a number twice, and the
// back-to-back penalty for a number in two consecutive games.
#include "grid_scorer.h"

#include <algorithm>

#include "common/checked.h"
#include "common/errors.h"

namespace flat {

void GridScorer::CountMeetings(const common::Grid& grid, int32_t teams, int32_t perGame) {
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
    meetingsDirty_ = true;  // until Score has cleared the cells this count touches
    CheckPlaces(grid, perGame);

    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t i = 0; i < perGame; ++i) CheckNumber(row[i], teams);
        gameMeetings_.Count(row, perGame, side, [&](int64_t cell, int64_t pairs) {
            int32_t& count = meetings_[static_cast<std::size_t>(cell)];
            // The count would pass 32 bits one pair at a time just the same.
            if (pairs > kInt32Max - count) common::ThrowIntegerOverflow();
            if (count == 0 && pairs > 0) (cell % (side + 1) == 0 ? touchedSelf_ : touched_).push_back(cell);
            count += static_cast<int32_t>(pairs);
        });
    }
}

int32_t GridScorer::Score(const common::Grid& grid, const ScoreSettings& settings, std::string* text) {
    if (settings.teams < 0) common::ThrowRangeError();
    CountMeetings(grid, settings.teams, settings.perGame);
    terms_.For(ExpectedMeetings(settings));

    // Every pair of numbers a < b from 1 to N + 1 pays its term. The pairs that never meet all
    // pay the same; only those that meet are looked up. A sum past 32 bits stops at once.
    const int64_t side = int64_t{settings.teams} + 1;
    const int64_t pairs = side * (side - 1) / 2;
    const int64_t neverMet = pairs - static_cast<int64_t>(touched_.size());
    int64_t termSum = neverMet > 0 ? common::Mul64(neverMet, terms_.Checked(0)) : 0;
    for (const int64_t cell : touched_) {
        const int32_t m = meetings_[static_cast<std::size_t>(cell)];
        termSum += terms_.Checked(m);
        if (termSum > kInt32Max) common::ThrowIntegerOverflow();
    }
    int64_t selfPairs = 0;
    for (const int64_t cell : touchedSelf_) selfPairs += meetings_[static_cast<std::size_t>(cell)];

    if (text) text->clear();
    backToBacks_.Size(side);
    const int64_t backToBacks = backToBacks_.OfGrid(grid, settings.perGame, text);
    const int32_t result = ScoreFromParts(termSum, 0, selfPairs, backToBacks, settings.penalty);

    for (const int64_t cell : touched_) meetings_[static_cast<std::size_t>(cell)] = 0;
    for (const int64_t cell : touchedSelf_) meetings_[static_cast<std::size_t>(cell)] = 0;
    meetingsDirty_ = false;
    return result;
}

}  // namespace flat
