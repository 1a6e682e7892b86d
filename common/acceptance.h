// Acceptance rules beyond the specified one (NoWorse, in trial_loop.h), for searches that may
// hold a grid worse than the best they found: late acceptance and simulated annealing. A rule
// names, before a trial is scored, the highest score it keeps (the threshold) and the cutoff
// the evaluator scores against; afterwards it hears the trial's score and the score the search
// then holds.
//
// Both rules draw nothing from the planner's generator: late acceptance draws nothing at all,
// annealing draws from its own generator, so the planner's moves are the same draws whatever
// the rule.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace common {

// What a rule asks of the next trial. The trial is kept when its score is at most `threshold`;
// the evaluator must score it exactly up to `cutoff` (never below the threshold).
struct Verdict {
    int32_t threshold;
    int32_t cutoff;
};

// The score a search holds before any grid was scored; no rule counts it as a score.
inline constexpr int32_t kUnscored = std::numeric_limits<int32_t>::max();

// The score of a grid held `length` trials ago, or the current one when that is higher, is the
// threshold: the search walks down a corridor as wide as its recent past, and can climb out
// of a basin that a search keeping only no-worse trials never leaves. The history starts full
// of the first score the search holds.
class LateAcceptance {
public:
    explicit LateAcceptance(int64_t length) : history_(static_cast<std::size_t>(std::max<int64_t>(length, 1))) {}

    Verdict Before(int32_t current) const {
        const int32_t threshold = filled_ ? std::max(current, history_[next_]) : current;
        return {threshold, threshold};
    }
    void After(int32_t /*score*/, int32_t current) {
        if (!filled_) {
            if (current == kUnscored) return;
            std::fill(history_.begin(), history_.end(), current);
            filled_ = true;
        }
        history_[next_] = current;
        if (++next_ == history_.size()) next_ = 0;
    }

private:
    std::vector<int32_t> history_;
    std::size_t next_ = 0;
    bool filled_ = false;
};

// A small generator of its own for annealing's draws (SplitMix64): the rule must not take its
// draws from the planner's generator, and a double in (0, 1] wants more than 32 bits.
class SplitMix {
public:
    explicit SplitMix(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in (0, 1]: never 0, whose logarithm has no value.
    double Unit() { return static_cast<double>((Next() >> 11) + 1) * 0x1.0p-53; }

private:
    uint64_t state_;
};

// Simulated annealing at temperature T: a trial that is worse by d is kept with probability
// exp(-d / T). The uniform draw u is made before the trial is scored, which turns the chance
// into a threshold, current + floor(-T ln u), known in advance and so also the evaluator's
// cutoff (a rise of d passes exactly when u <= exp(-d / T)).
//
// The temperature falls geometrically from its start to kEndRatio of it, over the trial budget
// when one is known, else over each period of trials, after which it starts again (a long run
// in a window reheats now and then rather than freezing for good). A start of 0 takes the
// start from the search itself: its first kSampleTrials trials run as the specified search
// with exact scores, and the small rises among the worse trials set the start: the rise that
// a tenth of them do not pass (a score's usual step, not the rare steep one that would keep a
// search wandering far above its best), times kStartPerRise.
class Annealing {
public:
    struct Settings {
        double temperature = 0.0;  // the start; 0 to sample it
        int64_t budget = 0;        // trials the run will make, 0 when unknown
        int64_t period = 1000000;  // trials per cooling without a budget
    };
    static constexpr double kEndRatio = 0.02;
    static constexpr int64_t kSampleTrials = 1000;
    static constexpr double kStartPerRise = 0.6;
    static constexpr double kStartQuantile = 0.1;

    Annealing(uint64_t seed, Settings settings) : draws_(seed), settings_(settings) {
        if (settings_.period < 1) settings_.period = 1;
        start_ = settings_.temperature;
        sampling_ = !(start_ > 0.0);
    }

    Verdict Before(int32_t current) {
        if (sampling_) {
            before_ = current;
            return {current, kNoCutoff};
        }
        const double rise = std::floor(-Temperature() * std::log(draws_.Unit()));
        const double threshold = std::min(double(current) + rise, double(kUnscored));
        const auto t = static_cast<int32_t>(threshold);
        return {t, t};
    }

    void After(int32_t score, int32_t /*current*/) {
        if (sampling_) {
            if (before_ != kUnscored && score > before_) rises_.push_back(int64_t{score} - before_);
            if (trial_ + 1 >= kSampleTrials) {
                start_ = 1.0;
                if (!rises_.empty()) {
                    const auto at = rises_.begin() + static_cast<std::ptrdiff_t>(kStartQuantile * double(rises_.size()));
                    std::nth_element(rises_.begin(), at, rises_.end());
                    start_ = kStartPerRise * double(*at);
                }
                std::vector<int64_t>().swap(rises_);
                sampling_ = false;
            }
        }
        ++trial_;
    }
    double Temperature() const {
        const int64_t length = settings_.budget > 0 ? settings_.budget : settings_.period;
        const int64_t into = settings_.budget > 0 ? std::min(trial_, length) : trial_ % length;
        return start_ * std::pow(kEndRatio, double(into) / double(length));
    }
    double Start() const { return start_; }

private:
    static constexpr int32_t kNoCutoff = kUnscored - 1;

    SplitMix draws_;
    Settings settings_;
    double start_ = 0.0;
    bool sampling_ = false;
    int64_t trial_ = 0;
    int32_t before_ = kUnscored;
    std::vector<int64_t> rises_;  // while sampling
};

// The specified rule in the shape of the others, for a search that runs it beside them on
// threads: the current grid is always the best, so nothing but the threshold is needed.
struct ImproveRule {
    Verdict Before(int32_t current) const { return {current, current}; }
    void After(int32_t, int32_t) {}
};

}  // namespace common
