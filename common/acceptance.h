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
#include <chrono>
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
// when one is known, else over the time budget when one is known (the clock read every
// kTemperatureTrials trials), else over a period of trials, after which it starts again (a
// long run in a window reheats now and then rather than freezing for good). Each period lasts
// twice as long as the one before: how many trials a second brings differs a thousandfold
// between planners, and doubling spends about half of any run, however long, on one cooling at
// most twice as slow as the run allowed, whatever the evaluator's speed.
//
// A start of 0 takes the start from the search itself: its first trials run as the specified
// search with exact scores, and the small rises among the worse trials of a move or two set
// the start: the rise that a tenth of them do not pass (a score's usual step, not the rare
// steep one that would keep a search wandering far above its best), times kStartPerRise. The
// bursts of moves a planner makes after each new best rise far more and are not heard;
// sampling lasts kSampleTrials trials, and longer until kSampleRises rises were heard, up to
// kMostSampleTrials. The first trials see the steep rises of a grid far from any basin, so
// without a budget each reheat takes its start again, from the rises of the last
// kSampleTrials trials of the cooling before, scored exactly.
class Annealing {
public:
    struct Settings {
        double temperature = 0.0;  // the start; 0 to sample it
        int64_t budget = 0;        // trials the run will make, 0 when unknown
        int64_t period = 1000000;  // trials of the first cooling without a budget
        double seconds = 0.0;      // the run's time when it has no trial budget, 0 when unknown
        double (*clock)() = SteadySeconds;  // seconds since some fixed point, for the time budget
    };
    static constexpr double kEndRatio = 0.02;
    static constexpr int64_t kSampleTrials = 1000;
    static constexpr double kStartPerRise = 0.6;
    static constexpr double kStartQuantile = 0.1;
    static constexpr int64_t kTemperatureTrials = 256;
    static constexpr int64_t kNudgeMoves = 2;
    static constexpr int64_t kSampleRises = 100;
    static constexpr int64_t kMostSampleTrials = 20 * kSampleTrials;

    static double SteadySeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    Annealing(uint64_t seed, Settings settings) : draws_(seed), settings_(settings) {
        if (settings_.budget > 0 || !(settings_.seconds > 0.0)) settings_.seconds = 0.0;
        if (settings_.seconds > 0.0) started_ = settings_.clock();
        if (settings_.period < 1) settings_.period = 1;
        periodLength_ = settings_.period;
        start_ = settings_.temperature;
        sampling_ = !(start_ > 0.0);
    }

    // The trial about to be scored makes `moves` moves: only the rises of trials of a move or
    // two tell a score's usual step (a burst after a new best rises far more).
    void Moves(int64_t moves) { nudge_ = moves <= kNudgeMoves; }

    Verdict Before(int32_t current) {
        before_ = current;
        if (sampling_) return {current, kNoCutoff};
        // The temperature moves by a hair from one trial to the next: it is worked out afresh
        // every kTemperatureTrials trials, which spares a power a trial.
        if (trial_ >= temperatureUntil_) {
            if (settings_.seconds > 0.0) timeSpent_ = std::min((settings_.clock() - started_) / settings_.seconds, 1.0);
            temperature_ = Temperature();
            temperatureUntil_ = trial_ + kTemperatureTrials;
        }
        const double rise = std::floor(-temperature_ * std::log(draws_.Unit()));
        const double threshold = std::min(double(current) + rise, double(kUnscored));
        const auto t = static_cast<int32_t>(threshold);
        return {t, Listening() ? kNoCutoff : t};
    }

