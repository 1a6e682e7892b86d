// The fast evaluator of Go's trials: the score of the trial grid, kept up to date as the moves
// change it, so that a trial costs in proportion to the games and teams it touches.
//
// It answers exactly what the full rescore (TMainForm::ScoreGridFull) answers for the same grid:
// it is built from the same rules (scoring_rules.h), keeps every real-valued sum in the full
// rescore's order (or proves it rounds to the same integer without summing again), and hands
// a trial to the full rescore whenever a checked operation might fail there, so that errors
// too come with the same message at the same trial. It keeps its own tables; the form's
// tables and texts are filled by the full rescore when a report needs them.
//
// A trial goes: Touch before each game the moves change, ScoreGrid, then Accept or Reject.
// Between trials the trial grid equals the grid.
//
// The search asks only whether a trial scores at most its best, and most trials score well
// above it; given that best as a cutoff, the evaluator may stop as soon as the parts worked out
// and the least the others can add put the trial above it, provided no check of the full
// rescore can fail on it, and answer `cutoff + 1`. Check mode holds every such answer to the
// full rescore's score.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ordered_sum.h"
#include "common/undo_log.h"
#include "burst_score.h"
#include "form.h"
#include "score_model.h"
#include "scoring_rules.h"

namespace partial {

class TFastScore {
public:
    // Brings the evaluator in step with `grid` (the trial grid equals it) under `model`, made for
    // it. `fullScore` is the full rescore's score of `grid` under the model's settings (none
    // where it failed), `rescored` the form whose tables that rescore just filled (read only to
    // say where the two disagree; none on a thread of its own, which may not read the form). Never raises: settings or a grid the full rescore refuses, or
    // tables too large to keep twice, leave every trial to the full rescore.
    void Reset(const TGrid& grid, std::shared_ptr<const TScoreModel> model, std::optional<int32_t> fullScore,
               const TMainForm* rescored);
    // Whether the grid's shape is still that of the last Reset (the caller compares the rest).
    bool SameShape(const TGrid& grid) const;
    // Whether trials are scored here (and not handed to the full rescore).
    bool Usable() const { return usable_; }

    // Game `game` of the trial grid is about to change.
    void Touch(const TGrid& trial, int32_t game) {
        if (gameStamp_[static_cast<std::size_t>(game)] != trialStamp_) Save(trial, game);
    }
    // Into `score`, the score of the trial grid as the touched games left it, as the full rescore
    // gives it; or, where that score is surely above `cutoff`, `cutoff + 1` (and Above() says
    // so). False where the full rescore must score the trial (it may fail a check there).
    bool Score(const TGrid& trial, int32_t cutoff, int32_t& score);
    // The last trial was put above the cutoff without its score worked out.
    bool Above() const { return above_ || (deferred_ && burst_.Above()); }
    // The trial is kept: the games it changed are copied into the grid.
    void Accept(const TGrid& trial, TGrid& grid);
    // The trial is dropped: its games take the grid's rows again and every table entry it
    // changed its old value.
    void Reject(TGrid& trial);

    // The grid as it was when it was scored last: `trial` with the games changed since put back.
    // Calls `use` on it and leaves `trial` as it was.
    template <class F>
    void WithLastScored(TGrid& trial, F&& use);

    // Where the evaluator's tables disagree with the tables of `rescored`, right after its full
    // rescore scored the same grid (empty when they agree, or when the last trial was not scored
    // here), or where it disagreed with the full rescore on the grid of the last Reset.
    std::string Difference(const TMainForm& rescored, bool atReset = false) const;

    // The settings of the last Reset (after one).
    const TScoreSettings& Settings() const { return model_->settings; }

private:
    using UndoLog = common::UndoLog;
    using TeamSum = common::OrderedSum;  // a sum taken team by team in the full rescore's order

