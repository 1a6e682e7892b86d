// The fast evaluator's back-to-backs: the scored pairs of consecutive games a trial changed.
#include "fast_score.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

// A pair of consecutive games `first` and `first` + 1 one of which changed, noted once a
// trial where it is scored.
void TFastScore::NotePair(int32_t first) {
    if (first < 0 || first + 1 >= games_ || !model_->pairScored[static_cast<std::size_t>(first)]) return;
    if (pairSeen_[static_cast<std::size_t>(first)] == pairStamp_) return;
    pairSeen_[static_cast<std::size_t>(first)] = pairStamp_;
    changedPairs_.push_back(first);
}

// The back-to-back pairs of a noted pair of games as the trial left them.
void TFastScore::PairChange(int32_t first, const TGrid& trial) {
    int32_t& count = backToBack_[static_cast<std::size_t>(first)];
    const int32_t now = rules::CountBackToBack(trial.Row(first), trial.Row(first + 1), slots_);
    totals_.backToBack += now - count;
    undo_.Set(count, now);
}

}  // namespace partial
