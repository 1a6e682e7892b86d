// A real-valued sum taken part by part in a fixed order (each part a run of costs, also added
// in order), kept so that one part's costs changing costs less than summing everything again,
// and so that the rounded sum comes out exactly as the left-to-right double sum rounds.
//
// A part's costs changing replays the sum from that part on, unless only the rounded sum is
// needed and it is known without: each part's costs are also kept as a fixed-point total
// (units of 2^-kFixedBits, each cost cut toward zero, so off by under one unit a cost), and the
// sum in order lies within (n - 1) * 2^-53 of the total magnitude of its n costs from their
// exact sum. Where that whole interval holds no half-integer, the sum in order rounds to the
// integer nearest the fixed-point total, and nothing is replayed. Costs the fixed-point totals
// cannot hold (too large, not finite) make the sum be replayed whenever it is asked for.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "undo_log.h"

namespace common {

class OrderedSum {
public:
    static constexpr int kFixedBits = 30;

    // A part's costs in fixed-point units, added up one by one.
    struct FixedCosts {
        bool fits = true;
        __extension__ __int128 fixed = 0, magnitude = 0;
        void Add(double c) {
            if (!fits) return;
            // Also false for NaN: such costs are summed only in order.
            if (!(std::fabs(c) < 0x1p32)) {
                fits = false;
                return;
            }
            const auto v = static_cast<int64_t>(c * double(int64_t{1} << kFixedBits));  // toward zero
            fixed += v;
            magnitude += (v < 0 ? -v : v) + 1;
        }
        // Whether the totals fit one part's entry (62 bits each).
        bool Fits() const {
            __extension__ constexpr __int128 limit = __int128{1} << 62;
            return fits && fixed < limit && fixed > -limit && magnitude < limit;
        }
    };

    // `parts` parts of at most `addends` costs in all. `undo` says whether a tentative change
    // is being recorded (the sums after each part are then kept once to be put back).
    void Reset(int32_t parts, int64_t addends, const UndoLog* undo);

    // What one part adds to the fixed-point totals; kept by the caller with the part's state.
    struct Entry {
        int64_t fixed = 0, magnitude = 0;
        bool fits = true;
    };
    // Part t's costs changed to `costs`; `entry` is the part's entry, which takes the new values.
    void SetPart(int32_t t, Entry& entry, const FixedCosts& costs);

    // The sum; `addPart(t, sum)` adds part t's costs to sum in order. With `rounded`, only the
    // sum's nearest integer (halves to even) is wanted, and a sum that rounds to the same
    // integer may be returned.
    template <class AddPart>
    double Total(AddPart&& addPart, bool rounded);

    // The sums after each part as they were before this change replayed them.
    void Keep() { keptFrom_ = -1; }
    void PutBack() {
        if (keptFrom_ >= 0) std::copy(kept_.begin() + keptFrom_, kept_.end(), after_.begin() + keptFrom_);
        keptFrom_ = -1;
    }

    // What changes besides the per-part entries, saved and put back whole with a change.
    struct State {
        int32_t validTo = 0, changedFrom = 0;
        int64_t unfit = 0;  // parts with a cost the fixed-point totals cannot hold
        __extension__ __int128 fixedTotal = 0, magnitudeTotal = 0;  // any total of 64-bit totals
    } state;
    // What `totals` tell of the sum's nearest integer without summing: false where they cannot
    // tell it.
    bool Rounded(const State& totals, int64_t& rounded) const;
    // SetPart's change made to `totals` for an entry `was`, the new entry written to `now`.
    static void SetEntry(State& totals, const Entry& was, Entry& now, const FixedCosts& costs);

private:
    int32_t parts_ = 0;
    const UndoLog* undo_ = nullptr;
    std::vector<double> after_;  // the sum after each part, valid below state.validTo
    std::vector<double> kept_;   // after_ from keptFrom_ on, before this change (-1: none)
    int32_t keptFrom_ = -1;
    double addends_ = 0;
};

template <class AddPart>
double OrderedSum::Total(AddPart&& addPart, bool rounded) {
    if (int64_t nearest = 0; rounded && Rounded(state, nearest)) {
        state.validTo = std::min(state.validTo, state.changedFrom);
        state.changedFrom = parts_;
        return double(nearest);
    }
    const int32_t from = std::min(state.validTo, state.changedFrom);
    if (from < parts_) {
        if (undo_ && undo_->Recording() && (keptFrom_ < 0 || from < keptFrom_)) {
            // Kept once a change, from the lowest part it replays (a scoring replays once).
            std::copy(after_.begin() + from, after_.end(), kept_.begin() + from);
            keptFrom_ = from;
        }
        double sum = from > 0 ? after_[static_cast<std::size_t>(from - 1)] : 0.0;
        for (int32_t t = from; t < parts_; ++t) {
            addPart(t, sum);
            after_[static_cast<std::size_t>(t)] = sum;
        }
    }
    state.validTo = state.changedFrom = parts_;
    return parts_ > 0 ? after_[static_cast<std::size_t>(parts_ - 1)] : 0.0;
}

inline bool OrderedSum::Rounded(const State& totals, int64_t& rounded) const {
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

}  // namespace common
