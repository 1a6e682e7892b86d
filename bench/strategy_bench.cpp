// How good a schedule each search strategy finds, and how soon, on every planner: for every
// planner, size, strategy (the planner's own improvement search, late acceptance, annealing) and
// number of threads it runs one Go per seed, through the form with its search options set as
// planner-cli and the windows set them, and prints the medians over the seeds of the best score
// after fixed numbers of trials (per thread) and after fixed times; then for each size which
// strategy is best at each mark, and whether the better of late acceptance and annealing is as
// good as the improvement search at every time mark. EvenPlanner's sizes have a known best
// score: a run stops there, and the table counts the seeds that reached it and a target.
//
//   strategy_bench [--planners=flat,full,ring,cascade,partial] [--sizes=KEY,...] [--seeds=N]
//                  [--times=1,5,20] [--time=S] [--trial-marks=10000,100000,1000000]
//                  [--strategies=improve,late,anneal] [--threads=1,2] [--late-length=L]
//                  [--temperature=T] [--period=N] [--trials=N] [--budgeted] [--list]
//
// --budgeted gives each time mark a run of its own with that time as its budget, as
// planner-cli's Go:Ns does, so that annealing cools over the time it is given: the time columns
// compare the strategies given the same time. The trial columns come from the longest run.
//
// A row "STRATEGY*" follows a row with failed runs: the medians of the runs that did not fail.
// A run stops at the last time mark; --time=S runs S seconds, with the time marks below it.
// --sizes takes the keys --list prints (e.g. 120/9, 120/6/4r, 31/9/sessions). --trials gives
// every run a trial budget (per thread), over which annealing cools; the run still ends at the
// last time mark.
//
// It measures no speed ratio: the table is the score against trials and against wall time,
// so runs on a loaded machine differ in the time columns only.
#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/search_options.h"
#include "strategy/planner_sizes.h"
#include "strategy/strategy_table.h"

namespace {

using namespace bench::strategy;

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

bool Chosen(const std::set<std::string>& chosen, const std::string& name) {
    return chosen.empty() || chosen.contains(name);
}

// One run a time mark, the mark its time budget; the run of the last mark gives the rest.
Run RunEachTime(const SizeCase& size, const common::SearchOptions& options, uint32_t seed, const Marks& marks) {
    Run merged;
    std::string message;
    std::vector<int64_t> atTimes;
    for (std::size_t i = 0; i < marks.seconds.size(); ++i) {
        const bool last = i + 1 == marks.seconds.size();
        common::SearchOptions timed = options;
        timed.secondsBudget = marks.seconds[i];
        const Marks one{last ? marks.trials : std::vector<int64_t>{}, {marks.seconds[i]}};
        Run run = size.run({timed, seed, one, size.goal});
        if (message.empty()) message = run.message;
        atTimes.push_back(run.atTimes.empty() ? -1 : run.atTimes.back());
        if (last) merged = std::move(run);
    }
    merged.atTimes = std::move(atTimes);
    merged.message = message;
    return merged;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 5;
    Marks marks{{10000, 100000, 1000000}, {1, 5, 20}};
    double time = 0;
    std::set<std::string> planners, sizes;
    std::vector<std::string> strategies = {"improve", "late", "anneal"};
    std::vector<int> threads = {1, 2};
    bool list = false;
    bool budgeted = false;
    common::SearchOptions base;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto value = [&] { return arg.substr(arg.find('=') + 1); };
            if (arg.starts_with("--seeds=")) seeds = std::stoi(value());
            else if (arg.starts_with("--time=")) time = std::stod(value());
            else if (arg.starts_with("--times=")) {
                marks.seconds.clear();
                for (const auto& t : Split(value())) marks.seconds.push_back(std::stod(t));
            } else if (arg.starts_with("--trial-marks=")) {
                marks.trials.clear();
                for (const auto& t : Split(value())) marks.trials.push_back(std::stoll(t));
            } else if (arg.starts_with("--planners=")) {
                for (const auto& p : Split(value())) planners.insert(p);
            } else if (arg.starts_with("--sizes=")) {
                for (const auto& s : Split(value())) sizes.insert(s);
            } else if (arg.starts_with("--strategies=")) {
                strategies = Split(value());
                for (const auto& s : strategies)
                    if (!common::StrategyByOption(s)) throw std::invalid_argument("unknown strategy " + s);
            } else if (arg.starts_with("--threads=")) {
                threads.clear();
                for (const auto& t : Split(value())) threads.push_back(std::stoi(t));
            } else if (arg.starts_with("--late-length=")) base.lateLength = std::stoll(value());
            else if (arg.starts_with("--temperature=")) base.temperature = std::stod(value());
            else if (arg.starts_with("--period=")) base.annealPeriod = std::stoll(value());
            else if (arg.starts_with("--trials=")) base.trialBudget = std::stoll(value());
            else if (arg == "--list") list = true;
            else if (arg == "--budgeted") budgeted = true;
            else throw std::invalid_argument("unknown argument " + arg);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "strategy_bench: %s\n", e.what());
        return 2;
    }
    std::sort(marks.trials.begin(), marks.trials.end());
    std::sort(marks.seconds.begin(), marks.seconds.end());
    if (time > 0) {
        std::erase_if(marks.seconds, [time](double s) { return s >= time; });
        marks.seconds.push_back(time);
    }
    if (marks.seconds.empty() || seeds < 1) {
        std::fprintf(stderr, "strategy_bench: no time to run\n");
        return 2;
    }

    const std::vector<PlannerCases> registered = RegisteredPlanners();
    if (list) {
        for (const PlannerCases& cases : registered) {
            std::printf("%s:", cases.planner.c_str());
            for (const SizeCase& size : cases.sizes) std::printf(" %s", size.key.c_str());
            std::printf("\n");
        }
        return 0;
    }

    PrintHeader(marks);
    for (const PlannerCases& cases : registered) {
        if (!Chosen(planners, cases.planner)) continue;
        for (const SizeCase& size : cases.sizes) {
            if (!Chosen(sizes, size.key)) continue;
            const std::string label = cases.planner + " " + size.key;
            std::vector<Row> rows;
            for (const std::string& name : strategies)
                for (const int n : threads) {
                    common::SearchOptions options = base;
                    options.strategy = *common::StrategyByOption(name);
                    options.threads = n;
                    std::vector<Run> runs;
                    for (int s = 0; s < seeds; ++s)
                        runs.push_back(budgeted ? RunEachTime(size, options, 1000u + uint32_t(s), marks)
                                                : size.run({options, 1000u + uint32_t(s), marks, size.goal}));
                    rows.push_back(Summarize(name, n, runs));
                    PrintRow(label, rows.back(), size.goal);
                    // A failed run reaches no later mark; the others' medians still tell how the
                    // strategy fares when it does not fail (not counted in the verdict).
                    std::vector<Run> completed;
                    for (const Run& run : runs)
                        if (run.message.empty()) completed.push_back(run);
                    if (!completed.empty() && completed.size() < runs.size())
                        PrintRow(label, Summarize(name + "*", n, completed), size.goal);
                }
            PrintVerdict(label, rows, marks);
        }
    }
}
