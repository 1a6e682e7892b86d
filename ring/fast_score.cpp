/*
 * Keeps the score of a trial grid of three-player games up to date without rescoring it in full.
 * Reset counts the grid once into pair meetings, per-round appearances and 64-bit sums. During a
 * trial, Save records each touched game's players once. Score then removes each changed game's old
 * players and adds its new ones through Game, logging every table entry it overwrites. Accept
 * copies the touched games into the grid; Reject replays the log backwards and restores the saved
 * sums and rows; both end the trial through NextTrial.
 */
#include "fast_score.h"

#include <algorithm>
#include <limits>

#include "common/checked.h"
#include "common/errors.h"
#include "common/memory.h"
#include "common/text.h"

namespace ring {

namespace {

// The bound each 64-bit partial must stay within before ScoreOf narrows it to 32 bits.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

}  // namespace

// The trial copy and the trial state are set before any early return, so an unusable evaluator can
// still save touched games and put them back on Reject.
void TFastScore::Reset(const ScoreSettings& settings, const common::Grid& grid, common::Grid& trial) {
    common::CopyGrid(grid, trial);
    settings_ = settings;
    usable_ = false;
    games_ = grid.Games();
    // trialStamp_ starts at 1, so every game's stamp of 0 marks it as not yet saved in this trial.
    stamp_.assign(static_cast<std::size_t>(games_), 0);
    trialStamp_ = 1;
    saved_.clear();
    changes_.clear();
    scored_ = false;

    // What the full rescore refuses at every trial is left to it, with its own message.
    const int64_t teams = settings.teams;
    if (games_ == 0 || grid.Slots() != 3 || teams < 2 || teams != settings.tableTeams ||
        teams != settings.countTeams || settings.rings < 1)
        return;
    teams_ = settings.teams;
    rings_ = settings.rings;
    // Rounds round up: 16 games in 5 rings give (16 + 4) / 5 = 4 rounds, the last holding one
    // game.
    rounds_ = static_cast<int32_t>((int64_t{games_} + rings_ - 1) / rings_);
    try {
        // A failed size check leaves usable_ false instead of throwing, and the owner rescores
        // each trial in full.
        common::MemoryEstimate need;
        need.Add(teams, teams, sizeof(int32_t));
        need.Add(teams, int64_t{rounds_} + 2, sizeof(int32_t));
        need.Check();
    } catch (const common::RuntimeError&) {
        return;
    }
    expected_ = rules::ExpectedMeetings(teams_, settings.gamesPerTeam);
    costs_.For(expected_);

    roundCompared_.assign(static_cast<std::size_t>(rounds_), 0);
    // The loop writes entries 1 to rounds_, so entries 0 and rounds_ + 1 stay 0 as padding around
    // the rounds.
    nextCompared_.assign(static_cast<std::size_t>(rounds_) + 2, 0);
    for (int32_t r = 0; r < rounds_; ++r) {
        const int64_t first = int64_t{r} * rings_;
        roundCompared_[static_cast<std::size_t>(r)] = rules::RoundCompared(first, games_);
        nextCompared_[static_cast<std::size_t>(r) + 1] = rules::NextRoundCompared(first, games_, rings_);
    }
    // The evaluator is usable only if every player in the grid numbers from 1 to teams_.
    usable_ = Count(grid, tables_);
}

bool TFastScore::Count(const common::Grid& grid, Tables& tables) const {
    const auto teams = static_cast<std::size_t>(teams_);
    tables.plays.assign(teams * teams, 0);
    tables.appearances.assign(teams * (static_cast<std::size_t>(rounds_) + 2), 0);
    tables.sums = {};
    const int64_t neverMet = Cost(0);
    // Every pair starts at the cost of 0 meetings (4 teams: 6 pairs × Cost(0)), and meet swaps a
    // pair's old cost for its new one.
    tables.sums.meetingCosts = static_cast<int64_t>(teams) * (static_cast<int64_t>(teams) - 1) / 2 * neverMet;
    std::vector<Change> none;
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // All three players are checked before Game, which indexes the tables with them.
        for (int k = 0; k < 3; ++k)
            if (row[k] < 1 || row[k] > teams_) return false;
        Game<false>(row, g, 1, tables, none);
    }
    return true;
}

