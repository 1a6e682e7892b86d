// The score of a search's trial worked out from what its moves changed: LadderPlanner's fast
// evaluator.
//
// It keeps, for the grid it follows, every count the score is made of (who meets whom, each
// team's colours, opponents, games and back-to-backs) and their totals, and at each trial
// takes out what the touched games held and puts in what they hold now. It prices them with
// the rules of scoring_rules.h, the same as the full rescore, and answers what the full rescore
// answers for the same grid, bit for bit: the difficulty penalty, a sum of reals, is summed
// over every team in the full rescore's order. Wherever the full rescore raises an error for a
// trial (a pair meeting too often, a total past 32 bits, a penalty too large) or might, it
// hands that trial to the full rule, which raises it with its own message.
//
// A trial goes: Touch before each game the moves change, Score, then Accept or Reject. Between
// trials the trial grid equals the grid. A rejected trial is undone from a log of the old
// values of what it changed; a kept one copies only the touched games into the grid.
//
// It is made from a snapshot of the settings and never reads the form, so several can run at
// once. The form's report tables are filled by the full rescore when a report needs them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scoring_rules.h"

namespace cascade {

class TFastScore {
public:
    explicit TFastScore(ScoreSettings settings);

    const ScoreSettings& Settings() const { return settings_; }

    // Brings the evaluator in step with `grid` and copies it into `trial`. Never raises: a grid
    // or settings the full rescore refuses leave every trial to the full rule.
    void Reset(const TGames& grid, TGames& trial);
    // Whether the grid still has the shape of the last Reset.
    bool InStep(const TGames& grid) const { return grid.Games() == games_; }
    // Game `game` of the trial grid is about to change.
    void Touch(const TGames& trial, int64_t game) {
        const std::size_t g = static_cast<std::size_t>(game);
        if (gameStamp_[g] != trialStamp_) Save(trial, static_cast<int32_t>(game));
    }
    // The trial's score, as the full rescore gives it; or, where the score is surely above
    // `cutoff` and the full rescore raises nothing for it, any value above `cutoff`.
    int32_t Score(const TGames& trial, int32_t cutoff);
    // The trial becomes the grid: the games it changed are copied into `grid`.
    void Accept(const TGames& trial, TGames& grid);
    // The trial is dropped: its games get their old rows back and every count its old value.
    void Reject(TGames& trial);

    // Where the counts kept differ from a recount of `trial` after Score (empty when they agree
    // or when the last trial was not followed here).
    std::string Difference(const TGames& trial) const;

    // Whether trials are scored here (and not by the full rule).
    bool Usable() const { return usable_; }

private:
    // What is kept per team; a trial saves a team's state before it first changes it.
    struct Team {
        int64_t opponentSum = 0;
        int32_t opponentCount = 0;
        int32_t listSize = 0;  // entries in its list of games (one a slot it holds)
        int32_t first = 0;     // its first and last game
        int32_t last = 0;
        int64_t onSite = 0;    // its time-on-site cost
        // Its terms of the difficulty penalty (its own miss, and its miss against the next
        // team's with the cost of lying above it) rounded down and up; "wild" where a term is
        // too large, or not a number, to bound this way.
        int64_t penaltyLow = 0;
        int64_t penaltyHigh = 0;
        int64_t penaltyWild = 0;
    };
    // The totals of the score's parts.
    struct Totals {
        int64_t pairs = 0;        // the priced meetings of pairs that meet at most kMostMeetings times
        int64_t overMet = 0;      // pairs meeting more often: the full rule refuses the grid
        int64_t selfGames = 0;    // games holding a team more than once
        int64_t colour = 0;       // games over a fair share of one colour
        int64_t backToBacks = 0;
        int64_t onSite = 0;
        int64_t penaltyLow = 0, penaltyHigh = 0, penaltyWild = 0;  // the sums of the teams' bounds
    };
    // A meeting a changed game takes out or puts in: the pair's entry in plays_ and how far
    // apart the two are.
    struct Pair {
        int32_t at;
        int32_t gap;
    };
    struct Logged {
        int32_t* at;
        int32_t old;
    };

