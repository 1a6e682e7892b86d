// Trials per second of LadderPlanner's Go Team and Go Game with the full rescore and with the
// fast evaluator, side by side in one run, from Setup and on a settled search.
//
//   cascade_scoring_bench [--repeat=N] [NAME]
//                                    the table, each row the median of N turns (3)
//   cascade_scoring_bench --one fast|full setup|settled team|game NAME
//                                    one measurement, for a profiler
//   cascade_scoring_bench --check    long searches of both moves, with and without the mirror,
//                                    odd and even grids, both evaluators compared at every trial
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_host.h"
#include "cascade/form.h"
#include "thread_clock.h"

namespace {

struct Settings {
    const char* name;
    int teams;
    int gamesPerTeam;
};

constexpr Settings kSettings[] = {
    {"defaults (20 teams, 6 games each)", 20, 6},
    {"120 teams, 9 games each", 120, 9},
};

struct Planner {
    bench::BenchHost host;
    cascade::TMainForm form{host};

    explicit Planner(const Settings& s, bool symmetric = true) {
        form.GridMemo.OnAppend = nullptr;
        Type(form.Teams, std::to_string(s.teams));
        Type(form.GamesPerTeam, std::to_string(s.gamesPerTeam));
        form.Symmetric.SetChecked(symmetric);
        form.SetupButton.Click();
    }
    static void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Processor seconds of this thread (the machine may be shared) for one Go of `trials` trials.
    double Go(common::ScoringMode mode, bool wholeGames, int64_t trials) {
        form.SetScoringMode(mode);
        host.StopAfter(trials, [this] { form.StopButton.Click(); });
        const double start = bench::ThreadSeconds();
        common::Button& go = wholeGames ? form.GoGameButton : form.GoTeamButton;
        common::Dispatch(host, [&go] { go.Click(); });
        const double seconds = bench::ThreadSeconds() - start;
        form.GridMemo.Clear();
        return seconds;
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row of the table: each measurement taken `repeats` times, full and fast in turn, and
// the medians printed, so that a neighbour's burst of load on a shared machine moves a row
// less. The ratio is the median of the ratios of each turn.
void Row(const char* settings, const char* search, int64_t trials, int repeats,
         const std::function<std::pair<double, double>()>& measure) {
    std::vector<double> full, fast, ratio;
    for (int r = 0; r < repeats; ++r) {
        const auto [fullSeconds, fastSeconds] = measure();
        full.push_back(trials / fullSeconds);
        fast.push_back(trials / fastSeconds);
        ratio.push_back(fullSeconds / fastSeconds);
    }
    std::printf("%-34s %-16s %12.0f %12.0f %8.1fx\n", settings, search, Median(full), Median(fast), Median(ratio));
    std::fflush(stdout);
}

int Table(const char* only, int repeats) {
    constexpr int64_t kFromSetup = 20000;
    constexpr int64_t kWarmUp = 300000;
    constexpr int64_t kSettled = 300000;
    std::printf("%-34s %-16s %12s %12s %9s   (medians of %d turns)\n", "settings", "search", "full tr/s", "fast tr/s",
                "ratio", repeats);
    for (const Settings& s : kSettings) {
        if (only && !std::strstr(s.name, only)) continue;
        for (const bool wholeGames : {false, true}) {
            const char* kind = wholeGames ? "Game" : "Team";
            Row(s.name, (std::string("Go ") + kind + " Setup").c_str(), kFromSetup, repeats, [&] {
                Planner full(s), fast(s);
                const double fullSeconds = full.Go(common::ScoringMode::kFull, wholeGames, kFromSetup);
                return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, wholeGames, kFromSetup)};
            });
            Row(s.name, (std::string("Go ") + kind + " settled").c_str(), kSettled, repeats, [&] {
                // Both warm up alike (the evaluators make the same trials), then each runs the
                // same settled trials with its own evaluator.
                Planner full(s), fast(s);
                full.Go(common::ScoringMode::kFast, wholeGames, kWarmUp);
                fast.Go(common::ScoringMode::kFast, wholeGames, kWarmUp);
                const double fullSeconds = full.Go(common::ScoringMode::kFull, wholeGames, kSettled);
                return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, wholeGames, kSettled)};
            });
        }
    }
    return 0;
}

// Long searches in check mode: any trial where the evaluators differ ends the search with a
// message.
int Check() {
    struct Case {
        Settings size;
        bool symmetric;
    };
    // Even and odd grids (40, 47, 7 and 35 games), a grid whose games hold a team twice, and a
    // few teams meeting often enough to stop the search.
    const Case cases[] = {
        {{"20 teams, 6 games (40)", 20, 6}, true},   {{"20 teams, 6 games (40)", 20, 6}, false},
        {{"20 teams, 7 games (47)", 20, 7}, true},   {{"20 teams, 7 games (47)", 20, 7}, false},
        {{"5 teams, 4 games (7)", 5, 4}, true},      {{"5 teams, 4 games (7)", 5, 4}, false},
        {{"121 teams, 6 games (242)", 121, 6}, true}, {{"35 teams, 3 games (35)", 35, 3}, false},
        {{"4 teams, 2 games (3)", 4, 2}, true},
    };
    const int64_t kTrials = 100000;
    int failures = 0;
    for (const Case& c : cases) {
        for (const bool wholeGames : {false, true}) {
            Planner p(c.size, c.symmetric);
            // Go Team first, then the search the row names, on the grid it left.
            p.Go(common::ScoringMode::kCheck, false, kTrials);
            p.Go(common::ScoringMode::kCheck, wholeGames, kTrials);
            const std::string& message = p.host.LastMessage();
            const bool failed = message.find("Scoring check failed") != std::string::npos;
            failures += failed;
            std::printf("%-26s %-12s %-8s %s\n", c.size.name, c.symmetric ? "symmetric" : "asymmetric",
                        wholeGames ? "Go Game" : "Go Team", message.empty() ? "same" : message.c_str());
            std::fflush(stdout);
        }
    }
    std::printf("%d differences\n", failures);
    return failures == 0 ? 0 : 1;
}

// One evaluator on one phase, for a profiler.
int One(const std::string& mode, const std::string& phase, const std::string& kind, const char* only) {
    for (const Settings& s : kSettings) {
        if (!std::strstr(s.name, only)) continue;
        const auto scoring = mode == "full" ? common::ScoringMode::kFull : common::ScoringMode::kFast;
        const bool wholeGames = kind == "game";
        Planner p(s);
        int64_t trials = 20000;
        if (phase == "settled") {
            p.Go(common::ScoringMode::kFast, wholeGames, 300000);
            trials = 300000;
        }
        const double seconds = p.Go(scoring, wholeGames, trials);
        std::printf("%s %s %s %s: %.0f trials/s\n", s.name, mode.c_str(), phase.c_str(), kind.c_str(),
                    trials / seconds);
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return Check();
    if (argc > 5 && std::strcmp(argv[1], "--one") == 0) return One(argv[2], argv[3], argv[4], argv[5]);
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
