// Trials per second of LadderPlanner's Go Team through the planning logic alone.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "cascade/form.h"

namespace {

// Measures trials per second of Go Team without a window: GoTeam types the team and game counts,
// clicks Setup once, then each iteration dispatches one Go Team that the host stops after kBatch
// pumped trials, so the rate is iterations times kBatch.
constexpr int64_t kBatch = 2000;

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

void GoTeam(benchmark::State& state, int teams, int gamesPerTeam) {
    bench::BenchHost host;
    cascade::TMainForm form(host);
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, gamesPerTeam);
    form.SetupButton.Click();
    for (auto _ : state) {
        // StopAfter resets the host's count, so each Go gets its own batch while starting from the
        // grid the last one left.
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        common::Dispatch(host, [&form] { form.GoTeamButton.Click(); });
    }
    // Any message the form showed marks the run as failed instead of reporting a rate.
    if (!host.LastMessage().empty()) state.SkipWithError(host.LastMessage().c_str());
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void BM_GoTeamDefaults(benchmark::State& state) { GoTeam(state, 20, 6); }
void BM_GoTeam120Teams(benchmark::State& state) { GoTeam(state, 120, 9); }

}  // namespace

BENCHMARK(BM_GoTeamDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoTeam120Teams)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
