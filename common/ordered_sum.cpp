/*
 * Resets the ordered sum and keeps its fixed-point totals up to date when a part's costs change.
 * Total later replays the sum from state.changedFrom.
 */
#include "ordered_sum.h"

namespace common {

void OrderedSum::Reset(int32_t parts, int64_t addends, const UndoLog* undo) {
    parts_ = parts;
    addends_ = double(addends);
    undo_ = undo;
    const auto n = static_cast<std::size_t>(std::max(parts, 0));
    after_.assign(n, 0.0);
    kept_.assign(n, 0.0);
    keptFrom_ = -1;
    state = State{};
}

void OrderedSum::SetPart(int32_t t, Entry& entry, const FixedCosts& costs) {
    // Keeping the lowest changed part means Total replays from the earliest change.
    state.changedFrom = std::min(state.changedFrom, t);
    SetEntry(state, entry, entry, costs);
}

void OrderedSum::SetEntry(State& totals, const Entry& was, Entry& now, const FixedCosts& costs) {
    const bool fits = costs.Fits();
    const int64_t fixed = fits ? static_cast<int64_t>(costs.fixed) : 0;
    const int64_t magnitude = fits ? static_cast<int64_t>(costs.magnitude) : 0;
    // SetPart passes one entry as both was and now. So every difference is read from was before
    // now is overwritten. An unfit part counts 0 in both totals.
    totals.unfit += int(!fits) - int(!was.fits);
    totals.fixedTotal += fixed - was.fixed;
    totals.magnitudeTotal += magnitude - was.magnitude;
    now = {fixed, magnitude, fits};
}

}  // namespace common
