// Trials per second of EvenPlanner's search through the planning logic alone.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "flat/form.h"

namespace {

// Trials per Go: a short run, dense with improvements from the starting grid, and a long one
// whose later trials improve rarely.
constexpr int64_t kShortRun = 2000;
constexpr int64_t kLongRun = 20000;

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

// Each iteration is one Go of up to `batch` trials. Every Go starts from a new starting grid, so
// the early improvements (and their reports) are part of what is measured; a run that reaches
// a score of 0 ends sooner (the defaults do within a few hundred trials), and the rate counts
// the trials that ran.
void RunSearch(benchmark::State& state, int teams, int gamesPerTeam, int perGame, int64_t batch) {
    bench::BenchHost host;
    flat::TMainForm form(host);
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, gamesPerTeam);
    Type(form.TeamsPerGame, perGame);
    int64_t trials = 0;
    for (auto _ : state) {
        host.StopAfter(batch, [&form] { form.StopButton.Click(); });
        form.GoButton.Click();
        trials += form.Progress().trials;
        state.PauseTiming();
        form.GridMemo.Clear();
        state.ResumeTiming();
    }
    state.counters["trials/s"] = benchmark::Counter(double(trials), benchmark::Counter::kIsRate);
    state.counters["trials/Go"] = benchmark::Counter(double(trials) / double(state.iterations()));
}

void BM_FlatSearchDefaults(benchmark::State& state) { RunSearch(state, 44, 2, 8, kShortRun); }
void BM_FlatSearch120Teams(benchmark::State& state) { RunSearch(state, 120, 6, 4, kShortRun); }
void BM_FlatSearch120TeamsLongRun(benchmark::State& state) { RunSearch(state, 120, 6, 4, kLongRun); }

}  // namespace

BENCHMARK(BM_FlatSearchDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatSearch120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatSearch120TeamsLongRun)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
