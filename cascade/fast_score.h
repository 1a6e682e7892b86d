// The score of a search's trial worked out from what its moves changed: LadderPlanner's fast
// evaluator.
//
// It keeps, for the grid it follows, every count the score is made of (who meets whom, each
// team's colours, opponents, games and back-to-backs) and their totals. A trial is priced
// without writing what it would change: the cells that differ tell which meetings, colours,
// back-to-backs and teams' first and last games change, and most trials are above the cutoff
// once these parts of whole numbers are known. Only then are the mean opponents of the teams
// the trial touches worked out, and only for a trial that may be kept the difficulty penalty
// in full, summed over every team in the full rescore's order, so it rounds alike. A kept
// trial writes what it worked out; a dropped one has nothing to undo but its meetings and
// colours, which are counted in place.
//
// Every score equals the full rescore's bit for bit. Wherever the full rescore raises an error
// for a trial (a pair meeting too often, a total past 32 bits, a penalty too large) or might,
// the trial goes to the full rule, which raises it with its own message.
//
// It is made from a snapshot of the settings and never reads the form, so several can run at
// once. The form's report tables are filled by the full rescore when a report needs them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fast_score_bounds.h"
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
    // Called for every game of every move, so kept inline: the game's row is saved the first
    // time.
    void Touch(const TGames& trial, int64_t game) {
        const std::size_t g = static_cast<std::size_t>(game);
        if (gameStamp_[g] == trialStamp_) return;
        gameStamp_[g] = trialStamp_;
        const int32_t* row = trial.Row(game);
        touched_[touchedCount_++] = {static_cast<int32_t>(game), {row[0], row[1], row[2]}};
        if (touchedCount_ == touched_.size()) MakeTouchedRoom();
    }
    // The trial's score, as the full rescore gives it; or, where the score is surely above
    // `cutoff` and the full rescore raises nothing for it, any value above `cutoff`.
    int32_t Score(const TGames& trial, int32_t cutoff);
    // The trial becomes the grid: the games it changed are copied into `grid`.
    void Accept(const TGames& trial, TGames& grid);
    // The trial is dropped: its games get their old rows back, the meetings and colours too.
    void Reject(TGames& trial);

    // Where the counts kept differ from a recount (empty when they agree): between trials, or
    // after Score, when the meetings (and the colours, if it got that far) are the trial's and
    // the rest the grid's.
    std::string Difference(const TGames& trial) const;

    // Whether trials are scored here (and not by the full rule).
    bool Usable() const { return usable_; }

