// Trials per second of PartialPlanner's search with the full rescore and with the fast
// evaluator, side by side in one run, from Setup and on a settled search.
//
//   partial_scoring_bench [--repeat=N] [NAME]
//                                    the table, each row the median of N turns (3)
//   partial_scoring_bench --one fast|full setup|settled NAME
//                                    one measurement, for a profiler
//   partial_scoring_bench --check    long searches of every mode and move kind with both
//                                    evaluators compared at every trial
//
// The "end to end" row is a whole planner-cli run under one evaluator: Setup, a search of 300000
// trials from it and a settled one of 300000 more, every report written out (as planner-cli
// writes them, here to /dev/null) and kept in the memo.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_host.h"
#include "thread_clock.h"
#include "partial/form.h"

namespace {

struct Settings {
    const char* name;
    int teams;
    int gamesPerTeam;
    const char* sessions;
};

struct Planner {
    bench::BenchHost host;
    partial::TMainForm form{host};
    std::FILE* report = nullptr;  // where the reports go; none: the memo is emptied after each Go

    explicit Planner(const Settings& s, std::FILE* reportTo = nullptr) : report(reportTo) {
        form.GridMemo.OnAppend = nullptr;
        if (report)
            form.GridMemo.OnAppend = [this](std::string_view line) {
                std::fwrite(line.data(), 1, line.size(), report);
                std::fputc('\n', report);
            };
        Type(form.Teams, std::to_string(s.teams));
        Type(form.GamesPerTeam, std::to_string(s.gamesPerTeam));
        form.SessionLengths.SetText(s.sessions);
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
        common::Dispatch(host, [this] { form.GoButton.Click(); });
        const double seconds = bench::ThreadSeconds() - start;
        if (!report) form.GridMemo.Clear();
        return seconds;
    }
};

constexpr Settings kSettings[] = {
    {"defaults (31 teams, 9 games each)", 31, 9, ""},
    {"120 teams, 9 games each", 120, 9, ""},
    {"defaults, sessions 8,8;8,8;8,8", 31, 9, "8,8;8,8;8,8"},
};

// One row of the table: each measurement taken `repeats` times, full and fast in turn, and
// the medians printed, so that a neighbour's burst of load on a shared machine moves a row
// less. The ratio is the median of the ratios of each turn.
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
    std::printf("%-36s %-10s %12.0f %12.0f %8.1fx\n", settings, phase, median(full), median(fast), median(ratio));
    std::fflush(stdout);
}

int Table(const char* only, int repeats) {
    constexpr int64_t kFromSetup = 20000;
    constexpr int64_t kWarmUp = 300000;
    constexpr int64_t kSettled = 300000;
    std::printf("%-36s %-10s %12s %12s %9s   (medians of %d turns)\n", "settings", "search", "full tr/s", "fast tr/s",
                "ratio", repeats);
    for (const Settings& s : kSettings) {
        if (only && !std::strstr(s.name, only)) continue;
        Row(s.name, "Setup", kFromSetup, repeats, [&] {
            Planner full(s), fast(s);
            const double fullSeconds = full.Go(common::ScoringMode::kFull, kFromSetup);
            return std::pair{fullSeconds, fast.Go(common::ScoringMode::kFast, kFromSetup)};
        });
        Row(s.name, "end to end", kWarmUp + kSettled, repeats, [&] {
            // Each evaluator from Setup on, its reports written out and kept, as planner-cli
            // runs `Setup Go:300000 Go:300000`.
            std::FILE* devNull = std::fopen("/dev/null", "w");
            double seconds[2] = {0, 0};
            int turn = 0;
            for (const auto mode : {common::ScoringMode::kFull, common::ScoringMode::kFast}) {
                const double start = bench::ThreadSeconds();
                Planner p(s, devNull);
                p.Go(mode, kWarmUp);
                p.Go(mode, kSettled);
                seconds[turn++] = bench::ThreadSeconds() - start;
            }
            std::fclose(devNull);
            return std::pair{seconds[0], seconds[1]};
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

// Long searches in check mode over every move kind and subset, with and without the mirror,
// sessions and rulers: any trial where the evaluators differ ends the search with a message.
int Check() {
    struct Case {
        const char* name;
        std::function<void(Planner&)> set;
    };
    auto type = [](common::SpinEdit& f, const char* v) { Planner::Type(f, v); };
    const std::vector<Case> cases = {
        {"defaults", [](Planner&) {}},
        {"sessions, long days shown",
         [&](Planner& p) {
             p.form.SessionLengths.SetText("8,8;8,8;8,8");
             p.form.ShowLongAndShort.SetChecked(true);
         }},
        {"score from game 20, sessions 5;3,4;0;7", [&](Planner& p) {
             type(p.form.ScoreFrom, "20");
             p.form.SessionLengths.SetText("5;3,4;0;7");
         }},
        {"cascade weight, 4 per game", [&](Planner& p) {
             type(p.form.edtDifficulty2, "3");
             type(p.form.TeamsPerGame, "4");
         }},
        // Teams twice in a game, whatever the size.
        {"5 teams, 4 per game, teams on site dear", [&](Planner& p) {
             type(p.form.Teams, "5");
             type(p.form.TeamsPerGame, "4");
             type(p.form.edtTeamsOnSite, "1000");
         }},
    };
    const int64_t kTrials = 30000;
    int failures = 0;
    for (const Settings& s : kSettings) {
        for (const Case& c : cases) {
            for (int what = 0; what < 3; ++what) {
                for (int shuffle : {0, 1, 2, 5}) {
                    for (bool mirror : {false, true}) {
                        if (mirror && shuffle == 0) continue;
                        Planner p(s);
                        c.set(p);
                        p.form.SetupButton.Click();
                        p.form.RadioWhat.SetItemIndex(what);
                        p.form.Shuffle.SetItemIndex(shuffle);
                        Planner::Type(p.form.ShuffleSpin, std::to_string(s.teams / 3));
                        p.form.Symmetric.SetChecked(mirror);
                        p.Go(common::ScoringMode::kCheck, kTrials);
                        const std::string& message = p.host.LastMessage();
                        if (message.find("Scoring check failed") != std::string::npos) {
                            ++failures;
                            std::printf("%s; %s; move %d, shuffle %d%s: %s\n", s.name, c.name, what, shuffle,
                                        mirror ? ", mirrored" : "", message.c_str());
                        }
                    }
                }
            }
            std::printf("checked: %s; %s\n", s.name, c.name);
            std::fflush(stdout);
        }
    }
    std::printf("%d differences\n", failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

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

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return Check();
    if (argc > 4 && std::strcmp(argv[1], "--one") == 0) return One(argv[2], argv[3], argv[4]);
    // --repeat=N takes every measurement N times (3 unless given); an argument picks the
    // settings whose name contains it ("120", "sessions").
    int repeats = 3;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repeat=", 9) == 0) repeats = std::max(1, std::atoi(argv[i] + 9));
        else only = argv[i];
    }
    return Table(only, repeats);
}