    void Save(const TGrid& trial, int32_t game);
    void Game(const int32_t* before, const int32_t* row, int32_t game);
    void OneSlot(const int32_t* before, const int32_t* row, int32_t game, int32_t j, uint64_t kept);
    void Opponents(int32_t team, int64_t sum, int sign, int32_t game);
    // What a changed game's meetings add to the totals.
    struct MeetingChange {
        int64_t timesPlayed = 0, badPairs = 0, playSelf = 0, badSelf = 0;
    };
    // The entry of plays_ of teams a and b (from 0), the lower first; without a branch, as which
    // of the two is lower is a coin toss.
    [[gnu::always_inline]] std::size_t PairAt(int32_t a, int32_t b) const {
        const int32_t lo = a < b ? a : b, hi = a ^ b ^ lo;
        return static_cast<std::size_t>(lo) * static_cast<std::size_t>(teams_) + static_cast<std::size_t>(hi);
    }
    void Meet(int32_t a, int32_t b, int sign, MeetingChange& change);
    void ApplyMeetings();
    void MarkTeam(int32_t t);
    // A meeting of teams a and b (from 0) a changed game adds (sign 1) or takes away (-1).
    struct MeetingMove {
        int32_t a, b, sign;
    };
    // The parts of a trial's score that are worked out before its teams' opponents and colours.
    struct KnownParts {
        int64_t timesPlayed = 0, playSelf = 0, badTerms = 0, backToBack = 0;
        bool roundedOnSite = false;  // timeOnSite is the time-on-site sum rounded
        int64_t timeOnSite = 0, onSiteTotal = 0, maxOnSiteLeast = 0, maxOnSiteMost = 0;
    };
    void Gather(const TGrid& trial, bool everyTeam);
    bool Apply(const TGrid& trial, bool everyTeam, int32_t cutoff);
    void NotePair(int32_t first);
    bool Preview(const TGrid& trial, KnownParts& known);
    KnownParts Known() const;
    void ForgetGathered();
    void TeamGames(int32_t t, bool everyTeam, int32_t& onSiteFrom);
    void TeamOpponentsAndColours(int32_t t, bool everyTeam, int32_t& difficultyFrom);
    void PairChange(int32_t first, const TGrid& trial);
    // Follows the touched games; true where it stopped, the score surely above `cutoff`, before
    // the teams' opponents and colours were taken up (the trial is then only fit to be undone).
    bool Update(const TGrid& trial, bool everyTeam, int32_t cutoff = TBurstScore::kNoCutoff);
    bool SurelyAbove(int32_t cutoff, const KnownParts& known) const;
    bool TryKnownParts(const KnownParts& known, rules::Parts& parts) const;
    void BoundTeams(const TGrid& grid);
    void TeamDifficulty(int32_t t, int32_t& firstChanged);
    double SpanCost(const uint64_t* present) const;
    struct TeamState;
    static bool SameSpanCost(const TeamState& team, const double* addends, double cost);
    void TeamOnSite(int32_t t, int32_t& firstChanged);
    void SiteDelta(int32_t game, int sign);
    void SiteCount(int32_t game);
    void Replay(int32_t difficultyFrom);
    template <class Add>
    void TeamColour(int32_t t, Add&& add) const;
    bool TryScore(int32_t& score) const;
    // The trial is left to the full rescore.
    bool InFull() {
        scoredHere_ = false;
        return false;
    }

    // What the evaluator keeps of one team beside its colour counts, games and time-on-site
    // costs. A recorded trial saves it whole before it first changes it, and a rejected trial
    // puts it back. Invariant: opponentSum and opponentSlots sum every game of the team;
    // difficulty is its mean opponent (-1 without games), evenCost its cost; the entries are
    // what it adds to the three real-valued sums; addendCount is the number of its time-on-site
    // costs.
    struct TeamState {
        int64_t opponentSum = 0, opponentSlots = 0;
        double difficulty = -1.0, evenCost = 0.0;
        TeamSum::Entry difficultyEntry, colourEntry, onSiteEntry;
        int32_t addendCount = 0;
        bool hasGames = false;
    };

    std::shared_ptr<const TScoreModel> model_;
    bool usable_ = false;
    bool scoredHere_ = false;  // the last trial was scored by this evaluator
    std::string disagreed_;    // how it disagreed with the full rescore at Reset (a fault)
    // The settings in force, as read at Reset.
    int32_t teams_ = 0, perGame_ = 0, slots_ = 0, games_ = 0, scoreFrom_ = 0, gamesPerTeam_ = 0;
    bool sessions_ = false;
    int32_t words_ = 0;  // 64-bit words per team in the game bit rows

    // Trial bookkeeping: the games changed since the last scoring, with their rows before.
    uint32_t trialStamp_ = 1;
    std::vector<uint32_t> gameStamp_;
    std::vector<int32_t> touched_;
    std::vector<int32_t> saved_;  // touched_.size() rows of slots_ cells
    bool recorded_ = false;         // this trial's changes are in the undo log
    bool deferred_ = false;         // this trial was scored by the full rescore, not followed
    bool above_ = false;            // this trial stopped short, its score surely above the cutoff
    int32_t burstGames_ = 0;        // more changed games than this are scored in full
    // Once rejected, until the next scoring: the rejected trial's games and their rows, so that
    // the grid scored last can still be shown.
    bool rejectedShown_ = false;
    std::vector<int32_t> rejected_;
    std::vector<int32_t> rejectedRows_;
    UndoLog undo_;
    uint32_t pairStamp_ = 1;
    std::vector<uint32_t> pairSeen_;

