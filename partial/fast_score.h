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
#include <string>
#include <vector>

#include "burst_score.h"
#include "form.h"
#include "scoring_rules.h"

namespace partial {

class TFastScore {
public:
    explicit TFastScore(TMainForm& form) : form_(form) {}

    // Brings the evaluator in step with `grid` (the trial grid equals it) under the form's
    // current settings. Never raises: settings or a grid the full rescore refuses, or tables too
    // large to keep twice, leave every trial to the full rescore.
    void Reset(const TGrid& grid);
    // Whether the settings, the tables and the grid's shape are still those of the last Reset.
    bool InStep(const TGrid& grid) const;
    // Whether trials are scored here (and not handed to the full rescore).
    bool Usable() const { return usable_; }

    // Game `game` of the trial grid is about to change.
    void Touch(const TGrid& trial, int32_t game) {
        if (gameStamp_[static_cast<std::size_t>(game)] != trialStamp_) Save(trial, game);
    }
    // The score of the trial grid as the touched games left it, as ScoreGrid gives it; or, where
    // that score is surely above `cutoff`, `cutoff + 1` (and Above() says so).
    int32_t ScoreGrid(const TGrid& trial, int32_t cutoff = TBurstScore::kNoCutoff);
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

    // Where the evaluator's tables disagree with the form's, right after the full rescore
    // scored the same grid (empty when they agree, or when the last trial was not scored here),
    // or where it disagreed with the full rescore on the grid of the last Reset.
    std::string Difference(bool atReset = false) const;

    const TScoreSettings& Settings() const { return settings_; }

private:
    // The old value of every table entry one trial changed, so that a rejected trial is undone
    // by putting them back instead of scoring its moves backwards.
    class UndoLog {
    public:
        template <class T>
        [[gnu::always_inline]] void Set(T& at, T value) {
            if (on_) Of<sizeof(T)>().Push(&at);
            at = value;
        }
        void Record(bool on) { on_ = on; }
        bool Recording() const { return on_; }
        void Clear() {
            bytes_.used = words_.used = longs_.used = 0;
        }
        // An entry is written back by the log of its size, so all of one entry's changes stay in
        // one log, in order.
        void Undo() {
            bytes_.Undo();
            words_.Undo();
            longs_.Undo();
        }
        void Reserve(std::size_t n) {
            bytes_.Reserve(n);
            words_.Reserve(n);
            longs_.Reserve(n);
        }

    private:
        template <class U>
        struct Log {
            struct Entry {
                U* at;
                U old;
            };
            std::vector<Entry> entries;
            std::size_t used = 0;
            [[gnu::always_inline]] void Push(void* at) {
                if (used == entries.size()) entries.resize(entries.size() * 2 + 1024);
                Entry& e = entries[used++];
                e.at = static_cast<U*>(at);
                std::memcpy(&e.old, at, sizeof(U));
            }
            void Undo() {
                // Locals, so that the writes back cannot be taken to change them.
                const Entry* const first = entries.data();
                for (const Entry* e = first + used; e != first;) {
                    --e;
                    std::memcpy(e->at, &e->old, sizeof(U));
                }
                used = 0;
            }
            void Reserve(std::size_t n) {
                if (entries.size() < n) entries.resize(n);
            }
        };
        template <std::size_t N>
        auto& Of() {
            static_assert(N == 1 || N == 4 || N == 8);
            if constexpr (N == 1) return bytes_;
            else if constexpr (N == 4) return words_;
            else return longs_;
        }
        Log<uint8_t> bytes_;
        Log<uint32_t> words_;
        Log<uint64_t> longs_;
        bool on_ = false;
    };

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
    int32_t FullRescore(const TGrid& trial);

    // A term that fails the full rescore's checks counts as bad, with value 0: a trial with a
    // bad term goes to the full rescore, and the sums of the others stay far inside 64 bits.
    struct Term {
        int64_t value = 0;
        bool ok = true;  // the full rescore's checks pass for it

        static Term Of(bool ok, int64_t value) { return ok ? Term{value, true} : Term{0, false}; }
    };
    Term RepeatTerm(int32_t times) const;
    Term SelfTerm(int32_t times) const;
    double Penalty(int32_t count) const;

    // A real-valued sum taken team by team in order, as the full rescore takes it. A team's
    // costs changing replays the sum from that team on, unless the rounded sum is all that is
    // needed and it is known without: each team's costs are also kept as a fixed-point total
    // (units of 2^-kFixedBits, each cost cut toward zero, so off by under one unit a cost), and
    // the sum taken in order lies within (n - 1) * 2^-53 of the total magnitude of its n costs
    // from their exact sum. Where that whole interval holds no half-integer, the sum in order
    // rounds to the integer nearest the fixed-point total, and nothing is replayed.
    class TeamSum {
    public:
        static constexpr int kFixedBits = 30;
        // `addends`: at most this many costs in the whole sum.
        void Reset(int32_t teams, int64_t addends, UndoLog* undo);
        // What one team adds to the fixed-point totals; kept with the team's state.
        struct Entry {
            int64_t fixed = 0, magnitude = 0;
            bool fits = true;
        };
        // Team t's costs changed: whether they fit the fixed-point totals, the total of their
        // fixed-point values and of their magnitudes (in units, each rounded up). `entry` is
        // the team's entry, which takes the new values.
        void SetTeam(int32_t t, Entry& entry, bool fits, int64_t fixed, int64_t magnitude);
        // The sum; `addTeam(t, sum)` adds team t's costs to sum in order. With `rounded`, only
        // the sum's nearest integer (halves to even) is wanted, and a sum that rounds to the
        // same integer may be returned.
        template <class AddTeam>
        double Total(AddTeam&& addTeam, bool rounded);

