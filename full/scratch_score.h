// The score of a whole trial grid counted from scratch in tables of its own, for the trials
// that change most of the grid (right after an improvement), which cost less counted afresh than
// gathered game by game. It answers only what it can answer safely: without breaks the exact
// score, with breaks only that the trial is above the cutoff (a bound from below that leaves
// the waits out); a trial a term of which might not fit is left to the caller. Most such trials
// are worse than the grid: every term but the meetings is counted first, and a trial already
// above the cutoff with the least the meetings can cost is turned down without counting them.
#pragma once

#include <cstdint>
#include <vector>

#include "scoring.h"

namespace full {

class ScratchScore {
public:
    // What the count needs of the settings, worked out by the fast evaluator.
    struct Rules {
        int32_t teams = 0;
        int32_t games = 0;
        int32_t threeP = 0;
        int32_t share = 0;
        bool withBreaks = false;
        // The cost of a pair by its meetings, below the table's end; a negative entry, or a
        // count past the end, is a cost that might not fit.
        std::vector<int64_t> pairCost;
        // With breaks, the most the time on site can sum to (the term this count leaves out).
        int64_t mostTimeOnSite = 0;
        // The least the meetings of any grid within reach of the swaps can cost, used only when
        // no such grid can make the score fail.
        int64_t leastTimesPlayed = 0;
        bool neverFails = false;
    };

    void SetRules(Rules rules);
    // Whether the trial's score is decided: `score` is then exact when at most `cutoff`, and
    // otherwise some value above it.
    bool Decide(const TGrid& trial, int32_t cutoff, int32_t& score);

private:
    // The cost of the meetings: one walk over the games, adding what each meeting adds to its
    // pair's cost, and a second that puts every count back to none.
    int64_t TimesPlayed(const TGrid& trial);

    Rules rules_;
    // What the m-th meeting of a pair adds to its cost (m >= 1); a count that might not fit
    // adds a sum no score reaches, and every count past it nothing more.
    std::vector<int64_t> added_;
    std::vector<int32_t> meetings_;  // a * teams + b for a < b, none between two counts
    std::vector<int32_t> colour_;    // slot * teams + team
    std::vector<int32_t> firstGame_;
    std::vector<int32_t> lastGame_;
};

}  // namespace full
