// The evaluator of EvenPlanner's search: it keeps the meeting count of every pair of numbers,
// the sums of the score's parts and the back-to-backs of every game and the next, and follows
// the moves of a trial, so that a trial costs the places its moves change instead of a
// rescore of the whole grid. It reads only the settings it was made with, never the form.
//
// A grid the rules cannot count this way (one that no longer fits the settings, a count that
// could pass 32 bits, a table the machine cannot hold) is scored in full at every trial, so
// that the trial fails with the full rescore's error.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/grid.h"
#include "common/memory.h"
#include "grid_scorer.h"
#include "score_rules.h"

namespace flat {

class FastScore {
public:
    explicit FastScore(const ScoreSettings& settings) : settings_(settings) {}

    const ScoreSettings& Settings() const { return settings_; }
    // What the evaluator keeps for a grid of `games` games of `slots` places and N = `teams`.
    static void AddBytes(common::MemoryEstimate& need, int64_t games, int32_t slots, int32_t teams);

    // The trial grid becomes a copy of the grid, and the counts those of the grid.
    void Reset(const common::Grid& grid, common::Grid& trial);
    // The grid has the shape the evaluator was reset with (the form tells whether it changed).
    bool InStep(const common::Grid& grid) const { return grid.Games() == games_ && grid.Slots() == slots_; }
    // Game `game` of the trial is about to change: its places are kept once per trial.
    void Touch(const common::Grid& trial, int64_t game);
    // The trial's score, exact whatever the cutoff, or the full rescore's error.
    int32_t Score(const common::Grid& trial, int32_t cutoff);
    // The touched games go into the grid; or back into the trial, and the counts with them.
    void Accept(const common::Grid& trial, common::Grid& grid);
    void Reject(common::Grid& trial, const common::Grid& grid);
    // What the kept counts have that a fresh count of the trial has not; empty when none.
    std::string Difference(const common::Grid& trial) const;

private:
    // Whether the rules can count `grid` here, as the full rescore would without an error.
    bool Countable(const common::Grid& grid) const;
    // Counts every pair, sum and back-to-back of `grid` afresh.
    void Count(const common::Grid& grid);
    // The place `slot` of a game whose first places are `row` changes from number `from` to
    // `to`: its pairs with every other place of the game move from one cell to the other.
    void Replace(const int32_t* row, int32_t slot, int32_t from, int32_t to);
    // Adds `delta` meetings to the pair of 0-based numbers a and b, logged for Reject.
    void Meet(int64_t a, int64_t b, int32_t delta);
    // Recounts the back-to-backs of game `edge` and the next.
    void RecountEdge(const common::Grid& trial, int64_t edge);
    // Whether back-to-backs cost anything: without a penalty they are not counted at all, as
    // they add nothing to any score (the report lists them from the grid it shows).
    bool Penalised() const { return settings_.penalty != 0; }
    // Ends a trial: nothing is touched or logged.
    void EndTrial();

    ScoreSettings settings_;
    bool counting_ = false;  // false: every trial is scored in full
    GridScorer full_;
    int32_t games_ = -1, slots_ = -1;
    int64_t side_ = 0;  // N + 1

    // The meeting counts: cell a·side + b for the pair a < b (0-based), a·side + a for the pairs
    // of places of one game that both hold a.
    std::vector<int32_t> meetings_;
    PairTerms terms_;
    int64_t termSum_ = 0;    // the terms of all pairs a < b within 32 bits
    int64_t hugeTerms_ = 0;  // the pairs whose term is past 32 bits
    int64_t selfPairs_ = 0;  // the pairs of places of one game that hold one number
    int64_t backToBacks_ = 0;
    std::vector<int64_t> edges_;  // the back-to-backs of each game and the next, when Penalised
    BackToBacks edgeCounter_;
    GameMeetings gameMeetings_;

    // The trial under way: the games touched, each one's places as they were, and what the
    // score changed, to put back on Reject.
    std::vector<int32_t> touched_;
    std::vector<int32_t> saved_;         // slots_ places per touched game
    std::vector<uint32_t> touchStamps_;  // a game is touched in this trial when its stamp is stamp_
    uint32_t stamp_ = 1;
    bool scored_ = false;  // the trial's changes are counted and logged
    std::vector<int32_t> working_;  // a touched game's places while its changes are counted
    std::vector<std::pair<int64_t, int32_t>> cellLog_;  // cells and their counts before
    std::vector<std::pair<int64_t, int64_t>> edgeLog_;  // edges and their back-to-backs before
    int64_t termSumBefore_ = 0, hugeTermsBefore_ = 0, selfPairsBefore_ = 0, backToBacksBefore_ = 0;
};

}  // namespace flat
