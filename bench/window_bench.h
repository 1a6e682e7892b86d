// Trials per second of a planner's search inside its window on Qt's offscreen platform, with
// the window's message pump running between trials, beside the same search through the
// planning logic alone. Each planner's benchmark gives a `Planner` with its form and window
// types, a Prepare that sizes the form and sets it up, and a Go that presses the Go button
// measured, and registers pairs of the two sides, which run the same batches of trials (the
// same trials too, when the pair fixes its number of Goes).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>

#include <QApplication>

#include "bench/bench_host.h"
#include "common/controls.h"
#include "gui/qt_host.h"

namespace bench {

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

inline void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

// A planner sized by its teams and the games each plays: typed in, then Setup.
template <class PlannerForm, class PlannerWindow>
struct TeamsAndGames {
    using Form = PlannerForm;
    using Window = PlannerWindow;

    static void Prepare(Form& form, int teams, int gamesPerTeam) {
        Type(form.Teams, teams);
        Type(form.GamesPerTeam, gamesPerTeam);
        form.SetupButton.Click();
    }
};

// Runs Go after Go, each stopped after `batch` trials, and reports the trials the searches made.
template <class Planner, class Host>
void Batches(benchmark::State& state, Host& host, typename Planner::Form& form, int64_t batch) {
    int64_t trials = 0;
    for (auto _ : state) {
        host.StopAfter(batch, [&form] { form.StopButton.Click(); });
        Planner::Go(host, form);
        trials += form.Progress().trials;
    }
    state.counters["trials/s"] = benchmark::Counter(double(trials), benchmark::Counter::kIsRate);
    state.counters["trials/Go"] = benchmark::Counter(double(trials) / double(state.iterations()));
}

// The search inside the window; a message the window would have shown ends the benchmark with it.
template <class Planner, class... Sizes>
void WindowSearch(benchmark::State& state, int64_t batch, Sizes... sizes) {
    BatchQtHost host;
    std::string message;
    host.SetMessageSink([&message](const std::string& m) { message = m; });
    typename Planner::Form form(host);
    typename Planner::Window window(form, host);
    window.show();
    Planner::Prepare(form, sizes...);
    QApplication::processEvents();
    Batches<Planner>(state, host, form, batch);
    if (!message.empty()) state.SkipWithError(message.c_str());
}

// The same search through the planning logic alone.
template <class Planner, class... Sizes>
void LogicSearch(benchmark::State& state, int64_t batch, Sizes... sizes) {
    BenchHost host;
    typename Planner::Form form(host);
    Planner::Prepare(form, sizes...);
    Batches<Planner>(state, host, form, batch);
    if (!host.LastMessage().empty()) state.SkipWithError(host.LastMessage().c_str());
}

// How many Goes each side of a pair runs. A search's trials get cheaper as its grid settles (fewer
// improvements, fewer reports), so trials per second over 20 Goes and over 200 differ by half:
// left to choose their own counts, the faster side runs more Goes and wins on a cheaper mix.
// With the same count, both sides make the very same trials.
struct Goes {
    int64_t count = 0;  // 0: as many as the benchmark library chooses for each side
};

// Registers BM_LogicNAME and BM_WindowNAME, the two sides for one set of sizes, in that order.
template <class Planner, class... Sizes>
void Pair(const std::string& name, Goes goes, int64_t batch, Sizes... sizes) {
    auto* logic = benchmark::RegisterBenchmark(("BM_Logic" + name).c_str(), [=](benchmark::State& state) {
        LogicSearch<Planner>(state, batch, sizes...);
    });
    auto* window = benchmark::RegisterBenchmark(("BM_Window" + name).c_str(), [=](benchmark::State& state) {
        WindowSearch<Planner>(state, batch, sizes...);
    });
    for (auto* side : {logic, window}) {
        side->Unit(benchmark::kMillisecond);
        if (goes.count > 0) side->Iterations(goes.count);
    }
}

template <class Planner, class... Sizes>
void Pair(const std::string& name, int64_t batch, Sizes... sizes) {
    Pair<Planner>(name, Goes{}, batch, sizes...);
}

// The benchmarks' main: the window on the offscreen platform, the pairs that `registerPairs`
// registers.
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& registerPairs) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPairs();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
