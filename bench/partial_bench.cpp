// Trials per second of PartialPlanner's search through the planning logic alone.
#include <benchmark/benchmark.h>

#include "bench_host.h"
#include "partial/form.h"

namespace {

constexpr int64_t kBatch = 2000;

void Type(common::SpinEdit& field, const std::string& text) {
    field.SetText(text);
    field.Leave();
}

// Each iteration is one Go of kBatch trials from the grid the previous batches left.
void RunSearch(benchmark::State& state, int teams, int gamesPerTeam, const std::string& sessions) {
    bench::BenchHost host;
    partial::TMainForm form(host);
    form.GridMemo.OnAppend = nullptr;
    Type(form.Teams, std::to_string(teams));
    Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
    form.SessionLengths.SetText(sessions);
    form.SetupButton.Click();
    for (auto _ : state) {
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        form.GoButton.Click();
        // The memo holds every improvement; keep it from growing across the run.
        state.PauseTiming();
        form.GridMemo.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void BM_PartialSearchDefaults(benchmark::State& state) { RunSearch(state, 31, 9, ""); }
void BM_PartialSearch120Teams(benchmark::State& state) { RunSearch(state, 120, 9, ""); }
void BM_PartialSearchDefaultsWithSessions(benchmark::State& state) { RunSearch(state, 31, 9, "8,8;8,8;8,8"); }

// What the schedule views ask of a grid of 120 teams in 400 games, a few times a second during
// a search: the best grid as a schedule, its times and who meets whom.
void BM_PartialBestSchedule120Teams(benchmark::State& state) {
    bench::BenchHost host;
    partial::TMainForm form(host);
    form.GridMemo.OnAppend = nullptr;
    Type(form.Teams, "120");
    Type(form.GamesPerTeam, "10");
    form.SessionLengths.SetText("40,40;40,40;40,40;40,40;40,40");
    form.SetupButton.Click();
    const common::EventTimes times = form.Event().Times();
    for (auto _ : state) {
        const common::Schedule schedule = form.BestSchedule();
        benchmark::DoNotOptimize(common::ScheduleTimes(schedule, times));
        benchmark::DoNotOptimize(common::MeetingCounts(schedule));
    }
}

}  // namespace

BENCHMARK(BM_PartialBestSchedule120Teams)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartialSearchDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartialSearch120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartialSearchDefaultsWithSessions)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