    void After(int32_t score, int32_t /*current*/) {
        // The rises of the sampling trials, and those of the last trials of each cooling
        // without a budget, where the search is coldest and sees the steps of the basin it ends in.
        if (Listening() && before_ != kUnscored && score > before_) {
            if (nudge_) rises_.push_back(int64_t{score} - before_);
            else if (sampling_ && rises_.empty()) burstRise_ = std::min(burstRise_, int64_t{score} - before_);
        }
        // Sampling lasts until enough rises were heard, or long enough for a planner whose
        // grid keeps improving, and so keeps bursting, from its start.
        if (sampling_ && trial_ + 1 >= kSampleTrials &&
            (int64_t(rises_.size()) >= kSampleRises || trial_ + 1 >= kMostSampleTrials)) {
            // A search that never made a small move while it sampled starts from its smallest rise.
            start_ = StartFromRises(burstRise_ < kNoRise ? kStartPerRise * double(burstRise_) : 1.0);
            sampling_ = false;
        }
        ++trial_;
        if (!sampling_ && !Budgeted() && trial_ - periodStart_ >= periodLength_) {
            // A sampled start is taken again from the rises near the basin the cooling ended in.
            if (settings_.temperature <= 0.0) start_ = StartFromRises(start_);
            rises_.clear();
            periodStart_ = trial_;
            periodLength_ = periodLength_ > std::numeric_limits<int64_t>::max() / 2 ? periodLength_ : 2 * periodLength_;
            temperatureUntil_ = trial_;  // a new cooling starts hot at once
        }
    }
    double Temperature() const {
        if (settings_.seconds > 0.0) return start_ * std::pow(kEndRatio, timeSpent_);
        const int64_t length = settings_.budget > 0 ? settings_.budget : periodLength_;
        const int64_t into = settings_.budget > 0 ? std::min(trial_, length) : trial_ - periodStart_;
        return start_ * std::pow(kEndRatio, double(into) / double(length));
    }
    double Start() const { return start_; }

private:
    static constexpr int32_t kNoCutoff = kUnscored - 1;

    bool Budgeted() const { return settings_.budget > 0 || settings_.seconds > 0.0; }

    // Whether the trial under way is scored exactly for its rise: a sampling trial, or one of
    // the last kSampleTrials of a cooling without a budget when the start is sampled.
    bool Listening() const {
        return sampling_ || (!Budgeted() && settings_.temperature <= 0.0 &&
                             periodStart_ + periodLength_ - trial_ <= kSampleTrials);
    }

    // kStartPerRise times the rise a tenth of the rises heard do not pass, or `otherwise` when
    // none was heard; the rises are spent.
    double StartFromRises(double otherwise) {
        double start = otherwise;
        if (!rises_.empty()) {
            const auto at = rises_.begin() + static_cast<std::ptrdiff_t>(kStartQuantile * double(rises_.size()));
            std::nth_element(rises_.begin(), at, rises_.end());
            start = kStartPerRise * double(*at);
        }
        std::vector<int64_t>().swap(rises_);
        return start;
    }

    SplitMix draws_;
    Settings settings_;
    double start_ = 0.0;
    bool sampling_ = false;
    int64_t trial_ = 0;
    int64_t periodStart_ = 0;   // the trial the current cooling began at, without a budget
    int64_t periodLength_ = 1;  // its length
    int32_t before_ = kUnscored;
    bool nudge_ = true;  // the trial under way makes a move or two
    static constexpr int64_t kNoRise = std::numeric_limits<int64_t>::max();
    int64_t burstRise_ = kNoRise;  // the smallest rise of a burst heard while sampling
    double temperature_ = 0.0;      // Temperature() as it was when last worked out
    int64_t temperatureUntil_ = 0;  // the trial it is worked out again at
    double started_ = 0.0;          // the clock when the run began, with a time budget
    double timeSpent_ = 0.0;        // the share of the time budget spent when last read
    std::vector<int64_t> rises_;  // heard while sampling or at the end of a cooling
};

// The specified rule in the shape of the others, for a search that runs it beside them on
// threads: the current grid is always the best, so nothing but the threshold is needed.
struct ImproveRule {
    Verdict Before(int32_t current) const { return {current, current}; }
    void After(int32_t, int32_t) {}
};

}  // namespace common
