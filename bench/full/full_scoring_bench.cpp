// Trials per second of FullPlanner's searches with the full rescore and with the fast
// evaluator, side by side in one run, from Setup and on a settled search.
//
//   full_scoring_bench [--repeat=N] [NAME]
//                                    the table, each row the median of N turns (3)
//   full_scoring_bench --one fast|full setup|settled NAME
//                                    one measurement, for a profiler
//   full_scoring_bench --check       long searches of both move kinds and several settings
//                                    with both evaluators compared at every trial
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_host.h"
#include "bench/thread_clock.h"
#include "full/form.h"

namespace {

struct Settings {
    const char* name;
    int teams;
    int gamesPerTeam;
    const char* breaks;
    bool goTeam;
};

struct Planner {
    bench::BenchHost host;
    full::TMainForm form{host};

    explicit Planner(const Settings& s) : goTeam(s.goTeam) {
        form.GridMemo.OnAppend = nullptr;
        Type(form.Teams, std::to_string(s.teams));
        Type(form.GamesPerTeam, std::to_string(s.gamesPerTeam));
        form.BreakAfter.SetText(s.breaks);
        form.SetupButton.Click();
    }
    static void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Processor seconds of this thread (the machine may be shared) for one Go of `trials` trials.
    double Go(common::ScoringMode mode, int64_t trials) {
        form.SetScoringMode(mode);
        host.StopAfter(trials, [this] { form.StopButton.Click(); });
        const double start = bench::ThreadSeconds();
        common::Dispatch(host, [this] { (goTeam ? form.GoTeamButton : form.GoGameButton).Click(); });
        const double seconds = bench::ThreadSeconds() - start;
        form.GridMemo.Clear();
        return seconds;
    }
    bool goTeam;
};

constexpr Settings kSettings[] = {
    {"Go team, defaults (24 teams, 10 games)", 24, 10, "", true},
    {"Go team, 120 teams, 9 games each", 120, 9, "", true},
    {"Go team, defaults, breaks 20,40,60", 24, 10, "20,40,60", true},
    {"Go game, defaults", 24, 10, "", false},
    {"Go game, 120 teams, 9 games each", 120, 9, "", false},
};

// One row of the table: each measurement taken `repeats` times, full and fast in turn, and the
// medians printed. The ratio is the median of the ratios of each turn.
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
    std::printf("%-40s %-8s %12.0f %12.0f %8.1fx\n", settings, phase, median(full), median(fast), median(ratio));
    std::fflush(stdout);
}

int Table(const char* only, int repeats) {
    constexpr int64_t kFromSetup = 20000;
    constexpr int64_t kWarmUp = 300000;
    constexpr int64_t kSettled = 300000;
    std::printf("%-40s %-8s %12s %12s %9s   (medians of %d turns)\n", "settings", "search", "full tr/s", "fast tr/s",
                "ratio", repeats);
    for (const Settings& s : kSettings) {
        if (only && !std::strstr(s.name, only)) continue;
        Row(s.name, "Setup", kFromSetup, repeats, [&] {
            Planner full(s), fast(s);
            const double fullSeconds = full.Go(common::ScoringMode::kFull, kFromSetup);
            return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, kFromSetup)};
        });
        Row(s.name, "settled", kSettled, repeats, [&] {
            // Both warm up alike (the evaluators make the same trials), then each runs the same
            // settled trials with its own evaluator.
            Planner full(s), fast(s);
            full.Go(common::ScoringMode::kFast, kWarmUp);
            fast.Go(common::ScoringMode::kFast, kWarmUp);
            const double fullSeconds = full.Go(common::ScoringMode::kFull, kSettled);
            return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, kSettled)};
        });
    }
    return 0;
}

// Long searches in check mode: any trial where the evaluators differ ends the search with a
// message.
int Check() {
    struct Case {
        const char* name;
        int teams, gamesPerTeam;
        const char* breaks;
    };
    const Case cases[] = {
        {"defaults", 24, 10, ""},
        {"120 teams, 9 games", 120, 9, ""},
        {"breaks 20,40,60", 24, 10, "20,40,60"},
        {"7 teams, 5 games, breaks 3,9", 7, 5, "3,9"},
        {"13 teams, 7 games, breaks 10,5,25 (overlapping)", 13, 7, "10,5,25"},
        {"10 teams, 4 games, breaks 1,2,12", 10, 4, "1,2,12"},
        {"2 teams, 40 games", 2, 40, ""},
        {"65 teams, 3 games, breaks 0,30,64", 65, 3, "0,30,64"},
    };
    constexpr int64_t kTrials = 100000;
    int failures = 0;
    for (const Case& c : cases) {
        for (const bool goTeam : {true, false}) {
            Planner p({c.name, c.teams, c.gamesPerTeam, c.breaks, goTeam});
            p.Go(common::ScoringMode::kCheck, kTrials);
            const std::string& message = p.host.LastMessage();
            const bool failed = message.find("Scoring check failed") != std::string::npos;
            failures += failed;
            std::printf("%s: %s, %s\n", failed ? "FAILED" : "checked", c.name, goTeam ? "Go team" : "Go game");
            if (failed) std::printf("  %s\n", message.c_str());
            std::fflush(stdout);
        }
    }
    std::printf("%d differences\n", failures);
    return failures == 0 ? 0 : 1;
}

// One evaluator on one phase, for a profiler.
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
    // settings whose name contains it ("120", "breaks").
    int repeats = 3;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repeat=", 9) == 0) repeats = std::max(1, std::atoi(argv[i] + 9));
        else only = argv[i];
    }
    return Table(only, repeats);
}
