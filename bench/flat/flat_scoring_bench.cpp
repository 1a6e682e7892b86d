// Trials per second of EvenPlanner's search with the full rescore and with the fast evaluator,
// side by side in one run, from the starting grid and on a settled search.
//
//   flat_scoring_bench [--repeat=N] [NAME]
//                                    the table, each row the median of N turns (3)
//   flat_scoring_bench --one fast|full setup|settled NAME
//                                    one measurement, for a profiler
//   flat_scoring_bench --check       long searches with both evaluators compared at every trial
//
// Go always starts from a new starting grid, so a settled search is one Go whose first
// 300,000 trials warm it up and whose next 300,000 are timed. The defaults reach a score of 0
// within a few hundred trials, which ends the search: their row from the start counts the
// trials that ran, and the settled rows use 5 games per team instead.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/host.h"
#include "flat/form.h"
#include "thread_clock.h"

namespace {

// A host whose pump notes the processor time at one trial and presses Stop at another.
class ClockHost : public common::Host {
public:
    void SetBusyCursor(bool) override {}
    void ProcessMessages() override {
        ++trials_;
        if (trials_ == mark_) markSeconds_ = bench::ThreadSeconds();
        if (trials_ == stop_ && pressStop_) pressStop_();
    }
    void ShowMessage(const std::string& message) override { lastMessage_ = message; }
    std::string ClipboardText() override { return {}; }
    std::string DateTimeText() override { return "bench"; }
    char DecimalSeparator() const override { return '.'; }

    void Plan(int64_t mark, int64_t stop, std::function<void()> pressStop) {
        trials_ = 0;
        mark_ = mark;
        stop_ = stop;
        markSeconds_ = 0;
        pressStop_ = std::move(pressStop);
    }
    int64_t Trials() const { return trials_; }
    double MarkSeconds() const { return markSeconds_; }
    const std::string& LastMessage() const { return lastMessage_; }

private:
    int64_t trials_ = 0, mark_ = 0, stop_ = 0;
    double markSeconds_ = 0;
    std::function<void()> pressStop_;
    std::string lastMessage_;
};

struct Settings {
    const char* name;
    int teams, perTeam, perGame;
};

const Settings kSetupSettings[] = {
    {"defaults (44 teams, 2 games, 8 a game)", 44, 2, 8},
    {"44 teams, 5 games each, 8 a game", 44, 5, 8},
    {"120 teams, 6 games each, 4 a game", 120, 6, 4},
};
const Settings kSettledSettings[] = {
    {"44 teams, 5 games each, 8 a game", 44, 5, 8},
    {"120 teams, 6 games each, 4 a game", 120, 6, 4},
};

struct Planner {
    ClockHost host;
    flat::TMainForm form{host};