    // The changed games' net changes by team (opponents, colours, games played), gathered
    // before the teams take them up.
    std::vector<uint32_t> teamStamp_;
    std::vector<int32_t> dirtyTeams_;
    std::vector<int64_t> sumDelta_, slotsDelta_;
    // The meetings the changed games add and take away, and the scored pairs of consecutive
    // games with a changed game, gathered before the tables take them up.
    std::vector<MeetingMove> meetings_;
    std::vector<int32_t> changedPairs_;
    std::vector<int32_t> colourDelta_;
    std::vector<uint64_t> presentDelta_;

    // Meetings. Invariant: plays_ holds the Plays table of the trial grid at and above its
    // diagonal; totals_.timesPlayed and totals_.playSelf are the sums of the terms of its pairs
    // and diagonal, totals_.badPairs and totals_.badSelf the number of those terms the full
    // rescore would refuse.
    std::vector<int32_t> plays_;

    // Colours: count by team and slot (team-major).
    std::vector<int32_t> colour_;

    // Every team's state, and the states a recorded trial changed, as they were before it.
    std::vector<TeamState> team_;
    std::vector<std::pair<int32_t, TeamState>> savedTeams_;
    // Difficulty.
    std::vector<double> cascadeCost_;  // two addends per neighbour pair (0 where none)
    // Where the difficulty costs cannot be negative (and have no cascade): the most one team's
    // difficulty cost can be, and the least and most its colour costs can add (and their
    // magnitude), for any arrangement of the grid's cells.
    bool bounded_ = false;
    double teamDifficultyMost_ = 0;
    rules::ColourBounds teamColour_{};

    // On site, from the first scored game on. Invariant: present_ holds, per team, the games it
    // plays; onSite_, with sessions, the games it is on site (waits filled in; without sessions
    // they are the games it plays); siteCount_ per game the number of teams on site,
    // siteHistogram_ the number of games by that count, and totals_.onSiteTotal and
    // totals_.maxOnSite their sum and largest.
    std::vector<uint64_t> present_, onSite_, scratch_;
    std::vector<int32_t> siteCount_, siteHistogram_;
    std::vector<int32_t> siteDelta_, changedGames_;  // net changes gathered from the teams
    // The time-on-site costs of each team in order (zeros left out), addendsPerTeam_ a team, of
    // which the team's addendCount are used.
    int32_t addendsPerTeam_ = 0;
    std::vector<double> addends_, newAddends_;

    // Back to back: the pairs of consecutive games that are scored (both from the first scored
    // game on, in one session). Invariant: backToBack_[g] counts the pairs of slots of games g
    // and g + 1 holding the same team where that pair is scored (else 0), totals_.backToBack
    // their sum.
    std::vector<int32_t> backToBack_;

    // The real-valued sums, as the full rescore accumulates them team by team; the cascade
    // costs follow the even-difficulty costs.
    TeamSum difficultySum_, colourSum_, onSiteSum_;

    // Every single value a trial changes, saved before it and put back whole when it is undone.
    struct Totals {
        int64_t timesPlayed = 0, badPairs = 0, playSelf = 0, badSelf = 0;
        int64_t onSiteTotal = 0;
        int32_t maxOnSite = 0;
        int64_t backToBack = 0;
        double cascadeBase = 0.0, cascadeTotal = 0.0;
        double difficulty = 0.0, colour = 0.0, onSite = 0.0;
        TeamSum::State difficultySum, colourSum, onSiteSum;
    } totals_, savedTotals_;
    void SaveTotals();
    void RestoreTotals();

    // Bursts (more than burstGames_ changed games) are scored whole, from scratch; the tables
    // above follow a burst only once it is kept.
    TBurstScore burst_;
};

template <class F>
void TFastScore::WithLastScored(TGrid& trial, F&& use) {
    const auto slots = static_cast<std::size_t>(trial.Slots());
    auto swapBack = [&] {
        for (std::size_t i = 0; i < touched_.size(); ++i) {
            int32_t* row = trial.Row(touched_[i]);
            std::swap_ranges(row, row + slots, saved_.begin() + static_cast<std::ptrdiff_t>(i * slots));
        }
    };
    auto swapRejected = [&] {
        if (!rejectedShown_) return;
        for (std::size_t i = 0; i < rejected_.size(); ++i) {
            int32_t* row = trial.Row(rejected_[i]);
            std::swap_ranges(row, row + slots, rejectedRows_.begin() + static_cast<std::ptrdiff_t>(i * slots));
        }
    };
    swapBack();
    swapRejected();
    try {
        use(static_cast<const TGrid&>(trial));
    } catch (...) {
        swapRejected();
        swapBack();
        throw;
    }
    swapRejected();
    swapBack();
}

}  // namespace partial
