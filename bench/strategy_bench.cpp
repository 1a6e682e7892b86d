// How good a schedule each search strategy finds, and how soon: EvenPlanner without a
// back-to-back penalty on sizes whose best possible score is known, for the specified search,
// late acceptance and annealing on one thread and more. For every size, strategy and number of
// threads it runs one Go per seed and prints the medians over the seeds of the best score
// after fixed numbers of trials (per thread) and after fixed times, and how many seeds reached
// the known best score and the target within the time.
//
//   strategy_bench [--seeds=N] [--time=S] [--sizes=T/G/P,...] [--strategies=improve,late,anneal]
//                  [--threads=1,2] [--late-length=L] [--temperature=T] [--period=N] [--trials=N]
//
// --trials gives every run a trial budget (per thread), over which annealing cools; the run
// still ends at --time.
//
// It measures no speed ratio: the table is the score against trials and against wall time,
// so runs side by side on a loaded machine differ in the time columns only.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench_host.h"
#include "common/search_options.h"
#include "flat/form.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Size {
    int teams, gamesPerTeam, perGame;
    int best;    // the best possible score (a design: every pair meets equally often)
    int target;  // the score to reach within the time
};

const int64_t kTrialMarks[] = {10000, 100000, 1000000};
const double kTimeMarks[] = {1, 10, 60};

struct Run {
    std::vector<int64_t> atTrials;  // best score at each trial mark (per thread), or -1 if not reached
    std::vector<int64_t> atTimes;   // best score at each time mark
    double toBest = -1;             // seconds to the best possible score
    double toTarget = -1;
};

class MarkHost : public bench::BenchHost {
public:
    void ProcessMessages() override {
        ++rounds;
        const int64_t score = form->Progress().bestScore;
        for (std::size_t i = 0; i < std::size(kTrialMarks); ++i)
            if (rounds == kTrialMarks[i]) run.atTrials[i] = score;
        // The clock every 64 rounds: a flat trial takes microseconds.
        if ((rounds & 63) != 0 && score > size->best && rounds != budget) return;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        for (std::size_t i = 0; i < std::size(kTimeMarks); ++i)
            if (seconds <= kTimeMarks[i] && kTimeMarks[i] <= limit) run.atTimes[i] = score;
        if (score <= size->target && run.toTarget < 0) run.toTarget = seconds;
        if (score <= size->best && run.toBest < 0) run.toBest = seconds;
        if (seconds >= limit || (budget > 0 && rounds >= budget) || score <= size->best)
            form->StopButton.Click();
    }

    flat::TMainForm* form = nullptr;
    const Size* size = nullptr;
    Run run;
    int64_t rounds = 0;
    Clock::time_point start;
    double limit = 0;
    int64_t budget = 0;  // rounds, when the run has a trial budget
};

void Type(common::SpinEdit& field, int value) {
    field.SetText(std::to_string(value));
    field.Leave();
}

Run RunOne(const Size& size, const common::SearchOptions& options, uint32_t seed, double limit) {
    MarkHost host;
    flat::TMainForm form(host);
    Type(form.Teams, size.teams);
    Type(form.GamesPerTeam, size.gamesPerTeam);
    Type(form.TeamsPerGame, size.perGame);
    Type(form.BackToBackPenalty, 0);
    form.SetSearchOptions(options);
    form.RandomGenerator().SetSeed(seed);
    host.form = &form;
    host.size = &size;
    host.run.atTrials.assign(std::size(kTrialMarks), -1);
    host.run.atTimes.assign(std::size(kTimeMarks), -1);
    host.limit = limit;
    host.budget = options.trialBudget;
    host.start = Clock::now();
    form.GoButton.Click();
    // A run that reached the best score early holds it at every later mark; other marks not
    // reached within the time show as "-".
    const int64_t final = form.Progress().bestScore;
    for (auto& score : host.run.atTrials)
        if (score < 0 && host.run.toBest >= 0) score = final;
    for (std::size_t i = 0; i < std::size(kTimeMarks); ++i)
        if (host.run.atTimes[i] < 0 && kTimeMarks[i] <= limit) host.run.atTimes[i] = final;
    return host.run;
}