    bool Build(const TGames& grid);
    void StaticBounds();
    void Save(const TGames& trial, int32_t game);
    Team& Changing(int32_t team);
    void Set(int32_t& at, int32_t value) {
        log_.push_back({&at, at});
        at = value;
    }
    int32_t PairAt(int32_t x, int32_t y) const {
        const int32_t lo = x < y ? x : y, hi = x ^ y ^ lo;
        return (lo - 1) * teams_ + (hi - 1);
    }
    void Meet(const Pair& pair, int32_t by);
    void Colour(int32_t team, int32_t slot, int32_t by);
    void OpponentChange(int32_t team, int64_t sum, int32_t games);
    void TeamPenalty(int32_t team);
    int32_t BackToBacks(const TGames& grid, int32_t boundary) const;
    void MatchMovedRows(const TGames& trial);
    void FollowMeetingsAndColours(const TGames& trial);
    void FollowOpponents();
    void FollowGames();
    bool SurelyAbove(int32_t cutoff, int64_t known, int64_t penaltyLow, int64_t penaltyHigh,
                     int64_t penaltyWild) const;
    int32_t FullRule(const TGames& trial);
    void EndTrial();

    ScoreSettings settings_;
    bool usable_ = false;
    bool following_ = false;  // the trial's counts are being followed (Reject undoes them)
    bool followed_ = false;   // the last Score followed every count of its trial
    int32_t teams_ = 0, games_ = 0;
    int64_t fair_ = 0;
    // What a pair `gap` apart costs for meeting m times, at gap × 9 + m (m = 8: more than
    // kMostMeetings, which the full rule refuses).
    std::vector<int32_t> pairCost_;
    // The most the difficulty penalty can come to for any arrangement of the grid's cells, and
    // whether it has such a bound.
    int64_t mostPenalty_ = 0;
    bool penaltyBounded_ = false;

    // The counts of the grid (during a trial: of the trial).
    std::vector<int32_t> plays_;        // meetings of teams lo < hi at (lo - 1) × teams + hi - 1
    std::vector<int32_t> colour_;       // each team's games in each slot, at (team - 1) × 3 + slot
    std::vector<Team> team_;            // by team number - 1
    std::vector<double> difficulty_;    // each team's mean opponent
    std::vector<int64_t> expected_;     // each team's place in the schedule
    std::vector<int32_t> listStart_;    // where each team's games begin in gamesOf_
    std::vector<int32_t> gamesOf_;      // each team's games, one entry a slot it holds
    std::vector<int32_t> backToBacks_;  // back-to-backs between games g and g + 1
    Totals totals_;

    // The trial: the games it touched with their rows before it, the teams and boundaries it
    // changed, and the old value of every count it wrote.
    uint64_t trialStamp_ = 1;
    std::vector<uint64_t> gameStamp_, teamStamp_, penaltyStamp_, boundaryStamp_;
    std::vector<int32_t> touched_;
    std::vector<std::array<int32_t, kSlots>> oldRows_;
    std::vector<int32_t> changedTeams_;
    std::vector<Team> savedTeams_;
    std::vector<double> savedDifficulties_;
    std::vector<int32_t> penaltyTeams_;
    std::vector<int32_t> boundaries_;
    std::vector<int32_t> changed_;  // the touched games (their index in touched_) the trial changed
    // By touched game: its old row, or its new one, only moved to or from another touched game.
    std::vector<uint8_t> keepsOld_, keepsNew_;
    std::vector<uint64_t> oldKeys_, newKeys_;  // by touched game: its rows packed in one number
    std::vector<const int32_t*> newRows_;      // by touched game: its row in the trial
    std::vector<uint64_t> opponentStamp_;
    std::vector<int32_t> opponentsChanged_;
    std::vector<Logged> log_;
    Totals savedTotals_;

    // The full rule's own tables, for the trials it scores.
    TPlays fullPlays_;
    TColourCount fullRed_, fullBlue_, fullYellow_;
    TDifficulties fullDifficulties_;
    int32_t fullTimesPlayed_ = 0, fullPlaySelf_ = 0, fullTimeOnSite_ = 0, fullPenalty_ = 0;
    std::string fullBackToBack_;
    ScoreScratch fullScratch_;
};

}  // namespace cascade
