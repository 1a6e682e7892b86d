// Trials per second of CirclePlanner's Go team through the planning logic alone: at the
// window's defaults (40 players, 6 games, 5 rings) and at 120 players with 6 games in 4 rings
// (the ring-pair layout).
#include <benchmark/benchmark.h>

#include "../bench_host.h"
#include "ring/form.h"

namespace {

constexpr int64_t kBatch = 2000;

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

void GoTeam(benchmark::State& state, int players, int games, int rings) {
    bench::BenchHost host;
    ring::TMainForm form(host);
    Type(form.Teams, players);
    Type(form.GamesPerTeam, games);
    Type(form.Rings, rings);
    form.SetupButton.Click();
    for (auto _ : state) {
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        form.GoTeamButton.Click();
    }
    if (!host.LastMessage().empty()) state.SkipWithError(host.LastMessage().c_str());
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void BM_GoTeamDefaults(benchmark::State& state) { GoTeam(state, 40, 6, 5); }
void BM_GoTeam120Players4Rings(benchmark::State& state) { GoTeam(state, 120, 6, 4); }

}  // namespace

BENCHMARK(BM_GoTeamDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GoTeam120Players4Rings)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
