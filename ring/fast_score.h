// The fast evaluator of Go game's and Go team's trials: the score of the trial grid, kept up to
// date as the moves change it, so that a trial costs what its moves change.
//
// It keeps the meetings of every pair of players, and how often each player appears in each
// round, with the sums the score is made of:
//   - the meeting costs of all pairs;
//   - the games that hold a player twice;
//   - for the rounds compared within themselves, the sum over players of the square of their
//     appearances in the round, less each game's own share: twice the matches between the
//     round's games (a player twice in one game is not matched against itself);
//   - for the pairs of rounds compared, the sum over players of the product of their
//     appearances in the two: the back-to-backs.
// A changed game takes its old players out of these and puts its new ones in, one appearance at
// a time. The score follows from the sums with the full rescore's own rules (scoring_rules.h),
// every overflow check included: the sums are kept in 64 bits, and a score the full rescore
// would refuse is refused with the same error.
//
// It is built from a snapshot of the settings and never reads the form. Settings or a grid the
// full rescore refuses at every trial (a player count changed since Setup, a single player, no
// ring, a player outside the tables), or tables too large to keep, make it unusable: its owner
// then rescores each trial in full, while the evaluator still follows the touched games so
// that a rejected trial is put back.
//
// A trial goes: Touch before each game the moves change, Score, then Accept or Reject. Between
// trials the trial grid equals the grid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/grid.h"
#include "scoring_rules.h"

namespace ring {

class TFastScore {
public:
    // Brings the evaluator in step with `grid` under `settings` and makes `trial` equal to it.
    void Reset(const ScoreSettings& settings, const common::Grid& grid, common::Grid& trial);
    // Whether the grid still has the shape it had at the last Reset.
    bool InStep(const common::Grid& grid) const { return grid.Games() == games_ && grid.Slots() == 3; }
    // Whether Score may be asked (otherwise the trial is for the full rescore).
    bool Usable() const { return usable_; }
    const ScoreSettings& Settings() const { return settings_; }

    // Game `game` of the trial grid is about to change.
    void Touch(const common::Grid& trial, int64_t game) {
        const auto g = static_cast<std::size_t>(game);
        if (stamp_[g] != trialStamp_) Save(trial, g);
    }
    // The trial's score, as ScoreGrid gives it for the same settings, or its error.
    int32_t Score(const common::Grid& trial);
    // The trial is kept: the games it changed are copied into the grid.
    void Accept(const common::Grid& trial, common::Grid& grid);
    // The trial is dropped: its games take their old players again, the tables their old counts.
    void Reject(common::Grid& trial);

    // Where the kept tables and sums differ from those counted afresh from `trial`, the grid
    // scored last; empty when they agree (or when the evaluator is unusable).
    std::string Difference(const common::Grid& trial) const;

private:
    // The sums the score is made of (see above).
    struct Sums {
        int64_t meetingCosts = 0;    // of the pairs whose cost fits in 32 bits
        int64_t overflowPairs = 0;   // pairs whose cost does not
        int64_t gamesHeldTwice = 0;  // games that hold a player twice
        int64_t roundSquares = 0;    // over compared rounds: appearances squared
        int64_t gameSquares = 0;     // over their games: each game's own share
        int64_t backToBacks = 0;
        bool operator==(const Sums&) const = default;
    };
    struct SavedGame {
        int32_t game;
        int32_t row[3];
    };
    struct Change {
        int32_t* at;
        int32_t old;
    };

    void Save(const common::Grid& trial, std::size_t game);
    void NextTrial();
    // What the kept tables and sums are: a game's players go in and out of these.
    struct Tables {
        std::vector<int32_t> plays;
        std::vector<int32_t> appearances;
        Sums sums;
    };
    // Counts `grid` into `tables` afresh; false where it holds a player outside them.
    bool Count(const common::Grid& grid, Tables& tables) const;
    // Takes a game's players out of the tables (sign -1) or puts them in (+1); with kLog every
    // entry changed goes to `log` with its old value first.
    template <bool kLog>
    void Game(const int32_t* row, int32_t game, int32_t sign, Tables& tables, std::vector<Change>& log) const;
    // The cost of `count` meetings: its value, or rules::MeetingCosts::kOverflow.
    int64_t Cost(int32_t count) const { return costs_.TryCost(count); }
    int32_t ScoreOf(const Sums& sums) const;

    ScoreSettings settings_;
    bool usable_ = false;
    int32_t games_ = 0;
    int32_t teams_ = 0;
    int32_t rings_ = 1;
    int32_t rounds_ = 0;
    double expected_ = 0.0;
    rules::MeetingCosts costs_;  // a cache of the rule's values

    // plays: the meetings of players a < b (from 0) at a × teams + b. appearances: those of
    // player p (from 0) in round r at p × (rounds + 2) + r + 1; the places before the first round
    // and after the last stay 0, so a round's neighbours need no test.
    Tables tables_;
    // Whether round r's games are compared with each other (at r), and round r's with the next
    // round's (at r + 1, with 0 before the first round and after the last).
    std::vector<uint8_t> roundCompared_;
    std::vector<uint8_t> nextCompared_;

    // The trial: the games touched with their players before it, the table entries it changed
    // with their old values, and the sums before it.
    std::vector<uint32_t> stamp_;
    uint32_t trialStamp_ = 1;
    std::vector<SavedGame> saved_;
    std::vector<Change> changes_;
    Sums before_;
    bool scored_ = false;
};

}  // namespace ring
