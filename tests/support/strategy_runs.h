// A planner's two search buttons under the other acceptance rules, on one thread and on two:
// the same seed and trial budget print the same lines, and the grid left is the best the
// reports showed. `setUp(planner)` sizes a fresh planner; the planner's form has SetupButton.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/search_options.h"

namespace test_support {

struct StrategyRun {
    std::vector<std::string> lines;
    int32_t bestScore;
    int32_t gridScore;  // the form's grid rescored after the run
};

// Presses `button` of the planner `p` under `strategy` on `threads` threads, seeded, with a
// trial budget that stops it.
template <class Planner>
void PressUnder(Planner& p, common::Button& button, common::SearchStrategy strategy, int32_t threads, uint32_t seed,
                int trials) {
    common::SearchOptions options;
    options.strategy = strategy;
    options.threads = threads;
    options.trialBudget = trials;
    p.form.SetSearchOptions(options);
    p.form.RandomGenerator().SetSeed(seed);
    p.StopAfter(trials);
    EXPECT_EQ(p.Click(button), "");
}

template <class Planner, class Form, class SetUp>
StrategyRun RunStrategy(SetUp& setUp, common::Button Form::*button, common::SearchStrategy strategy, int32_t threads,
                        uint32_t seed, int trials) {
    Planner p;
    setUp(p);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    PressUnder(p, p.form.*button, strategy, threads, seed, trials);
    return {p.LinesFrom(0), int32_t(p.form.Progress().bestScore), p.form.ScoreGrid(p.form.Grid)};
}

template <class Planner, class Form, class SetUp>
void ExpectStrategiesRepeatAndKeepTheBest(SetUp setUp, std::initializer_list<common::Button Form::*> buttons) {
    for (const auto button : buttons)
        for (const auto strategy : {common::SearchStrategy::kLate, common::SearchStrategy::kAnneal})
            for (const int32_t threads : {1, 2}) {
                SCOPED_TRACE(std::to_string(int(strategy)) + " on " + std::to_string(threads) + " threads");
                const StrategyRun first = RunStrategy<Planner>(setUp, button, strategy, threads, 41, 1500);
                EXPECT_EQ(RunStrategy<Planner>(setUp, button, strategy, threads, 41, 1500).lines, first.lines);
                // The grid left is the one the last report shows, whichever thread found it (a
                // run of whole-game moves may find nothing better than the grid it started from).
                const auto last = std::find_if(first.lines.rbegin(), first.lines.rend(),
                                               [](const std::string& l) { return l.starts_with("Score: "); });
                if (last != first.lines.rend()) {
                    EXPECT_TRUE(last->starts_with("Score: " + std::to_string(first.bestScore) + " ")) << *last;
                }
                EXPECT_EQ(first.gridScore, first.bestScore);
            }
}

}  // namespace test_support
