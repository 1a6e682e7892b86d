/*
 * Keeps a running score of a grid so that a trial which changes a few games is rescored without
 * counting the whole grid again. It holds how often each pair of numbers meets in a game, the sum
 * of the pair terms, how many terms overflow, how often a number meets itself, and the
 * back-to-backs between neighbouring games. Reset copies the grid and counts it. Touch saves each
 * game's row before its first change in a trial. Score moves the changed pairs into their new
 * cells and logs every old value. Accept keeps the result, while Reject puts the rows and logged
 * values back.
 */
#include "fast_score.h"

#include <algorithm>
#include <cstring>

#include "common/errors.h"
#include "common/text.h"

namespace flat {

// Each size follows one buffer below; side is teams + 1 because the numbers run 1 to side and are
// stored from index 0.
void FastScore::AddBytes(common::MemoryEstimate& need, int64_t games, int32_t slots, int32_t teams) {
    const int64_t side = int64_t{teams} + 1;
    need.Add(side, side, sizeof(int32_t));                    // the meeting counts
    need.Add(games, sizeof(int64_t) + sizeof(uint32_t));      // each game's back-to-backs and touch stamp
    need.Add(side, 2 * sizeof(int64_t));                      // the places of each number in a large game
    BackToBacks::AddBytes(need, side);
    need.Add(4, slots, sizeof(int32_t));                      // two touched games, kept and counted
}

// False turns incremental counting off, and Score then falls back to the full score. The pair
// limit lets teams 65535 through (side 65536 gives 2147450880 pairs) and stops teams 65536
// (2147516416, at least 2^31).
bool FastScore::Countable(const common::Grid& grid) const {
    const ScoreSettings& s = settings_;
    if (s.teams < 1 || s.perGame < 1) return false;
    if (grid.Games() > 0 && s.perGame > grid.Slots()) return false;
    const int64_t side = int64_t{s.teams} + 1;
    // The sum of all pair terms stays far inside 64 bits.
    if (side * (side - 1) / 2 >= (int64_t{1} << 31)) return false;
    // No meeting count can pass 32 bits: a grid has no more pairs of places than this.
    if (double(grid.Games()) * (double(s.perGame) * (double(s.perGame) - 1) / 2) > double(kInt32Max)) return false;
    try {
        // A meeting table too large to be allowed turns counting off instead of failing the reset.
        CheckMeetingBytes(side);
    } catch (const common::RuntimeError&) {
        return false;
    }
    // Only the first perGame slots of a row are read, and every number there must index the table.
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t i = 0; i < s.perGame; ++i)
            if (row[i] < 1 || row[i] > side) return false;
    }
    return true;
}

// Builds every count from scratch; Reset and Difference both rely on it giving the same state that
// the incremental steps keep.
void FastScore::Count(const common::Grid& grid) {
    const int64_t side = side_ = int64_t{settings_.teams} + 1;
    meetings_.assign(static_cast<std::size_t>(side * side), 0);
    std::vector<int64_t> met;  // the cells of pairs a < b that meet
    for (int32_t g = 0; g < grid.Games(); ++g) {
        gameMeetings_.Count(grid.Row(g), settings_.perGame, side, [&](int64_t cell, int64_t pairs) {
            int32_t& count = meetings_[static_cast<std::size_t>(cell)];
            if (count == 0 && pairs > 0 && cell % (side + 1) != 0) met.push_back(cell);
            count += static_cast<int32_t>(pairs);
        });
    }
    terms_.For(ExpectedMeetings(settings_));
    termSum_ = hugeTerms_ = selfPairs_ = 0;
    auto addTerms = [this](int64_t term, int64_t times) {
        // An overflowing term is counted rather than added, so termSum_ stays finite.
        if (term == kTermOverflows) {
            hugeTerms_ += times;
        } else {
            termSum_ += term * times;
        }
    };
    // Pairs that never met all share terms_(0): with side 4 there are 6 pairs, and if 2 met the
    // other 4 add terms_(0) each.
    addTerms(terms_(0), side * (side - 1) / 2 - static_cast<int64_t>(met.size()));
    for (const int64_t cell : met) addTerms(terms_(meetings_[static_cast<std::size_t>(cell)]), 1);
    // The diagonal holds the times a number met itself; those meetings feed selfPairs_ and never a
    // term.
    for (int64_t a = 0; a < side; ++a) selfPairs_ += meetings_[static_cast<std::size_t>(a * side + a)];

    backToBacks_ = 0;
    // Without a penalty no edges are kept, and backToBacks_ stays 0.
    if (!Penalised()) {
        std::vector<int64_t>().swap(edges_);
        return;
    }
    edgeCounter_.Size(side);
    edges_.assign(static_cast<std::size_t>(std::max(grid.Games() - 1, 0)), 0);
    for (int32_t g = 0; g + 1 < grid.Games(); ++g) {
        edges_[static_cast<std::size_t>(g)] =
            edgeCounter_.Between(grid.Row(g), grid.Row(g + 1), settings_.perGame, nullptr);
        backToBacks_ += edges_[static_cast<std::size_t>(g)];
    }
}