template <bool kLog>
void TFastScore::Game(const int32_t* row, int32_t game, int32_t sign, Tables& tables, std::vector<Change>& log) const {
    // With kLog, the old value is logged before the write, so replaying the log backwards restores
    // each entry's value from before the trial.
    auto set = [&log](int32_t& at, int32_t value) {
        if constexpr (kLog) log.push_back({&at, at});
        at = value;
    };
    Sums& sums = tables.sums;
    const int32_t a = row[0] - 1, b = row[1] - 1, c = row[2] - 1;
    const int32_t round = game / rings_;
    // Counts equal pairs among the three players: 0 if all differ, 1 if one player appears twice,
    // 3 if one appears three times.
    const int32_t twice = (a == b) + (a == c) + (b == c);
    if (twice > 0) sums.gamesHeldTwice += sign;
    // A game's own share of its round's squares: 3 for three players, 5 for one twice, 9 for
    // one three times.
    if (roundCompared_[static_cast<std::size_t>(round)]) sums.gameSquares += sign * (3 + 2 * twice);

    auto meet = [&](int32_t x, int32_t y) {
        if (x == y) return;
        const int32_t lo = std::min(x, y), hi = std::max(x, y);
        int32_t& count = tables.plays[static_cast<std::size_t>(lo) * static_cast<std::size_t>(teams_) +
                                      static_cast<std::size_t>(hi)];
        // A pair's cost moves between the two sums: the old cost leaves meetingCosts or
        // overflowPairs, whichever held it, and the new cost goes to whichever it belongs to.
        const int64_t before = Cost(count), after = Cost(count + sign);
        if (before == rules::MeetingCosts::kOverflow) --sums.overflowPairs;
        else sums.meetingCosts -= before;
        if (after == rules::MeetingCosts::kOverflow) ++sums.overflowPairs;
        else sums.meetingCosts += after;
        set(count, count + sign);
    };
    meet(a, b);
    meet(a, c);
    meet(b, c);

    const auto stride = static_cast<std::size_t>(rounds_) + 2;
    const bool compared = roundCompared_[static_cast<std::size_t>(round)];
    const int64_t withPrevious = nextCompared_[static_cast<std::size_t>(round)];
    const int64_t withNext = nextCompared_[static_cast<std::size_t>(round) + 1];
    for (const int32_t player : {a, b, c}) {
        // The +1 offset makes n[-1] and n[1] the neighbouring rounds; the zero padding stands in
        // for rounds outside the grid.
        int32_t* n = &tables.appearances[static_cast<std::size_t>(player) * stride + static_cast<std::size_t>(round) + 1];
        const int32_t old = *n;
        // (n ± 1)² − n² = ±2n + 1
        if (compared) sums.roundSquares += 2 * int64_t{sign} * old + 1;
        // Changing n by sign changes each product with a neighbour's count by sign × that count;
        // both neighbours are read before *n is written.
        sums.backToBacks += sign * (withPrevious * n[-1] + withNext * n[1]);
        set(*n, old + sign);
    }
}

// The stamp makes later Touches of the same game in this trial keep the first saved row, the one
// from before the trial.
void TFastScore::Save(const common::Grid& trial, std::size_t game) {
    stamp_[game] = trialStamp_;
    SavedGame& saved = saved_.emplace_back();
    saved.game = static_cast<int32_t>(game);
    // Moves exchange only the first three slots, so a grid of more keeps the others.
    std::copy_n(trial.Row(saved.game), std::min(trial.Slots(), 3), saved.row);
}

// before_ lets Reject restore the sums in one step instead of undoing them one by one.
int32_t TFastScore::Score(const common::Grid& trial) {
    before_ = tables_.sums;
    scored_ = true;
    for (const SavedGame& saved : saved_) {
        const int32_t* now = trial.Row(saved.game);
        // A game that ends with its players as they started, such as one swapped and swapped back,
        // leaves the tables alone.
        if (std::equal(now, now + 3, saved.row)) continue;
        Game<true>(saved.row, saved.game, -1, tables_, changes_);
        Game<true>(now, saved.game, 1, tables_, changes_);
    }
    return ScoreOf(tables_.sums);
}

