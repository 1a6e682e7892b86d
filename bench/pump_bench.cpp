// What the message pump's clock costs a search: trials per second of PartialPlanner's search
// with planner-cli's pump under a time budget (the clock read by elapsed time), beside the
// logic alone (a pump that only counts trials) and beside a pump that reads the clock at every
// trial. The variants run interleaved, round after round, and the summary compares the best
// round of each, so other load on the machine disturbs the ratio as little as it can.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "bench_host.h"
#include "cli/cli_host.h"
#include "partial/form.h"

namespace {

constexpr int64_t kBatch = 20000;
constexpr int kRounds = 5;

// Stops the search after kBatch trials; the pump underneath is planner-cli's, its budget a
// time that never runs out, so every trial pays exactly what a `Go:Ns` trial pays.
class CliPumpHost : public cli::CliHost {
public:
    void ProcessMessages() override {
        cli::CliHost::ProcessMessages();
        if (++trials_ == kBatch && stop_) stop_();
    }
    void Start(std::function<void()> stop) {
        trials_ = 0;
        stop_ = stop;
        BeginSearch({cli::Budget::kSeconds, 1'000'000}, stop, [] { return int64_t{0}; });
    }

private:
    int64_t trials_ = 0;
    std::function<void()> stop_;
};

// The logic alone, with the clock read at every trial.
class ClockEveryTrialHost : public bench::BenchHost {
public:
    void ProcessMessages() override {
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
        bench::BenchHost::ProcessMessages();
    }
};

std::map<std::string, double> best;  // trials per second, the best round of each variant

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

template <class Host>
void Search(benchmark::State& state, int teams, int gamesPerTeam) {
    Host host;
    partial::TMainForm form(host);
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, gamesPerTeam);
    form.SetupButton.Click();
    auto stop = [&form] { form.StopButton.Click(); };
    for (auto _ : state) {
        if constexpr (std::is_same_v<Host, CliPumpHost>) host.Start(stop);
        else host.StopAfter(kBatch, stop);
        form.GoButton.Click();
        if constexpr (std::is_same_v<Host, CliPumpHost>) host.EndSearch();
        state.PauseTiming();
        form.GridMemo.Clear();
        state.ResumeTiming();
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

// Records each run's rate for the summary.
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto rate = run.counters.find("trials/s");
            if (rate == run.counters.end()) continue;
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find("/round"));
            best[name] = std::max(best[name], double(rate->second));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    struct Size {
        const char* name;
        int teams, gamesPerTeam;
    } sizes[] = {{"defaults", 31, 9}, {"7 teams, 3 games each", 7, 3}};
    for (int round = 0; round < kRounds; ++round)
        for (const Size& size : sizes) {
            const std::string suffix = std::string(" | ") + size.name + "/round" + std::to_string(round);
            benchmark::RegisterBenchmark(("logic alone" + suffix).c_str(), [size](benchmark::State& s) {
                Search<bench::BenchHost>(s, size.teams, size.gamesPerTeam);
            })->Unit(benchmark::kMillisecond)->MinTime(0.3);
            benchmark::RegisterBenchmark(("planner-cli pump, Go:Ns" + suffix).c_str(), [size](benchmark::State& s) {
                Search<CliPumpHost>(s, size.teams, size.gamesPerTeam);
            })->Unit(benchmark::kMillisecond)->MinTime(0.3);
            benchmark::RegisterBenchmark(("clock read every trial" + suffix).c_str(), [size](benchmark::State& s) {
                Search<ClockEveryTrialHost>(s, size.teams, size.gamesPerTeam);
            })->Unit(benchmark::kMillisecond)->MinTime(0.3);
        }
    benchmark::Initialize(&argc, argv);
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nTrials per second, best of %d interleaved rounds, against the logic alone:\n", kRounds);
    for (const Size& size : sizes) {
        const std::string suffix = std::string(" | ") + size.name;
        const double logic = best["logic alone" + suffix];
        if (logic <= 0) continue;
        std::printf("  %-24s logic alone %10.0f\n", size.name, logic);
        for (const char* variant : {"planner-cli pump, Go:Ns", "clock read every trial"}) {
            const double rate = best[std::string(variant) + suffix];
            std::printf("  %-24s %-24s %10.0f  ratio %.3f\n", "", variant, rate, rate / logic);
        }
    }
    return 0;
}