void FastScore::Reset(const common::Grid& grid, common::Grid& trial) {
    common::CopyGrid(grid, trial);
    games_ = grid.Games();
    slots_ = grid.Slots();
    // Stamps of 0 and stamp_ from 1 mark every game as untouched.
    touchStamps_.assign(static_cast<std::size_t>(games_), 0);
    stamp_ = 1;
    EndTrial();
    counting_ = Countable(grid);
    if (counting_) {
        Count(grid);
    } else {
        std::vector<int32_t>().swap(meetings_);
        std::vector<int64_t>().swap(edges_);
    }
}

// Only the first touch of a game in a trial saves its row, so saved_ holds each touched row as it
// was before the trial, in touched_ order. at() throws for a game outside the grid.
void FastScore::Touch(const common::Grid& trial, int64_t game) {
    uint32_t& stamp = touchStamps_.at(static_cast<std::size_t>(game));
    if (stamp == stamp_) return;
    stamp = stamp_;
    touched_.push_back(static_cast<int32_t>(game));
    const int32_t* row = trial.Row(game);
    saved_.insert(saved_.end(), row, row + slots_);
}

// The old count is logged before each change so Reject can restore it. The pair is stored with the
// smaller number first, so (3,1) and (1,3) share one cell.
void FastScore::Meet(int64_t a, int64_t b, int32_t delta) {
    const int64_t cell = a < b ? a * side_ + b : b * side_ + a;
    int32_t& count = meetings_[static_cast<std::size_t>(cell)];
    cellLog_.emplace_back(cell, count);
    if (a == b) {
        selfPairs_ += delta;
        count += delta;
        return;
    }
    const int64_t before = terms_(count);
    count += delta;
    const int64_t after = terms_(count);
    hugeTerms_ += (after == kTermOverflows) - (before == kTermOverflows);
    termSum_ += (after == kTermOverflows ? 0 : after) - (before == kTermOverflows ? 0 : before);
}

// The number leaving the slot loses one meeting with every other place of the row, and the
// arriving number gains one; the slot itself is skipped.
void FastScore::Replace(const int32_t* row, int32_t slot, int32_t from, int32_t to) {
    const int64_t a = from - 1, b = to - 1;
    for (int32_t i = 0; i < settings_.perGame; ++i) {
        if (i == slot) continue;
        const int64_t other = row[i] - 1;
        Meet(a, other, -1);
        Meet(b, other, +1);
    }
}

void FastScore::RecountEdge(const common::Grid& trial, int64_t edge) {
    const int64_t count = edgeCounter_.Between(trial.Row(edge), trial.Row(edge + 1), settings_.perGame, nullptr);
    int64_t& kept = edges_[static_cast<std::size_t>(edge)];
    edgeLog_.emplace_back(edge, kept);
    backToBacks_ += count - kept;
    kept = count;
}

int32_t FastScore::Score(const common::Grid& trial, int32_t /*cutoff*/) {
    // Nothing is logged here, so Reject only restores rows.
    if (!counting_) return full_.Score(trial, settings_, nullptr);
    termSumBefore_ = termSum_;
    hugeTermsBefore_ = hugeTerms_;
    selfPairsBefore_ = selfPairs_;
    backToBacksBefore_ = backToBacks_;
    scored_ = true;
    const int32_t perGame = settings_.perGame;
    // Each changed place of a game is replaced in turn in a working copy of its places, so
    // that its pairs are moved from the cells of the game as it was to those as it is.
    for (std::size_t k = 0; k < touched_.size(); ++k) {
        const int32_t* before = saved_.data() + k * static_cast<std::size_t>(slots_);
        const int32_t* after = trial.Row(touched_[k]);
        // Replacing in a working copy lets later slots see earlier ones. Turning {1,2,3} into
        // {3,2,1} first lets 3 meet itself at slot 0, and slot 2 takes that meeting back, so the
        // sums return to where they started.
        working_.assign(before, before + perGame);
        for (int32_t s = 0; s < perGame; ++s) {
            if (working_[static_cast<std::size_t>(s)] == after[s]) continue;
            Replace(working_.data(), s, working_[static_cast<std::size_t>(s)], after[s]);
            working_[static_cast<std::size_t>(s)] = after[s];
        }
    }
    // Each edge next to a touched game is recounted; an edge between two touched games is
    // recounted and logged twice.
    if (Penalised()) {
        for (const int32_t g : touched_) {
            if (g > 0) RecountEdge(trial, g - 1);
            if (g + 1 < games_) RecountEdge(trial, g);
        }
    }
    return ScoreFromParts(termSum_, hugeTerms_, selfPairs_, backToBacks_, settings_.penalty);
}