private:
    // What is kept per team.
    struct Team {
        int64_t opponentSum = 0;
        int32_t opponentCount = 0;
        int32_t first = 0;  // its first and last game
        int32_t last = 0;
        int64_t onSite = 0;  // its time-on-site cost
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
    // A count changed in place by the trial, to be put back if it is dropped.
    struct Counted {
        int32_t at;
        int32_t by;
    };
    // A game the trial touched, with its row before the trial.
    struct TouchedGame {
        int32_t game;
        std::array<int32_t, kSlots> old;
    };
    // A cell the trial changed: the team that leaves it and the one that fills it.
    struct Cell {
        int32_t left, joined;
        int32_t game, slot;
    };
    // What the trial makes of one boundary's back-to-backs.
    struct Boundary {
        int32_t at;
        int32_t count;
    };
    // What the trial makes of one team's first and last game: the games it leaves and joins
    // (a game left and joined again counted both ways), a few at most; more make the trial
    // crowded. Kept by team, valid while stamped with the trial.
    static constexpr int32_t kPlaceInline = 4;
    struct Placed {
        uint64_t stamp = 0;
        int32_t leaves = 0, joins = 0;
        int32_t left[kPlaceInline] = {}, joined[kPlaceInline] = {};
        int32_t first = 0, last = 0;
        int64_t onSite = 0;
    };
    // What the trial makes of one team's opponents.
    struct Opponents {
        int32_t team;
        int64_t sum;
        int32_t count;
        double difficulty;  // the trial's mean opponent
        double was;         // the grid's
    };
    struct Terms {
        int32_t team;
        int64_t low, high, wild;
    };

    bool Build(const TGames& grid);
    void StaticBounds();
    static constexpr std::size_t kTouchedRoom = 16;
    void MakeTouchedRoom();
    std::span<const TouchedGame> Touched() const { return {touched_.data(), touchedCount_}; }
    int32_t PairAt(int32_t x, int32_t y) const {
        const int32_t lo = x < y ? x : y, hi = x ^ y ^ lo;
        return (lo - 1) * teams_ + (hi - 1);
    }
    // What a pair `gap` apart that never meets saves when it first meets.
    int64_t NeverMetSaving(int32_t gap) const {
        const int32_t* cost = pairCost_.data() + static_cast<std::size_t>(gap) * (kOverMet + 1);
        return cost[0] > cost[1] ? cost[0] - cost[1] : 0;
    }
    // Team `team`'s terms of the difficulty penalty, bounded, from the mean opponents in
    // difficulty_. Summed in locals and written once: a caller reading the three at once
    // would wait for stores made one by one.
    Terms TermsOf(int32_t team) const {
        const std::size_t i = static_cast<std::size_t>(team - 1);
        const double* targets = settings_.targets.data();
        int64_t low = 0, high = 0, wild = 0;
        BoundTerm(TargetMissCost(difficulty_[i], targets[i]), low, high, wild);
        if (team < teams_) {
            BoundTerm(NeighbourMissCost(difficulty_[i], targets[i], difficulty_[i + 1], targets[i + 1]), low, high,
                      wild);
            const int64_t outOfOrder = difficulty_[i] > difficulty_[i + 1] ? static_cast<int64_t>(kOutOfOrder) : 0;
            low += outOfOrder;
            high += outOfOrder;
        }
        return {team, low, high, wild};
    }
    int32_t BackToBacks(const TGames& grid, int32_t boundary) const;

    // The parts of a trial, in the order Score works them out.
    void MatchMovedRows(const TGames& trial);
    void FollowMeetings();
    template <bool kMayMeetTooOften>
    void FollowMeetingsWithin();
    void FollowColours();
    void Colour(int32_t team, int32_t slot, int32_t by);
    void FollowBoundaries(const TGames& trial);
    void PlaceCells();
    int64_t OnSiteLeast();
    void PlaceTeams();
    std::span<const Cell> Cells() const { return {cells_.data(), static_cast<std::size_t>(changedCells_)}; }
    void UnflipMasks();
    void FollowPlacesByMasks();
    template <bool kCountArrivals>
    void FollowPlacesByMasksWith();
    void CommitMasks();
    void CommitPlaces();
    void Place(int32_t team, int32_t game, bool joins);
    void PlaceTeam(Placed& placed, int32_t team) const;
    int64_t CrowdedOnSite(const TGames& trial);
    void FollowOpponents();
    void OpponentChange(int32_t team, int64_t sum, int32_t games);
    void RestoreDifficulties();
    void CountPairsMeeting();
    bool MeetingsWait(int32_t cutoff, int64_t onSite, int32_t selfLeast) const;
    void CountRemovalSavings();
    bool SurelyAbove(int32_t cutoff, int64_t known, int64_t penaltyLow, int64_t penaltyHigh,
                     int64_t penaltyWild) const;
    int32_t FullRule(const TGames& trial);
    void Commit();
    void UndoCounts();
    void EndTrial();

    ScoreSettings settings_;
    bool usable_ = false;
    int32_t teams_ = 0, games_ = 0;
    int64_t fair_ = 0;
    // What a pair `gap` apart costs for meeting m times, at gap × 9 + m (m = 8: more than
    // kMostMeetings, which the full rule refuses).
    std::vector<int32_t> pairCost_;
    // The most the difficulty penalty can come to for any arrangement of the grid's cells, and
    // whether it has such a bound.
    int64_t mostPenalty_ = 0;
    bool penaltyBounded_ = false;
    // The price of a pair meeting so many times, and how many pairs of the grid meet 0 to 7
    // times or more often, with the most any pair meets.
    std::array<int32_t, 8> timesPlayed_{};
    std::array<int64_t, kOverMet + 1> pairsMeeting_{};
    int32_t mostMet_ = 0;
    // The most that so many meetings taken away can save, from the tally of pairs by meetings;
    // and what the neighbours that never meet cost, the most meetings made can save.
    static constexpr int32_t kSavingsKept = 64;
    std::array<int64_t, kSavingsKept + 1> removalSavings_{};
    int64_t nearBonus_ = 0;

    // The counts of the grid; during a trial the meetings and colours are the trial's.
    std::vector<int32_t> plays_;       // meetings of teams lo < hi at (lo - 1) × teams + hi - 1
    std::vector<int32_t> colour_;      // each team's games in each slot, at (team - 1) × 3 + slot
    std::vector<Team> team_;           // by team number - 1
    std::vector<double> difficulty_;   // each team's mean opponent
    std::vector<int64_t> expected_;    // each team's place in the schedule
    std::vector<int32_t> listStart_;   // where each team's games begin in gamesOf_
    std::vector<int32_t> gamesOf_;     // each team's games in order, one entry a slot it holds
    std::vector<int32_t> backToBacks_;  // back-to-backs between games g and g + 1
    Totals totals_;

    // The trial: the games it touched with their rows before it, and what it makes of the
    // counts it changes.
    uint64_t trialStamp_ = 1;
    std::vector<uint64_t> gameStamp_, boundaryStamp_, opponentStamp_, penaltyStamp_;
    std::vector<int32_t> opponentIndex_;  // by team: its entry in opponents_ while stamped
    std::vector<TouchedGame> touched_;  // the first touchedCount_, with room for one more
    std::size_t touchedCount_ = 0;
    TrialList<int32_t> changed_;  // the touched games (their index in touched_) the trial changed
    // The cells of the changed games that differ, game by game as in changed_ and slot by slot,
    // listed once so that the passes over them branch on nothing the moves drew; and by position
    // in changed_, where its game's cells end.
    std::vector<Cell> cells_;
    std::vector<int32_t> cellsEnd_;
    bool rowsOnlyMoved_ = false;    // every changed game holds a row another held before
    int32_t newSelfGames_ = 0;      // the changed games that hold a team twice in the trial
    // By touched game: its old row, or its new one, only moved to or from another touched game.
    std::vector<uint8_t> keepsOld_, keepsNew_;
    std::vector<uint64_t> oldKeys_, newKeys_;  // by touched game: its rows packed in one number
    std::vector<const int32_t*> newRows_;      // by touched game: its row in the trial
    TrialList<Counted> metLog_, colourLog_;
    std::vector<Boundary> boundaries_;
    std::vector<Placed> placedBy_;   // by team number - 1
    TrialList<int32_t> placedTeams_;  // the teams stamped in placedBy_
    int32_t mostArrivals_ = 0;        // the most cells the trial fills with one team
    // Each team's games as bits, in grids of at most 64 games; during a trial that placed its
    // teams by them, the trial's.
    std::vector<uint64_t> gamesMask_;
    bool masksFit_ = false;
    bool masksFlipped_ = false;
    // By team: its time-on-site cost, the trial's for the teams it placed by the words; and the
    // cells the trial fills with it, 0 between the passes.
    std::vector<int64_t> onSiteNow_;
    std::vector<int32_t> arrivals_;
    bool coloursCounted_ = false;  // the colours are the trial's
    bool crowded_ = false;  // a team leaves or joins too many games: time on site counted afresh
    int32_t changedCells_ = 0;  // the cells listed in cells_
    double penalty_ = 0;  // the grid's difficulty penalty, as the full rule sums it
    double trialPenalty_ = 0;
    std::vector<Opponents> opponents_;
    TrialList<Terms> terms_;
    Totals trialTotals_;
    bool worked_ = false;   // every part of the trial was worked out (Accept may write it)
    bool rebuild_ = false;  // the full rule scored a trial that may be kept: recount at Accept

    // The full rule's own tables, for the trials it scores.
    TPlays fullPlays_;
    TColourCount fullRed_, fullBlue_, fullYellow_;
    TDifficulties fullDifficulties_;
    int32_t fullTimesPlayed_ = 0, fullPlaySelf_ = 0, fullTimeOnSite_ = 0, fullPenalty_ = 0;
    std::string fullBackToBack_;
    ScoreScratch fullScratch_;
};

}  // namespace cascade
