// What the output's text costs: the lines of a search's reports appended to a memo's model
// alone, to a model shown in the output view, in the editable output view (wrapped, as
// FullPlanner's grid memo is), and in an editable memo (a text document of its own, as the
// memos the user types have), offscreen, flushed a few times a second as during a search. Reported in nanoseconds per byte of text, so that a search's report volume
// (bytes per trial) tells what the window adds to a trial.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QApplication>

#include "bench/bench_host.h"
#include "bench/thread_clock.h"
#include "common/controls.h"
#include "gui/editable_output_view.h"
#include "gui/flush_pacer.h"
#include "gui/memo_view.h"
#include "gui/output_view.h"
#include "partial/form.h"

namespace {

// The output of PartialPlanner's first 28,000 trials from Setup at 120 teams of 9 games: about
// 18 MB in lines of up to 500 characters.
const std::vector<std::string>& ReportLines() {
    static const std::vector<std::string> lines = [] {
        bench::BenchHost host;
        partial::TMainForm form(host);
        for (auto [field, value] : {std::pair{&form.Teams, "120"}, std::pair{&form.GamesPerTeam, "9"}}) {
            field->SetText(value);
            field->Leave();
        }
        form.SetupButton.Click();
        host.StopAfter(28000, [&form] { form.StopButton.Click(); });
        form.GoButton.Click();
        return form.GridMemo.Lines();
    }();
    return lines;
}

int64_t Bytes(const std::vector<std::string>& lines) {
    int64_t bytes = 0;
    for (const std::string& line : lines) bytes += static_cast<int64_t>(line.size()) + 1;
    return bytes;
}

void Report(benchmark::State& state, int64_t bytes, double seconds) {
    state.SetBytesProcessed(bytes);
    state.counters["ns/byte"] = seconds * 1e9 / double(bytes);
}

void BM_ModelAlone(benchmark::State& state) {
    const std::vector<std::string>& lines = ReportLines();
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const double start = bench::ThreadSeconds();
        common::Memo model("GridMemo");
        for (const std::string& line : lines) model.Append(line);
        seconds += bench::ThreadSeconds() - start;
        bytes += Bytes(lines);
    }
    Report(state, bytes, seconds);
}

// As during a search: paced, the lines reach the view at the pacer's flushes, and the event
// loop runs (and paints) between them.
template <typename View>
void ShownInView(benchmark::State& state) {
    const std::vector<std::string>& lines = ReportLines();
    int64_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        common::Memo model("GridMemo");
        View view(model);
        view.resize(900, 600);
        view.show();
        QApplication::processEvents();
        const double start = bench::ThreadSeconds();
        gui::FlushPacer::SetPaced(true);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            model.Append(lines[i]);
            // About a quarter second of a search's reports at 120 teams.
            if (i % 8000 == 7999) {
                view.Flush();
                QApplication::processEvents();
            }
        }
        gui::FlushPacer::SetPaced(false);
        view.Flush();
        QApplication::processEvents();
        seconds += bench::ThreadSeconds() - start;
        bytes += Bytes(lines);
    }
    Report(state, bytes, seconds);
}

struct WrappedEditableOutput : gui::EditableOutputView {
    explicit WrappedEditableOutput(common::Memo& model) : gui::EditableOutputView(model) { SetWrapsLines(true); }
};

void BM_ModelInOutputView(benchmark::State& state) { ShownInView<gui::OutputView>(state); }
void BM_ModelInWrappedEditableOutput(benchmark::State& state) { ShownInView<WrappedEditableOutput>(state); }
void BM_ModelInEditableMemo(benchmark::State& state) { ShownInView<gui::MemoView>(state); }

BENCHMARK(BM_ModelAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelInOutputView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelInWrappedEditableOutput)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelInEditableMemo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