// The counts already describe the trial, so only the touched rows are copied.
void FastScore::Accept(const common::Grid& trial, common::Grid& grid) {
    for (const int32_t g : touched_) std::memcpy(grid.Row(g), trial.Row(g), sizeof(int32_t) * std::size_t(slots_));
    EndTrial();
}

void FastScore::Reject(common::Grid& trial, const common::Grid&) {
    for (std::size_t k = 0; k < touched_.size(); ++k)
        std::memcpy(trial.Row(touched_[k]), saved_.data() + k * static_cast<std::size_t>(slots_),
                    sizeof(int32_t) * std::size_t(slots_));
    // The logs are replayed newest first, so a cell logged twice ends at its oldest value. The
    // sums come back from the snapshots taken when scoring began.
    if (scored_) {
        for (auto it = cellLog_.rbegin(); it != cellLog_.rend(); ++it)
            meetings_[static_cast<std::size_t>(it->first)] = it->second;
        for (auto it = edgeLog_.rbegin(); it != edgeLog_.rend(); ++it)
            edges_[static_cast<std::size_t>(it->first)] = it->second;
        termSum_ = termSumBefore_;
        hugeTerms_ = hugeTermsBefore_;
        selfPairs_ = selfPairsBefore_;
        backToBacks_ = backToBacksBefore_;
    }
    EndTrial();
}

void FastScore::EndTrial() {
    touched_.clear();
    saved_.clear();
    cellLog_.clear();
    edgeLog_.clear();
    scored_ = false;
    // When the 32-bit stamp wraps to 0, every stamp is cleared so that no old stamp matches a new
    // trial.
    if (++stamp_ == 0) {  // after 2^32 trials the stamps start again
        std::fill(touchStamps_.begin(), touchStamps_.end(), 0);
        stamp_ = 1;
    }
}

// Compares the kept state with a fresh count of the trial and describes the first difference
// found. It returns an empty text when they agree or when counting is off.
std::string FastScore::Difference(const common::Grid& trial) const {
    if (!counting_) return "";
    FastScore fresh(settings_);
    fresh.Count(trial);
    if (fresh.meetings_ != meetings_) {
        const auto at = std::mismatch(meetings_.begin(), meetings_.end(), fresh.meetings_.begin()).first;
        const int64_t cell = at - meetings_.begin();
        // The cell is turned back into its two numbers, counted from 1.
        return common::Sprintf("numbers %lld and %lld meet %d times by the kept counts, %d by a fresh count",
                               static_cast<long long>(cell / side_ + 1), static_cast<long long>(cell % side_ + 1),
                               *at, fresh.meetings_[static_cast<std::size_t>(cell)]);
    }
    if (fresh.edges_ != edges_) return "the kept back-to-backs of some game differ from a fresh count";
    if (fresh.termSum_ != termSum_ || fresh.hugeTerms_ != hugeTerms_ || fresh.selfPairs_ != selfPairs_ ||
        fresh.backToBacks_ != backToBacks_)
        return common::Sprintf("the kept sums (%lld, %lld, %lld, %lld) differ from a fresh count's (%lld, %lld, %lld, %lld)",
                               static_cast<long long>(termSum_), static_cast<long long>(hugeTerms_),
                               static_cast<long long>(selfPairs_), static_cast<long long>(backToBacks_),
                               static_cast<long long>(fresh.termSum_), static_cast<long long>(fresh.hugeTerms_),
                               static_cast<long long>(fresh.selfPairs_), static_cast<long long>(fresh.backToBacks_));
    return "";
}

}  // namespace flat