        // The sums after each team as they were before this trial replayed them.
        void Keep() { keptFrom_ = -1; }
        void PutBack() {
            if (keptFrom_ >= 0)
                std::copy(kept_.begin() + keptFrom_, kept_.end(), after_.begin() + keptFrom_);
            keptFrom_ = -1;
        }

        // What changes besides the per-team entries, saved and put back whole with a trial.
        struct State {
            int32_t validTo = 0, changedFrom = 0;
            int64_t unfit = 0;  // teams with a cost the fixed-point totals cannot hold
            __extension__ __int128 fixedTotal = 0, magnitudeTotal = 0;  // any total of 64-bit totals
        } state;
        // What `totals` tell of the sum's nearest integer without summing: false where they
        // cannot tell it.
        bool Rounded(const State& totals, int64_t& rounded) const;
        // SetTeam's change made to `totals` for an entry `was`, the new entry written to `now`.
        static void SetEntry(State& totals, const Entry& was, Entry& now, bool fits, int64_t fixed, int64_t magnitude);

    private:
        int32_t teams_ = 0;
        UndoLog* undo_ = nullptr;
        std::vector<double> after_;  // the sum after each team, valid below state.validTo
        std::vector<double> kept_;   // after_ from keptFrom_ on, before this trial (-1: none)
        int32_t keptFrom_ = -1;
        double addends_ = 0;
    };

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

    TMainForm& form_;
    bool usable_ = false;
    bool scoredHere_ = false;  // the last trial was scored by this evaluator
    std::string disagreed_;    // how it disagreed with the full rescore at Reset (a fault)
    TScoreSettings settings_;
    uint64_t revision_ = 0;
    // The settings in force, as read at Reset.
    int32_t teams_ = 0, perGame_ = 0, slots_ = 0, games_ = 0, scoreFrom_ = 0, gamesPerTeam_ = 0;
    bool sessions_ = false;
    double expected_ = 0, middle_ = 0, perColour_ = 0;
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
    std::vector<Term> repeatTerms_;  // by number of meetings, for the common small numbers

    // Colours: count by team and slot (team-major); the penalty by count.
    std::vector<int32_t> colour_;
    std::vector<double> penalties_;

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
    std::vector<uint8_t> pairScored_;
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
    TBurstScore burst_{form_};
};

inline bool TFastScore::TeamSum::Rounded(const State& totals, int64_t& rounded) const {
    if (totals.unfit != 0) return false;
    // Units: 2^-kFixedBits. The exact sum lies within `addends_` units of fixedTotal, the sum in
    // order within `bound` of the exact sum (the magnitudes are rounded up, and the factor 2^-52
    // covers (n - 1) * 2^-53 / (1 - n * 2^-53) for any n below 2^51).
    constexpr int64_t one = int64_t{1} << kFixedBits, half = one / 2;
    const double bound = double(totals.magnitudeTotal) * addends_ * 0x1p-52 * 1.0001 + addends_ + 4.0;
    const auto rest = static_cast<int64_t>(totals.fixedTotal & (one - 1));  // from the integer below
    const int64_t toHalf = rest > half ? rest - half : half - rest;
    if (!(double(toHalf) > bound)) return false;
    // A bound below half a unit keeps the total far below 2^53 units of 2^kFixedBits.
    rounded = static_cast<int64_t>((totals.fixedTotal + half) >> kFixedBits);
    return true;
}

template <class AddTeam>
double TFastScore::TeamSum::Total(AddTeam&& addTeam, bool rounded) {
    if (int64_t nearest = 0; rounded && Rounded(state, nearest)) {
        state.validTo = std::min(state.validTo, state.changedFrom);
        state.changedFrom = teams_;
        return double(nearest);
    }
    const int32_t from = std::min(state.validTo, state.changedFrom);
    if (from < teams_) {
        if (undo_->Recording() && (keptFrom_ < 0 || from < keptFrom_)) {
            // Kept once a trial, from the lowest team the trial replays (a scoring replays once).
            std::copy(after_.begin() + from, after_.end(), kept_.begin() + from);
            keptFrom_ = from;
        }
        double sum = from > 0 ? after_[static_cast<std::size_t>(from - 1)] : 0.0;
        for (int32_t t = from; t < teams_; ++t) {
            addTeam(t, sum);
            after_[static_cast<std::size_t>(t)] = sum;
        }
    }
    state.validTo = state.changedFrom = teams_;
    return teams_ > 0 ? after_[static_cast<std::size_t>(teams_ - 1)] : 0.0;
}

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