// The full rescore's checks, in 64 bits: the meetings' sum grows pair by pair and the games held
// twice game by game, so either fails exactly when its total passes 32 bits; so do the
// clashes within rounds, which the penalty takes first; the back-to-backs then move it one
// way only, so it fails exactly when where it ends does. Every one of them is an integer
// overflow there, whichever comes first.
int32_t TFastScore::ScoreOf(const Sums& sums) const {
    if (sums.overflowPairs > 0 || sums.meetingCosts > kInt32Max) common::ThrowIntegerOverflow();
    const int64_t playSelf = sums.gamesHeldTwice * rules::kPlaySelfCost;
    if (playSelf > kInt32Max) common::ThrowIntegerOverflow();
    // The difference is twice the matches between games of a round: for {1,2,3} and {1,4,5}, the
    // squares give 4 + 4 = 8, the game shares 3 + 3 = 6, so (8 − 6) / 2 = 1 clash.
    const int64_t sameRound = (sums.roundSquares - sums.gameSquares) / 2 * rules::kSameRoundCost;
    if (sameRound > kInt32Max) common::ThrowIntegerOverflow();
    const int32_t penalty = common::Checked32(sameRound + int64_t{settings_.backToBack} * sums.backToBacks);
    // This planner has no time-on-site term.
    return rules::Total(penalty, static_cast<int32_t>(sums.meetingCosts), static_cast<int32_t>(playSelf), 0);
}

// Only touched games can differ, and the tables already hold the trial's counts from Score, so
// nothing else changes.
void TFastScore::Accept(const common::Grid& trial, common::Grid& grid) {
    const int32_t slots = std::min(grid.Slots(), 3);
    for (const SavedGame& saved : saved_) std::copy_n(trial.Row(saved.game), slots, grid.Row(saved.game));
    NextTrial();
}

// The tables changed only if Score ran; the log is replayed backwards so an entry changed twice
// ends at its oldest value.
void TFastScore::Reject(common::Grid& trial) {
    if (scored_) {
        for (auto c = changes_.rbegin(); c != changes_.rend(); ++c) *c->at = c->old;
        tables_.sums = before_;
    }
    const int32_t slots = std::min(trial.Slots(), 3);
    for (const SavedGame& saved : saved_) std::copy_n(saved.row, slots, trial.Row(saved.game));
    NextTrial();
}

void TFastScore::NextTrial() {
    saved_.clear();
    changes_.clear();
    scored_ = false;
    // When the counter wraps to 0, the stamps are cleared and the count restarts at 1, so a stamp
    // from an old trial cannot match the new one.
    if (++trialStamp_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        trialStamp_ = 1;
    }
}

// Recounts `trial` from scratch and reports the first sum that disagrees, then whole tables, to
// check the incremental path.
std::string TFastScore::Difference(const common::Grid& trial) const {
    if (!usable_) return "";
    Tables fresh;
    if (!Count(trial, fresh)) return "the trial holds a player outside the tables";
    const Sums& kept = tables_.sums;
    const Sums& counted = fresh.sums;
    auto differs = [](const char* what, int64_t keptValue, int64_t countedValue) {
        return common::Sprintf("the evaluator keeps %s %lld, the trial counts %lld", what,
                               static_cast<long long>(keptValue), static_cast<long long>(countedValue));
    };
    if (kept.meetingCosts != counted.meetingCosts) return differs("meeting costs", kept.meetingCosts, counted.meetingCosts);
    if (kept.overflowPairs != counted.overflowPairs)
        return differs("pairs too dear", kept.overflowPairs, counted.overflowPairs);
    if (kept.gamesHeldTwice != counted.gamesHeldTwice)
        return differs("games holding a player twice", kept.gamesHeldTwice, counted.gamesHeldTwice);
    if (kept.roundSquares != counted.roundSquares)
        return differs("round squares", kept.roundSquares, counted.roundSquares);
    if (kept.gameSquares != counted.gameSquares) return differs("game squares", kept.gameSquares, counted.gameSquares);
    if (kept.backToBacks != counted.backToBacks) return differs("back-to-backs", kept.backToBacks, counted.backToBacks);
    if (tables_.plays != fresh.plays) return "the evaluator's meetings differ from the trial's";
    if (tables_.appearances != fresh.appearances) return "the evaluator's appearances by round differ from the trial's";
    return "";
}

}  // namespace ring
