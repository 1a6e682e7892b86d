// Trials per second of CirclePlanner's Go team with the full rescore and with the fast
// evaluator, side by side in one run, from Setup and on a settled search.
//
//   ring_scoring_bench [--repeat=N] [NAME]
//                                    the table, each row the median of N turns (3)
//   ring_scoring_bench --one fast|full setup|settled NAME
//                                    one measurement, for a profiler
//   ring_scoring_bench --check       long searches of both move kinds and several penalties with
//                                    both evaluators compared at every trial
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../bench_host.h"
#include "../thread_clock.h"
#include "ring/form.h"

namespace {

struct Settings {
    const char* name;
    int players;
    int gamesPerPlayer;
    int rings;
};

struct Planner {
    bench::BenchHost host;
    ring::TMainForm form{host};

    explicit Planner(const Settings& s) {
        form.GridMemo.OnAppend = nullptr;
        Type(form.Teams, std::to_string(s.players));
        Type(form.GamesPerTeam, std::to_string(s.gamesPerPlayer));
        Type(form.Rings, std::to_string(s.rings));
        form.SetupButton.Click();
    }
    static void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Processor seconds of this thread (the machine may be shared) for one Go of `trials` trials.
    double Go(common::ScoringMode mode, int64_t trials, bool wholeGames = false) {
        form.SetScoringMode(mode);
        host.StopAfter(trials, [this] { form.StopButton.Click(); });
        const double start = bench::ThreadSeconds();
        common::Dispatch(host, [&] { (wholeGames ? form.GoGameButton : form.GoTeamButton).Click(); });
        const double seconds = bench::ThreadSeconds() - start;
        form.GridMemo.Clear();
        return seconds;
    }
};

constexpr Settings kSettings[] = {
    {"defaults (40 players, 6 games, 5 rings)", 40, 6, 5},
    {"120 players, 6 games, 4 rings", 120, 6, 4},
};

// One row of the table: each measurement taken `repeats` times, full and fast in turn, and the
// medians printed, so that a neighbour's burst of load on a shared machine moves a row less.
// The ratio is the median of the ratios of each turn.
void Row(const char* settings, const char* phase, int64_t trials, int repeats,
         const std::function<std::pair<double, double>()>& measure) {
    std::vector<double> full, fast, ratio;
    for (int r = 0; r < repeats; ++r) {
        const auto [fullSeconds, fastSeconds] = measure();
        full.push_back(trials / fullSeconds);
        fast.push_back(trials / fastSeconds);
        ratio.push_back(fullSeconds / fastSeconds);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%-40s %-9s %12.0f %12.0f %8.1fx\n", settings, phase, median(full), median(fast), median(ratio));
    std::fflush(stdout);
}

int Table(const char* only, int repeats) {
    constexpr int64_t kFromSetup = 20000;
    constexpr int64_t kWarmUp = 300000;
    constexpr int64_t kSettled = 300000;
    std::printf("%-40s %-9s %12s %12s %9s   (medians of %d turns)\n", "settings", "search", "full tr/s", "fast tr/s",
                "ratio", repeats);
    for (const Settings& s : kSettings) {
        if (only && !std::strstr(s.name, only)) continue;
        Row(s.name, "Setup", kFromSetup, repeats, [&] {
            Planner full(s), fast(s);
            const double fullSeconds = full.Go(common::ScoringMode::kFull, kFromSetup);
            return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, kFromSetup)};
        });
        Row(s.name, "settled", kSettled, repeats, [&] {
            // Both warm up the same way (the evaluators make the same trials), then each runs
            // the same settled trials with its own evaluator.
            Planner full(s), fast(s);
            full.Go(common::ScoringMode::kFast, kWarmUp);
            fast.Go(common::ScoringMode::kFast, kWarmUp);
            const double fullSeconds = full.Go(common::ScoringMode::kFull, kSettled);
            return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, kSettled)};
        });
    }
    return 0;
}

// Long searches in check mode over both move kinds and several penalties: any trial where the
// evaluators differ ends the search with a message.
int Check() {
    const std::vector<std::pair<const char*, const char*>> penalties = {
        {"penalty 100", "100"}, {"no penalty", "0"}, {"penalty -37", "-37"}, {"penalty 12345", "12345"}};
    constexpr int64_t kTrials = 100000;
    int failures = 0;
    for (const Settings& s : kSettings) {
        for (const auto& [name, penalty] : penalties) {
            for (const bool wholeGames : {false, true}) {
                Planner p(s);
                Planner::Type(p.form.BackToBackPenalty, penalty);
                // Go game only reorders games, so it starts from a grid Go team has shuffled.
                if (wholeGames) p.Go(common::ScoringMode::kFast, 20000);
                p.Go(common::ScoringMode::kCheck, kTrials, wholeGames);
                const std::string& message = p.host.LastMessage();
                if (!message.empty()) {
                    ++failures;
                    std::printf("%s; %s; %s: %s\n", s.name, name, wholeGames ? "Go game" : "Go team", message.c_str());
                }
            }
            std::printf("checked: %s; %s; %lld trials each of Go team and Go game\n", s.name, name,
                        static_cast<long long>(kTrials));
            std::fflush(stdout);
        }
    }
    std::printf("%d differences\n", failures);
    return failures == 0 ? 0 : 1;
}

// One evaluator on one phase, for a profiler: --one fast|full setup|settled NAME.
int One(const std::string& mode, const std::string& phase, const char* only) {
    for (const Settings& s : kSettings) {
        if (!std::strstr(s.name, only)) continue;
        const auto scoring = mode == "full" ? common::ScoringMode::kFull : common::ScoringMode::kFast;
        Planner p(s);
        int64_t trials = 20000;
        if (phase == "settled") {
            p.Go(common::ScoringMode::kFast, 300000);
            trials = 300000;
        }
        const double seconds = p.Go(scoring, trials);
        std::printf("%s %s %s: %.0f trials/s\n", s.name, mode.c_str(), phase.c_str(), trials / seconds);
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return Check();
    if (argc > 4 && std::strcmp(argv[1], "--one") == 0) return One(argv[2], argv[3], argv[4]);
    // --repeat=N takes every measurement N times (3 unless given); an argument picks the
    // settings whose name contains it ("120", "defaults").
    int repeats = 3;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repeat=", 9) == 0) repeats = std::max(1, std::atoi(argv[i] + 9));
        else only = argv[i];
    }
    return Table(only, repeats);
}
