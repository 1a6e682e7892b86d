// Trials per second of EvenPlanner's search inside its window on Qt's offscreen platform, with
// the window's message pump running between trials, beside the same search through the
// planning logic alone.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench_host.h"
#include "flat/form.h"
#include "flat/window/flat_window.h"
#include "gui/qt_host.h"

namespace {

// Trials per Go: a short run, dense with improvements from the starting grid, and a long one
// whose later trials improve rarely.
constexpr int64_t kShortRun = 2000;
constexpr int64_t kLongRun = 20000;

// The window's host, pressing Stop once a Go has run its batch of trials.
class BatchQtHost : public gui::QtHost {
public:
    void ProcessMessages() override {
        gui::QtHost::ProcessMessages();
        if (++trials_ == batch_ && pressStop_) pressStop_();
    }
    void StopAfter(int64_t trials, std::function<void()> pressStop) {
        trials_ = 0;
        batch_ = trials;
        pressStop_ = std::move(pressStop);
    }

private:
    int64_t trials_ = 0;
    int64_t batch_ = 0;
    std::function<void()> pressStop_;
};

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

void Prepare(flat::TMainForm& form, int teams, int gamesPerTeam, int perGame) {
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, gamesPerTeam);
    Type(form.TeamsPerGame, perGame);
}

template <class Host>
void Search(benchmark::State& state, Host& host, flat::TMainForm& form, int64_t batch) {
    int64_t trials = 0;
    for (auto _ : state) {
        host.StopAfter(batch, [&form] { form.StopButton.Click(); });
        form.GoButton.Click();
        trials += form.Progress().trials;
    }
    state.counters["trials/s"] = benchmark::Counter(double(trials), benchmark::Counter::kIsRate);
    state.counters["trials/Go"] = benchmark::Counter(double(trials) / double(state.iterations()));
}

void WindowSearch(benchmark::State& state, int teams, int gamesPerTeam, int perGame, int64_t batch) {
    BatchQtHost host;
    host.SetMessageSink([](const std::string&) {});
    flat::TMainForm form(host);
    flat::FlatWindow window(form, host);
    window.show();
    Prepare(form, teams, gamesPerTeam, perGame);
    QApplication::processEvents();
    Search(state, host, form, batch);
}

void LogicSearch(benchmark::State& state, int teams, int gamesPerTeam, int perGame, int64_t batch) {
    bench::BenchHost host;
    flat::TMainForm form(host);
    Prepare(form, teams, gamesPerTeam, perGame);
    Search(state, host, form, batch);
}

void BM_LogicDefaults(benchmark::State& state) { LogicSearch(state, 44, 2, 8, kShortRun); }
void BM_WindowDefaults(benchmark::State& state) { WindowSearch(state, 44, 2, 8, kShortRun); }
void BM_Logic120Teams(benchmark::State& state) { LogicSearch(state, 120, 6, 4, kShortRun); }
void BM_Window120Teams(benchmark::State& state) { WindowSearch(state, 120, 6, 4, kShortRun); }
void BM_Logic120TeamsLongRun(benchmark::State& state) { LogicSearch(state, 120, 6, 4, kLongRun); }
void BM_Window120TeamsLongRun(benchmark::State& state) { WindowSearch(state, 120, 6, 4, kLongRun); }

}  // namespace

BENCHMARK(BM_LogicDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Logic120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Logic120TeamsLongRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window120TeamsLongRun)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