    explicit Planner(const Settings& s) {
        form.GridMemo.OnAppend = nullptr;
        Type(form.Teams, std::to_string(s.teams));
        Type(form.GamesPerTeam, std::to_string(s.perTeam));
        Type(form.TeamsPerGame, std::to_string(s.perGame));
    }
    static void Type(common::SpinEdit& field, const std::string& text) {
        field.SetText(text);
        field.Leave();
    }
    // Trials per processor second of this thread over the trials after `warmUp` of one Go of up
    // to warmUp + trials trials (fewer when it reaches a score of 0).
    double Go(common::ScoringMode mode, int64_t warmUp, int64_t trials) {
        form.SetScoringMode(mode);
        host.Plan(warmUp, warmUp + trials, [this] { form.StopButton.Click(); });
        const double start = bench::ThreadSeconds();
        common::Dispatch(host, [this] { form.GoButton.Click(); });
        const double end = bench::ThreadSeconds();
        form.GridMemo.Clear();
        const double from = warmUp > 0 ? host.MarkSeconds() : start;
        return double(host.Trials() - warmUp) / (end - from);
    }
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One row: full and fast in turn, `repeats` times, each on a fresh form; the medians of the
// rates and of the ratios of each turn, so that a neighbour's burst of load moves a row less.
void Row(const Settings& s, const char* phase, int64_t warmUp, int64_t trials, int repeats) {
    std::vector<double> full, fast, ratio;
    for (int r = 0; r < repeats; ++r) {
        Planner fullPlanner(s), fastPlanner(s);
        full.push_back(fullPlanner.Go(common::ScoringMode::kFull, warmUp, trials));
        fast.push_back(fastPlanner.Go(common::ScoringMode::kFast, warmUp, trials));
        ratio.push_back(fast.back() / full.back());
    }
    std::printf("%-40s %-8s %12.0f %12.0f %8.1fx\n", s.name, phase, Median(full), Median(fast), Median(ratio));
    std::fflush(stdout);
}

constexpr int64_t kFromSetup = 20000;
constexpr int64_t kWarmUp = 300000;
constexpr int64_t kSettled = 300000;

int Table(const char* only, int repeats) {
    std::printf("%-40s %-8s %12s %12s %9s   (medians of %d turns)\n", "settings", "search", "full tr/s", "fast tr/s",
                "ratio", repeats);
    for (const Settings& s : kSetupSettings)
        if (!only || std::strstr(s.name, only)) Row(s, "start", 0, kFromSetup, repeats);
    for (const Settings& s : kSettledSettings)
        if (!only || std::strstr(s.name, only)) Row(s, "settled", kWarmUp, kSettled, repeats);
    return 0;
}

// Long searches in check mode, over sizes with byes, numbers twice in a game, games of one
// round, large games and penalties of either sign: any trial where the evaluators differ ends
// the search with a message.
int Check() {
    struct Case {
        Settings size;
        int penalty;
        int64_t trials;
    };
    const Case cases[] = {
        {{"defaults", 44, 2, 8}, 10, 100000},         {{"44 teams, 5 games", 44, 5, 8}, 10, 300000},
        {{"120 teams in games of 4", 120, 6, 4}, 10, 300000}, {{"13 teams in games of 5", 13, 3, 5}, -7, 200000},
        {{"5 teams in games of 7", 5, 4, 7}, 1, 100000},      {{"3 teams in pairs", 3, 9, 2}, 0, 100000},
        {{"10 teams in games of 70", 10, 9, 70}, 2, 20000},   {{"31 teams in games of 3", 31, 9, 3}, 1000, 200000},
        // Back-to-backs sought until the sum passes 32 bits: both end with the same overflow.
        {{"defaults, sought back-to-backs", 44, 2, 8}, -100000000, 200000},
    };
    int failures = 0;
    for (const Case& c : cases) {
        Planner p(c.size);
        Planner::Type(p.form.BackToBackPenalty, std::to_string(c.penalty));
        p.Go(common::ScoringMode::kCheck, 0, c.trials);
        const std::string& message = p.host.LastMessage();
        const bool failed = message.find("Scoring check failed") != std::string::npos;
        failures += failed;
        std::printf("%s, penalty %d: %lld trials checked%s%s\n", c.size.name, c.penalty,
                    static_cast<long long>(p.host.Trials()), message.empty() ? "" : ": ", message.c_str());
        std::fflush(stdout);
    }
    std::printf("%d differences\n", failures);
    return failures == 0 ? 0 : 1;
}

// One evaluator on one phase, for a profiler.
int One(const std::string& mode, const std::string& phase, const char* only) {
    for (const Settings& s : kSetupSettings) {
        if (!std::strstr(s.name, only)) continue;
        Planner p(s);
        const bool settled = phase == "settled";
        const double rate = p.Go(mode == "full" ? common::ScoringMode::kFull : common::ScoringMode::kFast,
                                 settled ? kWarmUp : 0, settled ? kSettled : kFromSetup);
        std::printf("%s %s %s: %.0f trials/s\n", s.name, mode.c_str(), phase.c_str(), rate);
        return 0;
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) return Check();
    if (argc > 4 && std::strcmp(argv[1], "--one") == 0) return One(argv[2], argv[3], argv[4]);
    // --repeat=N takes every measurement N times (3 unless given); an argument picks the
    // settings whose name contains it ("120", "defaults").
    int repeats = 3;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--repeat=", 9) == 0) repeats = std::max(1, std::atoi(argv[i] + 9));
        else only = argv[i];
    }
    return Table(only, repeats);
}
