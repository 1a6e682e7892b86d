// How a search runs beyond its planner's own rules: the acceptance rule (the specified
// improvement search, late acceptance or annealing), how many searches run at once, and the
// rules' settings. Kept by the form for its next search; planner-cli and the windows set it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

enum class SearchStrategy {
    kImprove,  // keep a trial no worse than the grid: the specified search
    kLate,     // late acceptance: also keep a trial no worse than the score held L trials ago
    kAnneal,   // simulated annealing: keep a worse trial with a chance that falls over the run
};

struct SearchOptions {
    SearchStrategy strategy = SearchStrategy::kImprove;
    // Searches from the same start at once, each on its own thread; 1 runs the search on the
    // calling thread exactly as the specified search does.
    int32_t threads = 1;
    // Late acceptance's history: a trial may be as bad as the score held this many trials ago;
    // 0 leaves it to the planner (ForBursts).
    int64_t lateLength = 0;
    // Annealing's starting temperature; 0 takes it from the score rises of the first trials.
    double temperature = 0.0;
    // Annealing without a trial budget starts its cooling again after this many trials.
    int64_t annealPeriod = 1000000;
    // The search's budget in trials when the driver knows it (planner-cli's Go:N), else 0:
    // annealing cools over it. Counted per thread.
    int64_t trialBudget = 0;
    // The search's budget in seconds when the driver knows it (planner-cli's Go:Ns) and knows no
    // trial budget, else 0: annealing then cools over the time.
    double secondsBudget = 0.0;
};

// The history late acceptance keeps unless told otherwise, for a planner that makes one or a
// few moves a trial.
inline constexpr int64_t kLateLength = 20;

// The options a planner runs, its trials right after a new best making up to `burstMoves`
// moves: unless the history was set, it reaches well past those trials, which are nearly all
// far worse than the grid; a history no longer than them keeps no more than Improve does.
inline SearchOptions ForBursts(SearchOptions options, int32_t burstMoves) {
    if (options.lateLength <= 0) options.lateLength = std::max<int64_t>(kLateLength, 2 * int64_t{burstMoves});
    return options;
}

// The strategies' names as planner-cli takes them and the windows show them, in menu order.
struct StrategyName {
    SearchStrategy strategy;
    std::string_view option;  // --search=...
    std::string_view caption;
};
inline constexpr StrategyName kStrategyNames[] = {
    {SearchStrategy::kImprove, "improve", "Improve"},
    {SearchStrategy::kLate, "late", "Late acceptance"},
    {SearchStrategy::kAnneal, "anneal", "Annealing"},
};

inline std::optional<SearchStrategy> StrategyByOption(std::string_view option) {
    for (const StrategyName& name : kStrategyNames)
        if (name.option == option) return name.strategy;
    return std::nullopt;
}

// The most threads a search may ask for: more than any machine's cores is a typing slip.
inline constexpr int32_t kMaxSearchThreads = 256;

}  // namespace common
