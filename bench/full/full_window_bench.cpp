// Trials per second of FullPlanner's Go team inside its window on Qt's offscreen platform, with
// the window's message pump running between trials, beside the same search through the
// planning logic alone.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/bench_host.h"
#include "full/form.h"
#include "full/window/full_window.h"
#include "gui/qt_host.h"

namespace {

constexpr int64_t kBatch = 2000;

// The window's host, pressing Stop once a search has run its batch of trials.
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

void Prepare(full::TMainForm& form, int teams, int gamesPerTeam) {
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, gamesPerTeam);
    form.SetupButton.Click();
}

void WindowSearch(benchmark::State& state, int teams, int gamesPerTeam) {
    BatchQtHost host;
    host.SetMessageSink([](const std::string&) {});
    full::TMainForm form(host);
    full::FullWindow window(form, host);
    window.show();
    Prepare(form, teams, gamesPerTeam);
    QApplication::processEvents();
    for (auto _ : state) {
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        form.GoTeamButton.Click();
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void LogicSearch(benchmark::State& state, int teams, int gamesPerTeam) {
    bench::BenchHost host;
    full::TMainForm form(host);
    Prepare(form, teams, gamesPerTeam);
    for (auto _ : state) {
        host.StopAfter(kBatch, [&form] { form.StopButton.Click(); });
        form.GoTeamButton.Click();
    }
    state.counters["trials/s"] = benchmark::Counter(double(state.iterations() * kBatch), benchmark::Counter::kIsRate);
}

void BM_LogicDefaults(benchmark::State& state) { LogicSearch(state, 24, 10); }
void BM_WindowDefaults(benchmark::State& state) { WindowSearch(state, 24, 10); }
void BM_Logic120Teams(benchmark::State& state) { LogicSearch(state, 120, 9); }
void BM_Window120Teams(benchmark::State& state) { WindowSearch(state, 120, 9); }

}  // namespace

BENCHMARK(BM_LogicDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Logic120Teams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Window120Teams)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
