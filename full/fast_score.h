// The search's fast evaluator: it keeps the counts the score is made of (who meets whom, the
// colours, where each team is on site, the teams on site per game) and follows a trial's moves
// game by game, so that a trial costs what its moves change instead of a rescore of the grid.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/checked.h"
#include "score_bounds.h"
#include "scoring.h"
#include "scratch_score.h"

namespace full {

class FastScore {
public:
    // Made from the settings alone; it never reads a form.
    explicit FastScore(ScoreSettings settings);
    // A trial touching at least `touches` games is counted from scratch first (0, the default:
    // the size's own measure).
    void SetScratchTouches(std::size_t touches) { scratchTouches_ = touches; }

    const ScoreSettings& Settings() const { return settings_; }

    // The TrialEvaluator interface (common/trial_loop.h). Alone it knows no change but its own
    // trials; the search's adapter adds what only the form knows (fields typed, a new grid).
    void Reset(const TGrid& grid, TGrid& trial);
    bool InStep(const TGrid&) const { return true; }
    // Called for every game of every move, so kept inline: the game's row is saved the first
    // time a trial touches it.
    void Touch(const TGrid& trial, int64_t game) {
        const std::size_t g = common::Index(game, gameStamp_.size());
        if (gameStamp_[g] == stamp_) return;
        gameStamp_[g] = stamp_;
        savedAt_[g] = static_cast<int32_t>(savedEnd_);
        touched_.push_back(static_cast<int32_t>(game));
        touchedBits_[g >> 6] |= uint64_t{1} << (g & 63);
        CopyRow(trial.Row(game), &savedRows_[savedEnd_]);
        savedEnd_ += kScoreSlots;
    }
    int32_t Score(const TGrid& trial, int32_t cutoff);
    void Accept(const TGrid& trial, TGrid& grid);
    void Reject(TGrid& trial, const TGrid& grid);

    // What the counts kept get wrong against a count from scratch of what they describe (the
    // trial once followed, else the grid), empty when nothing: the check mode's view of a drift
    // the score alone would not show.
    std::string Difference(const TGrid& trial) const;

    // Whether trials are followed by the counts; otherwise (settings or a grid the score would
    // refuse, sizes beyond what the counts are made for) every trial is rescored in full.
    bool Follows() const { return follows_; }

private:
    static constexpr int64_t kUnsafeCost = -1;
    // The three slots of a game, copied without a call.
    static void CopyRow(const int32_t* from, int32_t* to) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
    static bool InRow(const int32_t* row, int32_t team) { return row[0] == team || row[1] == team || row[2] == team; }
    // Teams on site in a game without breaks: a team counts once however many slots it holds.
    static int32_t TeamsInGame(const int32_t* row) {
        return 1 + (row[1] != row[0]) + (row[2] != row[0] && row[2] != row[1]);
    }

    struct Segment {
        int32_t prev;  // its first game
        int32_t to;    // its last game
        double fair;
    };

    bool CheckFollowable(const TGrid& grid);
    void Rebuild(const TGrid& grid);
    int32_t FullScore(const TGrid& trial);
    // The counts follow the touched games to the trial (logging what a rejection puts back).
    void Advance(const TGrid& trial, bool log);
    // The score of the counts, or of the full rescore where a term might not fit.
    int32_t ScoreOfCounts(const TGrid& trial);
    // A trial of many moves, scored from the changes to the counts without following them
    // (burst_score.cpp): true when that decides it, the score in `score` (exact when at most
    // `cutoff`; with breaks only a bound from below, which decides only a trial above it).
    bool DecideFromChanges(const TGrid& trial, int32_t cutoff, int32_t& score);
    // A trial whose time on site alone, with the least the meetings can cost, is above the
    // cutoff, found without counting its meetings (burst_score.cpp): true when so, the score a
    // bound from below that is above the cutoff. The costs it works out stay for the count of
    // the changes.
    bool AboveFromTimeOnSite(const TGrid& trial, int32_t cutoff, int32_t& score);
    // Without breaks, the same found sooner: each changed team in turn is costed at least the
    // span of its games that no move touched and the game it gains, until that is enough.
    bool AboveFromSpans(const TGrid& trial, int32_t cutoff, int32_t& score);
    // Either of the two as the settings have it, when it has paid lately.
    bool AboveFromBound(const TGrid& trial, int32_t cutoff, int32_t& score);
    // The least time on site team t can have in the trial: that of the span of its untouched
    // games and game `gained` (none when negative).
    int64_t SpanFloor(int32_t t, int32_t gained) const;
    // The trial's teams laid over the grid's bits in the touched games that changed, or taken
    // off again.
    void LayTrial(const TGrid& trial, bool on);

