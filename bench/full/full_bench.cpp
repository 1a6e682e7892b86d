// Trials per second of FullPlanner's searches through the planning logic alone.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_host.h"
#include "full/form.h"

namespace {

constexpr int64_t kBatch = 2000;

void Type(common::SpinEdit& field, const std::string& text) {
    field.SetText(text);
    field.Leave();
}

// Each iteration is one search of kBatch trials from the grid the previous batches left.
void RunSearch(benchmark::State& state, int teams, int gamesPerTeam, const std::string& breaks, bool goTeam) {
    bench::BenchHost host;
    full::TMainForm form(host);
    Type(form.Teams, std::to_string(teams));
    Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
    form.BreakAfter.SetText(breaks);
    form.SetupButton.Click();
    common::Button& go = goTeam ? form.GoTeamButton : form.GoGameButton;
    for (auto _ : state) {
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        go.Click();
        // The memo holds every improvement; keep it from growing across the run.
        state.PauseTiming();
        form.GridMemo.Clear();
        state.ResumeTiming();
    }
    if (!host.LastMessage().empty()) state.SkipWithError(host.LastMessage().c_str());
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void BM_FullGoTeamDefaults(benchmark::State& state) { RunSearch(state, 24, 10, "", true); }
void BM_FullGoTeam120Teams(benchmark::State& state) { RunSearch(state, 120, 9, "", true); }
void BM_FullGoTeamDefaultsWithBreaks(benchmark::State& state) { RunSearch(state, 24, 10, "20,40,60", true); }
void BM_FullGoGameDefaults(benchmark::State& state) { RunSearch(state, 24, 10, "", false); }

}  // namespace

BENCHMARK(BM_FullGoTeamDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullGoTeam120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullGoTeamDefaultsWithBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullGoGameDefaults)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
