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

#include <QAction>
#include <QApplication>

#include "bench/bench_host.h"
#include "bench/thread_clock.h"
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

// One Go, stopped after `trials` trials.
template <class Planner, class Host>
void GoFor(Host& host, typename Planner::Form& form, int64_t trials) {
    host.StopAfter(trials, [&form] { form.StopButton.Click(); });
    Planner::Go(host, form);
}

// Runs Go after Go, each stopped after `batch` trials, and reports the trials the searches made.
template <class Planner, class Host>
void Batches(benchmark::State& state, Host& host, typename Planner::Form& form, int64_t batch) {
    int64_t trials = 0;
    for (auto _ : state) {
        GoFor<Planner>(host, form, batch);
        trials += form.Progress().trials;
    }
    state.counters["trials/s"] = benchmark::Counter(double(trials), benchmark::Counter::kIsRate);
    state.counters["trials/Go"] = benchmark::Counter(double(trials) / double(state.iterations()));
}

// A planner's form in its shown window, sized and set up; a message the window would have shown
// is kept in `message`.
template <class Planner>
struct InWindow {
    BatchQtHost host;
    std::string message;
    typename Planner::Form form{host};
    typename Planner::Window window{form, host};

    template <class... Sizes>
    explicit InWindow(Sizes... sizes) {
        host.SetMessageSink([this](const std::string& m) { message = m; });
        window.show();
        // PLANNER_BENCH_VIEWS=1 measures the window with its schedule views open and following.
        if (qEnvironmentVariableIsSet("PLANNER_BENCH_VIEWS"))
            if (auto* views = window.template findChild<QAction*>(QStringLiteral("ShowScheduleAction"))) views->trigger();
        Planner::Prepare(form, sizes...);
        QApplication::processEvents();
    }
};

// The search inside the window; a message the window would have shown ends the benchmark with it.
template <class Planner, class... Sizes>
void WindowSearch(benchmark::State& state, int64_t batch, Sizes... sizes) {
    InWindow<Planner> side(sizes...);
    Batches<Planner>(state, side.host, side.form, batch);
    if (!side.message.empty()) state.SkipWithError(side.message.c_str());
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

// Both sides in one run, Go by Go in turn (both forms draw the same trials), each timed by this
// thread's processor time: a machine that other work slows now and then slows both alike, so
// their ratio holds steady where two runs one after the other can differ by a third. It leans
// against the window: the window paces its flushes, redraws and pumps by the clock, which also
// runs through the logic's Goes, so it does those about twice as often per Go of its own.
template <class Planner, class... Sizes>
void SideBySideSearch(benchmark::State& state, int64_t warmUp, int64_t batch, Sizes... sizes) {
    BenchHost logicHost;
    typename Planner::Form logic(logicHost);
    Planner::Prepare(logic, sizes...);

    InWindow<Planner> side(sizes...);
    BatchQtHost& windowHost = side.host;
    typename Planner::Form& form = side.form;
    if (warmUp > 0) {
        // Unmeasured, the same trials on both sides: the search measured next is settled.
        GoFor<Planner>(logicHost, logic, warmUp);
        GoFor<Planner>(windowHost, form, warmUp);
        QApplication::processEvents();
    }

    double logicSeconds = 0, windowSeconds = 0;
    int64_t logicTrials = 0, windowTrials = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        GoFor<Planner>(logicHost, logic, batch);
        const double between = ThreadSeconds();
        GoFor<Planner>(windowHost, form, batch);
        const double end = ThreadSeconds();
        logicSeconds += between - start;
        windowSeconds += end - between;
        logicTrials += logic.Progress().trials;
        windowTrials += form.Progress().trials;
    }
    if (logicSeconds > 0 && windowSeconds > 0 && logicTrials > 0) {
        const double logicRate = double(logicTrials) / logicSeconds;
        const double windowRate = double(windowTrials) / windowSeconds;
        state.counters["logic trials/s"] = logicRate;
        state.counters["window trials/s"] = windowRate;
        state.counters["window/logic"] = windowRate / logicRate;
    }
    if (!logicHost.LastMessage().empty()) state.SkipWithError(logicHost.LastMessage().c_str());
    else if (!side.message.empty()) state.SkipWithError(side.message.c_str());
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

// Trials both sides of a side-by-side run make, unmeasured, before the Goes measured.
struct WarmUp {
    int64_t trials = 0;
};

// Registers BM_SideBySideNAME: both sides in turn, Go by Go, and their ratio; from Setup, or
// after a warm-up.
template <class Planner, class... Sizes>
void SideBySide(const std::string& name, WarmUp warmUp, Goes goes, int64_t batch, Sizes... sizes) {
    auto* both = benchmark::RegisterBenchmark(("BM_SideBySide" + name).c_str(), [=](benchmark::State& state) {
        SideBySideSearch<Planner>(state, warmUp.trials, batch, sizes...);
    });
    both->Unit(benchmark::kMillisecond);
    if (goes.count > 0) both->Iterations(goes.count);
}

template <class Planner, class... Sizes>
void SideBySide(const std::string& name, Goes goes, int64_t batch, Sizes... sizes) {
    SideBySide<Planner>(name, WarmUp{}, goes, batch, sizes...);
}

// A large report written by Setup, in the window (the report shown, the event loop run until it
// is painted) beside the logic alone writing it to its memo, in turn, each timed by this thread's
// processor time. Each Setup starts from an empty output memo, so both sides write the same
// report and neither keeps the last one's.
template <class Planner, class... Sizes>
void SideBySideSetupReport(benchmark::State& state, Sizes... sizes) {
    BenchHost logicHost;
    typename Planner::Form logic(logicHost);
    InWindow<Planner> side(sizes...);
    double logicSeconds = 0, windowSeconds = 0;
    for (auto _ : state) {
        logic.OutputMemo().Clear();
        side.form.OutputMemo().Clear();
        QApplication::processEvents();
        const double start = ThreadSeconds();
        Planner::Prepare(logic, sizes...);
        const double between = ThreadSeconds();
        Planner::Prepare(side.form, sizes...);
        QApplication::processEvents();
        const double end = ThreadSeconds();
        logicSeconds += between - start;
        windowSeconds += end - between;
    }
    if (logicSeconds > 0) {
        state.counters["logic ms"] = logicSeconds * 1e3 / double(state.iterations());
        state.counters["window ms"] = windowSeconds * 1e3 / double(state.iterations());
        state.counters["window/logic"] = windowSeconds / logicSeconds;
    }
    if (!logicHost.LastMessage().empty()) state.SkipWithError(logicHost.LastMessage().c_str());
    else if (!side.message.empty()) state.SkipWithError(side.message.c_str());
}

// Registers BM_SetupReportNAME: a Setup's report in the window and through the logic, in turn.
template <class Planner, class... Sizes>
void SetupReport(const std::string& name, Goes goes, Sizes... sizes) {
    auto* both = benchmark::RegisterBenchmark(("BM_SetupReport" + name).c_str(), [=](benchmark::State& state) {
        SideBySideSetupReport<Planner>(state, sizes...);
    });
    both->Unit(benchmark::kMillisecond);
    if (goes.count > 0) both->Iterations(goes.count);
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