    // One game changing from row `from` to row `to`; `mark` notes the teams and neighbours
    // whose part must be worked out again.
    void ChangeGame(int32_t game, const int32_t* from, const int32_t* to, bool mark);
    void ChangePair(int32_t a, int32_t b, int32_t delta);
    void ChangeColour(int32_t slot, int32_t team, int32_t delta);
    void SetGameCount(int32_t game, int32_t count);
    // Notes team `team` (1-based) as changed; true the first time in a trial.
    bool MarkTeam(int32_t team) {
        const std::size_t t = std::size_t(team - 1);
        if (teamStamp_[t] == stamp_) return false;
        teamStamp_[t] = stamp_;
        dirtyTeams_.push_back(team - 1);
        return true;
    }
    // Works out team t's time on site again and, with breaks, the games it waits on site.
    void UpdateTeam(int32_t t, bool log);
    int64_t TeamCost(int32_t t, uint64_t* onSite) const;
    void SetTeamOnSite(int32_t t, const uint64_t* bits);
    const int32_t* OldRow(const TGrid& trial, int32_t game) const;
    void EndTrial();

    bool Present(int32_t t, int64_t g) const {
        return (presence_[std::size_t(t) * words_ + std::size_t(g >> 6)] >> (g & 63)) & 1;
    }
    int32_t FirstPresent(int32_t t, int32_t from, int32_t to) const;
    int32_t LastPresent(int32_t t, int32_t from, int32_t to) const;

    ScoreSettings settings_;
    bool follows_ = false;
    int32_t games_ = 0;
    int32_t teams_ = 0;
    int32_t threeP_ = 0;
    int32_t share_ = 0;
    std::size_t words_ = 0;  // 64-game words of a team's bits
    std::vector<Segment> segments_;
    ScoreBounds bounds_;
    // How often the bound from the time on site was tried lately and how often it decided: where
    // it seldom does (the meetings far above their least) it is tried only now and then.
    int32_t boundTries_ = 0;
    int32_t boundHits_ = 0;
    uint32_t boundSkips_ = 0;

    // Meetings of each pair a < b (at a * teams + b) and what they cost: a pair cost that might
    // not fit the score (or is not in the table) is left out and counted as unsafe.
    std::vector<int32_t> meetings_;
    std::vector<int64_t> pairCost_;
    int64_t unsafePairs_ = 0;
    int64_t timesPlayed_ = 0;
    int64_t selfGames_ = 0;
    int64_t backToBacks_ = 0;
    std::vector<int32_t> colour_[kScoreSlots];
    int64_t colours_ = 0;
    // Per team, the games it plays and (with breaks) the games it is on site, as bits.
    std::vector<uint64_t> presence_;
    std::vector<uint64_t> onSite_;
    std::vector<int64_t> teamCost_;
    int64_t onSiteSum_ = 0;
    // Teams on site per game, how many games have each count, the largest and the sum.
    std::vector<int32_t> gameCount_;
    std::vector<int64_t> countGames_;
    int32_t maxOnSite_ = 0;
    int64_t onSiteTotal_ = 0;

    // The trial: the games touched, with their rows as they were, and what was worked out again.
    uint32_t stamp_ = 1;
    std::vector<uint32_t> gameStamp_;
    std::vector<int32_t> savedAt_;
    std::vector<int32_t> touched_;
    std::vector<uint64_t> touchedBits_;  // the same games as bits
    std::vector<int32_t> savedRows_;
    std::size_t savedEnd_ = 0;  // the rows saved in this trial end here
    std::vector<uint32_t> teamStamp_;
    std::vector<uint32_t> lossStamp_;  // the teams that lose a game, and that gain one
    std::vector<uint32_t> gainStamp_;
    std::vector<int32_t> dirtyTeams_;
    std::vector<uint32_t> pairStamp_;  // the back-to-back between game g and g + 1
    std::vector<int32_t> adjacent_;
    bool advanced_ = false;  // the counts describe the trial
    std::vector<int64_t> loggedCost_;
    std::vector<uint64_t> loggedBits_;
    std::vector<uint64_t> bits_;  // scratch
    int32_t savedMax_ = 0;
    int64_t savedBackToBacks_ = 0;

    // Trials of many moves: the changes gathered apart from the counts.
    std::size_t scratchTouches_ = 0;
    std::size_t scratchFrom_ = 0;
    ScratchScore scratchScore_;
    std::vector<int32_t> pairChange_;     // per pair, as the meetings
    std::vector<int32_t> changedPairs_;
    std::vector<int32_t> colourChange_;   // slot * teams + team
    std::vector<int32_t> changedColours_;
    // The time on site the trial gives the first `costedTeams_` changed teams.
    std::vector<int64_t> newCost_;
    std::size_t costedTeams_ = 0;

    // The full rescore's tables, sized on first use.
    TPlays plays_;
    TColourCount red_, blue_, yellow_;
    TOnSite onSiteTable_;
    ScoreScratch scratch_;
};

}  // namespace full
