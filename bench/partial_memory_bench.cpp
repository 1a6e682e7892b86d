// Memory of PartialPlanner's window over a long search that reports often: 150 teams, 12
// games each, on Qt's offscreen platform, with the output memo's limit. Prints the text the
// search produced, what the memo kept and dropped, and the resident memory before, during and
// after, as ratios to the limit and to the text produced.
//   partial_memory_bench [--seconds=60] [--limit-mb=64] [--teams=150] [--games=12]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <QApplication>
#include <QStandardPaths>

#include "gui/memo_reports.h"
#include "gui/qt_host.h"
#include "partial/form.h"
#include "partial/window/partial_window.h"

namespace {

// A figure from /proc/self/status, in bytes ("VmRSS", "VmHWM").
double StatusBytes(const char* field) {
    // Reads Linux's /proc/self/status line by line; where that file cannot be opened, the loop
    // never runs and the result is 0, as for a field that is absent.
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) * 1024.0;
    return 0;
}

// Binary megabytes: 52428800 bytes gives 50.
double MB(double bytes) { return bytes / (1024.0 * 1024.0); }

// The window's host, pressing Stop once the search has run its time and sampling the
// resident memory as it goes.
class TimedHost : public gui::QtHost {
public:
    // Called during the Go, so sampling and stopping both happen from inside the running search.
    void ProcessMessages() override {
        gui::QtHost::ProcessMessages();
        const auto now = std::chrono::steady_clock::now();
        // lastSample_ starts at the clock's epoch, so the first call always samples; after that,
        // at most one sample per 250 ms.
        if (now - lastSample_ >= std::chrono::milliseconds(250)) {
            lastSample_ = now;
            // The peak only rises; growth between samples can be missed, which is why main also
            // takes the maximum with the reading after the search.
            peak_ = std::max(peak_, StatusBytes("VmRSS"));
        }
        if (stop_ && now - started_ >= duration_) {
            // Moving the callback out and clearing it before calling it means Stop is pressed at
            // most once, even if ProcessMessages is reached again while it runs.
            auto stop = std::move(stop_);
            stop_ = nullptr;
            stop();
        }
    }
    void StopAfter(std::chrono::duration<double> duration, std::function<void()> stop) {
        // The timer starts here, not at Go, so main calls this just before clicking Go.
        started_ = std::chrono::steady_clock::now();
        duration_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration);
        stop_ = std::move(stop);
    }
    double Peak() const { return peak_; }

private:
    std::chrono::steady_clock::time_point started_{}, lastSample_{};
    std::chrono::steady_clock::duration duration_{};
    std::function<void()> stop_;
    double peak_ = 0;
};

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

// The first argument with a matching prefix wins; its value goes through std::stod, which throws
// on a non-number, and main truncates teams and games to int (--teams=150.7 gives 150).
double Option(int argc, char** argv, const char* name, double fallback) {
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) return std::stod(argv[i] + prefix.size());
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // the user's own settings stay untouched
    const double seconds = Option(argc, argv, "seconds", 60);
    const double limitMB = Option(argc, argv, "limit-mb", 64);
    const int teams = static_cast<int>(Option(argc, argv, "teams", 150));
    const int games = static_cast<int>(Option(argc, argv, "games", 12));

    TimedHost host;
    host.SetMessageSink([](const std::string& message) { std::fprintf(stderr, "message: %s\n", message.c_str()); });
    partial::TMainForm form(host);
    partial::PartialWindow window(form, host);
    window.show();
    gui::MemoReports* memo = window.OutputReports();
    // The default 64 MB becomes 67108864 bytes.
    memo->SetLimitBytes(static_cast<int64_t>(limitMB * 1024 * 1024));
    Type(form.Teams, teams);
    Type(form.GamesPerTeam, games);
    form.SetupButton.Click();
    QApplication::processEvents();
    // Taken after Setup and a pass of the event loop, so the growth figures leave out what Setup
    // and the first paint cost.
    const double before = StatusBytes("VmRSS");

    host.StopAfter(std::chrono::duration<double>(seconds), [&form] { form.StopButton.Click(); });
    const auto start = std::chrono::steady_clock::now();
    // The click returns only once the timed stop has ended the search, so ran is the search's wall
    // time.
    form.GoButton.Click();
    const double ran = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QApplication::processEvents();
    const double after = StatusBytes("VmRSS");
    const double peak = std::max(host.Peak(), after);

    const double kept = static_cast<double>(memo->TextBytes());
    // Text produced is what the memo kept plus what it dropped to stay under its limit.
    const double produced = kept + static_cast<double>(memo->DroppedBytes());
    const double limit = static_cast<double>(memo->LimitBytes());
    std::printf("search: %d teams, %d games each, %.1f s, %lld trials\n", teams, games, ran,
                static_cast<long long>(form.Progress().trials));
    std::printf("text produced:   %9.1f MB (%.1f MB/s)\n", MB(produced), MB(produced) / ran);
    std::printf("memo keeps:      %9.1f MB of text in %zu lines, counted as %.1f MB against the limit of %.0f MB; "
                "dropped %lld reports\n",
                MB(kept), form.GridMemo.Count(), MB(static_cast<double>(memo->HeldBytes())), MB(limit),
                static_cast<long long>(memo->DroppedReports()));
    std::printf("resident before: %9.1f MB\n", MB(before));
    std::printf("resident peak:   %9.1f MB (growth %.1f MB)\n", MB(peak), MB(peak - before));
    std::printf("resident after:  %9.1f MB (growth %.1f MB)\n", MB(after), MB(after - before));
    std::printf("growth / limit:  %9.2f (peak), %.2f (after)\n", (peak - before) / limit, (after - before) / limit);
    // With no text produced, the ratio is printed as 0 rather than dividing by zero.
    std::printf("growth / text produced: %.3f (peak)\n", produced > 0 ? (peak - before) / produced : 0.0);
    return 0;
}