template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 5;
    double limit = 10;
    std::vector<Size> sizes = {{13, 6, 3, 13, 13}, {16, 5, 4, 16, 16}, {32, 10, 4, 48, 52}};
    std::vector<std::string> strategies = {"improve", "late", "anneal"};
    std::vector<int> threads = {1, 2};
    common::SearchOptions base;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&] { return arg.substr(arg.find('=') + 1); };
        if (arg.starts_with("--seeds=")) seeds = std::stoi(value());
        else if (arg.starts_with("--time=")) limit = std::stod(value());
        else if (arg.starts_with("--strategies=")) strategies = Split(value());
        else if (arg.starts_with("--late-length=")) base.lateLength = std::stoll(value());
        else if (arg.starts_with("--temperature=")) base.temperature = std::stod(value());
        else if (arg.starts_with("--period=")) base.annealPeriod = std::stoll(value());
        else if (arg.starts_with("--trials=")) base.trialBudget = std::stoll(value());
        else if (arg.starts_with("--threads=")) {
            threads.clear();
            for (const auto& t : Split(value())) threads.push_back(std::stoi(t));
        } else if (arg.starts_with("--sizes=")) {
            std::vector<Size> chosen;
            for (const auto& text : Split(value()))
                for (const Size& size : sizes)
                    if (text == std::to_string(size.teams) + "/" + std::to_string(size.gamesPerTeam) + "/" +
                                    std::to_string(size.perGame))
                        chosen.push_back(size);
            sizes = chosen;
        } else {
            std::fprintf(stderr, "strategy_bench: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }

    std::printf("%-9s %-8s %2s | %8s %8s %8s | %5s %5s %5s | %s\n", "size", "strategy", "th", "10k tr", "100k tr",
                "1M tr", "1 s", "10 s", "60 s", "seeds at best / at target within the time (median s)");
    for (const Size& size : sizes)
        for (const std::string& name : strategies)
            for (const int n : threads) {
                common::SearchOptions options = base;
                options.strategy = *common::StrategyByOption(name);
                options.threads = n;
                std::vector<Run> runs;
                for (int s = 0; s < seeds; ++s) runs.push_back(RunOne(size, options, 1000u + uint32_t(s), limit));
                auto column = [&](auto pick) {
                    std::vector<int64_t> values;
                    for (const Run& run : runs) values.push_back(pick(run));
                    return Median(values);
                };
                int atBest = 0, atTarget = 0;
                std::vector<double> toTarget;
                for (const Run& run : runs) {
                    atBest += run.toBest >= 0;
                    atTarget += run.toTarget >= 0;
                    toTarget.push_back(run.toTarget >= 0 ? run.toTarget : 1e9);
                }
                char sizeText[32];
                std::snprintf(sizeText, sizeof sizeText, "%d/%d/%d", size.teams, size.gamesPerTeam, size.perGame);
                std::printf("%-9s %-8s %2d |", sizeText, name.c_str(), n);
                // A median over runs of which some did not reach the mark is not shown.
                auto print = [&](int width, auto pick) {
                    const auto v = column(pick);
                    bool all = true;
                    for (const Run& run : runs) all = all && pick(run) >= 0;
                    if (!all) std::printf(" %*s", width, "-");
                    else std::printf(" %*lld", width, (long long)v);
                };
                for (std::size_t i = 0; i < std::size(kTrialMarks); ++i)
                    print(8, [i](const Run& r) { return r.atTrials[i]; });
                std::printf(" |");
                for (std::size_t i = 0; i < std::size(kTimeMarks); ++i)
                    print(5, [i](const Run& r) { return r.atTimes[i]; });
                const double median = Median(toTarget);
                std::printf(" | %d/%d best, %d/%d target", atBest, seeds, atTarget, seeds);
                if (median < 1e9) std::printf(" (%.1f s)", median);
                std::printf("\n");
                std::fflush(stdout);
            }
}
