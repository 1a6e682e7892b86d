// The full rescore of a grid by EvenPlanner's rules, kept apart from the form so that the
// form, the evaluator's fallback and the check of the evaluator each hold their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/grid.h"
#include "score_rules.h"

namespace flat {

// The full rescore of a grid, kept apart from the form: the meeting counts of a grid are a
// symmetric (N + 1) × (N + 1) table, kept between scores, whose touched cells are listed so
// that a score clears only those.
class GridScorer {
public:
    // The score of `grid`; when `text` is not null, it becomes the list of back-to-backs.
    int32_t Score(const common::Grid& grid, const ScoreSettings& settings, std::string* text);

private:
    void CountMeetings(const common::Grid& grid, int32_t teams, int32_t perGame);

    std::vector<int32_t> meetings_;
    int64_t meetingSide_ = 0;           // N + 1 the table was sized for
    std::vector<int64_t> touched_;      // cells of two different numbers that met
    std::vector<int64_t> touchedSelf_;  // cells of a number that a game holds twice
    GameMeetings gameMeetings_;
    BackToBacks backToBacks_;
    bool meetingsDirty_ = false;  // a count stopped half-way: clear everything next time
    PairTerms terms_;
};

}  // namespace flat
