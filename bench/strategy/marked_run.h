// One Go of a planner's search, watched from its message pump: the best score after fixed
// numbers of trials (rounds: trials per thread) and after fixed times, and when it first
// reached a known best score and a target. The pump presses Stop at the last time mark, at a
// trial budget, or at the best score.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench_host.h"
#include "common/clock_pacer.h"
#include "common/controls.h"
#include "common/host.h"
#include "common/planner_form.h"
#include "common/search_options.h"

namespace bench::strategy {

struct Marks {
    std::vector<int64_t> trials;  // rounds, ascending
    std::vector<double> seconds;  // ascending; the last is the run's time limit
    double Limit() const { return seconds.empty() ? 0 : seconds.back(); }
};

// What a size's score can reach: a run stops at `best` (a search stops at 0 by itself), and
// the table counts the runs that reached `target` (none when negative).
struct Goal {
    int64_t best = 0;
    int64_t target = -1;
};

struct Run {
    std::vector<int64_t> atTrials;  // best score at each trial mark, or -1 if not reached
    std::vector<int64_t> atTimes;   // best score at each time mark, or -1 if not reached
    double toBest = -1;             // seconds to the goal's best score, -1 if not reached
    double toTarget = -1;
    int64_t rounds = 0;             // trials per thread the run made
    std::string message;            // what a failed Setup or Go would have shown
    double seconds = 0;             // how long the Go ran
};

// What one run is asked to do.
struct RunRequest {
    const common::SearchOptions& options;
    uint32_t seed;
    const Marks& marks;
    Goal goal;
};

class MarkHost : public BenchHost {
public:
    void ProcessMessages() override;

    // Presses `go` on `form` (sized, set up, its options set) and watches the search.
    Run Measure(common::PlannerForm& form, common::Button& go, common::Button& stop, const RunRequest& request);

private:
    using Clock = std::chrono::steady_clock;

    void Record(int64_t score, double seconds);

    common::PlannerForm* form_ = nullptr;
    common::Button* stop_ = nullptr;
    const Marks* marks_ = nullptr;
    Goal goal_;
    int64_t budget_ = 0;  // rounds, when the run has a trial budget
    Run run_;
    Clock::time_point start_;
    // A slow planner's trial is timed alone, a fast one's in batches of about a millisecond.
    common::ClockPacer pacer_{std::chrono::milliseconds(1)};
};

// A fresh form of type Form on a MarkHost, seeded before `prepare` sizes it (a Setup draws its
// start from the generator, so every strategy starts a seed from the same grid), then one Go.
template <class Form, class Prepare, class GoButton>
Run MeasureForm(const RunRequest& request, Prepare&& prepare, GoButton&& goButton) {
    MarkHost host;
    Form form(host);
    form.RandomGenerator().SetSeed(request.seed);
    common::Dispatch(host, [&] { prepare(form); });
    if (!host.LastMessage().empty()) {
        Run failed;
        failed.message = host.LastMessage();
        return failed;
    }
    form.SetSearchOptions(request.options);
    return host.Measure(form, goButton(form), form.StopButton, request);
}

inline void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

}  // namespace bench::strategy
