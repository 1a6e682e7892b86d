// The score of a whole trial grid worked out from scratch, for the search's trials that change
// too many games to follow move by move (right after an improvement a trial makes up to a
// hundred moves).
//
// It answers exactly what the full rescore (TMainForm::ScoreGridFull) answers for the same grid
// under the same settings, or says it cannot tell, and then the full rescore scores the trial
// (and raises its error, where it has one). It is built from the rules of scoring_rules.h, sums
// every real-valued cost in the full rescore's order, and cannot tell wherever a checked step
// of the full rescore might fail. It writes nothing of the form's: no tables, no texts.
//
// Its scratch tables are sized once, at Reset, and a trial allocates nothing. Invariant between
// two trials: every scratch table is at rest (meeting counts and colour counts 0, every team
// without games, no game bits set), so that a trial starts without clearing anything; a trial
// puts back exactly the entries it changed.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <memory>

#include "form.h"
#include "score_model.h"

namespace partial {

class TBurstScore {
public:
    // Sizes the scratch tables for `model` (made for `grid`), for grids shaped like `grid` whose
    // cells are the cells of `grid` in any order (the moves only swap cells). `grid` must be one
    // the full rescore scored as `full` under the model's settings. False where the tables
    // cannot be had or the score of `grid` here is not `full`; then Score always cannot tell.
    bool Reset(const TGrid& grid, std::shared_ptr<const TScoreModel> model, int32_t full);

    // The score of `trial`; false where it cannot tell. With a `cutoff`, a trial whose score is
    // surely above it (the full rescore would give such a score, and no error) may instead be
    // given `cutoff + 1` without its meetings and colours worked out; Above() then says so.
    bool Score(const TGrid& trial, int32_t& score, int32_t cutoff = kNoCutoff);
    // The last Score stopped at the cutoff.
    bool Above() const { return above_; }

    static constexpr int32_t kNoCutoff = std::numeric_limits<int32_t>::max();

    // Where the parts of the last score given here differ from the tables of `rescored`, right
    // after its full rescore scored the same grid, with `lastTrial` (empty when they agree, or
    // when Score could not tell); or how it disagreed with the full rescore at Reset.
    std::string Difference(const TMainForm& rescored, bool lastTrial) const;

private:
    struct Team {
        int64_t opponentSum = 0;  // the opponents' numbers over the team's games
        int32_t games = 0;        // the games it plays (a game holding it twice counts once)
        int32_t first = -1;       // its first scored game (-1: none)
        int32_t last = -2;        // the last game it was seen in so far (-2: none)
    };
    // What the scan of the games gathers besides the tables.
    struct Scan {
        int32_t* metEnd = nullptr;
        int64_t backToBack = 0, onSiteTotal = 0, maxOnSite = 0;
    };

    void BoundMeetingsAndColours(int64_t most);
    template <int kSlots, bool kSessions>
    void ScanTeams(const int32_t* cells, Scan& scan);
    template <int kSlots>
    void ScanMeetings(const int32_t* cells, Scan& scan);
    bool Walk(int32_t t, double& onSiteCost);

    std::shared_ptr<const TScoreModel> model_;
    bool usable_ = false;
    bool scored_ = false;  // the last Score gave a score
    std::string disagreed_;

    // The settings in force, as read at Reset.
    int32_t teams_ = 0, perGame_ = 0, slots_ = 0, games_ = 0, scoreFrom_ = 0, gamesPerTeam_ = 0;
    bool sessions_ = false, show_ = false;
    bool above_ = false;  // the last Score stopped at the cutoff
    int32_t words_ = 0;  // 64-bit words of a team's game bits

    // The meeting counts whose terms are taken from the model's table here (the most that two
    // teams can meet, where that is fewer).
    int32_t termsTabled_ = 0;
    // Where every arrangement of the grid's cells keeps the meetings, the team-with-itself and
    // the colour parts inside these bounds (their sum, as the total adds them) with none of their
    // checks failing: the least and the most they add together.
    bool bounded_ = false;
    int64_t meetingsAndColoursLeast_ = 0, meetingsAndColoursMost_ = 0;

    // Scratch, at rest between trials.
    std::vector<int32_t> plays_;     // teams × teams meeting counts (lower team first, diagonal: self)
    std::vector<int32_t> met_;       // the entries off the diagonal this trial made non-zero (and one spare)
    std::vector<int32_t> selfMet_;   // those on it
    std::vector<Team> team_;
    std::vector<int32_t> colour_;    // teams × perGame colour counts
    std::vector<double> difficulty_; // each team's mean opponent (-1 without games); not cleared
    std::vector<int32_t> siteCount_; // with sessions: teams on site per game
    std::vector<uint64_t> present_;  // with sessions: teams × words_ bits of the scored games played
    std::vector<uint64_t> marks_;    // with sessions: one team's waits on site, words_ bits

    // The parts of the last score given here.
    int64_t timesPlayed_ = 0, playSelf_ = 0, timeOnSite_ = 0, teamsOnSite_ = 0, maxOnSite_ = 0, backToBack_ = 0;
};

}  // namespace partial
