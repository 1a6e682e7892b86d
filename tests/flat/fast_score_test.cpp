// The search's fast evaluator against the full rescore: a search makes the same trials, prints
// the same text and ends with the same message at the same trial with either, the check mode
// finds no difference, and whatever the pump changes between trials is picked up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/random.h"
#include "flat/fast_score.h"
#include "flat/grid_scorer.h"
#include "flat/trial_moves.h"
#include "test_host.h"

namespace {

using common::ScoringMode;
using flat_test::Planner;

// What a run leaves that anyone could see.
struct Outcome {
    std::vector<std::string> memo;
    std::vector<std::string> messages;
    int pumps = 0;
    common::Grid grid;
    bool operator==(const Outcome&) const = default;
};

struct Settings {
    const char* name;
    int teams, perTeam, perGame, penalty;
    int trials = 3000;
};

// Every size and penalty the score treats apart: byes, a number twice in a game (fewer teams
// than places), games of one round (both places may come from one game), games counted number
// by number (more than 64 places), no penalty and negative ones (a search that seeks
// back-to-backs), and sums that pass 32 bits at once or part-way through the run.
const Settings kSettings[] = {
    {"defaults", 44, 2, 8, 10},
    {"120 teams in games of 4", 120, 6, 4, 10, 20000},
    {"odd sizes with byes", 13, 3, 5, -7, 20000},
    {"pairs", 9, 5, 2, 3, 20000},
    {"fewer teams than places", 5, 4, 7, 1},
    {"one game a round", 3, 9, 2, 0, 20000},
    {"games of 70 places", 10, 9, 70, 2},
    {"no penalty, 31 teams of 3", 31, 4, 3, 0, 20000},
    {"back-to-backs sought until the sum passes 32 bits", 44, 2, 8, -100000000, 20000},
    {"a penalty past 32 bits at once", 12, 4, 4, 2147483647},
    {"an expected meeting count whose terms pass 32 bits", 3, 400, 3, 1},
};

Outcome RunSearch(const Settings& s, ScoringMode mode, const std::function<void(Planner&, int)>& duringSearch = {}) {
    Planner p;
    p.form.SetScoringMode(mode);
    p.Size(s.teams, s.perTeam, s.perGame);
    p.Type(p.form.BackToBackPenalty, std::to_string(s.penalty));
    p.form.RandomGenerator().SetSeed(11);
    int trials = 0;
    p.host.onPump = [&] {
        ++trials;
        if (duringSearch) duringSearch(p, trials);
        if (trials == s.trials) p.form.StopButton.Click();
    };
    p.Click(p.form.GoButton);
    return {p.form.GridMemo.Lines(), p.host.messages, p.host.pumps, p.form.Grid};
}

TEST(FastScoring, EveryModePrintsWhatTheFullRescorePrints) {
    for (const Settings& s : kSettings) {
        const Outcome full = RunSearch(s, ScoringMode::kFull);
        EXPECT_EQ(RunSearch(s, ScoringMode::kFast), full) << s.name;
        const Outcome checked = RunSearch(s, ScoringMode::kCheck);
        EXPECT_EQ(checked, full) << s.name << ": " << (checked.messages.empty() ? "" : checked.messages.back());
    }
}

// The overflow cases end with the full rescore's message; the others run to the end.
TEST(FastScoring, OverflowsEndTheRunAtTheSameTrial) {
    for (const Settings& s : kSettings) {
        const Outcome fast = RunSearch(s, ScoringMode::kFast);
        const bool overflows = std::string(s.name).find("32 bits") != std::string::npos;
        EXPECT_EQ(fast.messages, overflows ? std::vector<std::string>{"Integer overflow"} : std::vector<std::string>{})
            << s.name;
        if (overflows) {
            EXPECT_LT(fast.pumps, s.trials) << s.name;
        }
    }
    // Sought back-to-backs pass 32 bits only after a while.
    EXPECT_GT(RunSearch(kSettings[8], ScoringMode::kFast).pumps, 10);
}

// Fields typed, a nested Go and Show plays' renumbering between trials: the evaluator catches
// up before the next trial, or the run ends with the message the full rescore gives.
TEST(FastScoring, ChangesBetweenTrialsBringTheEvaluatorBackInStep) {
    struct Change {
        const char* name;
        std::function<void(Planner&)> make;
    };
    const std::vector<Change> changes = {
        {"penalty raised", [](Planner& p) { p.Type(p.form.BackToBackPenalty, "1000"); }},
        {"penalty typed, not left", [](Planner& p) { p.form.BackToBackPenalty.SetText("-3"); }},
        {"games per team", [](Planner& p) { p.Type(p.form.GamesPerTeam, "7"); }},
        {"teams raised", [](Planner& p) { p.Type(p.form.Teams, "60"); }},
        {"teams lowered below a number", [](Planner& p) { p.Type(p.form.Teams, "20"); }},
        {"fewer places read", [](Planner& p) { p.Type(p.form.TeamsPerGame, "3"); }},
        {"more places than a game has", [](Planner& p) { p.Type(p.form.TeamsPerGame, "9"); }},
        {"teams per game typed 0", [](Planner& p) { p.form.TeamsPerGame.SetText("0"); }},
        {"teams typed 0", [](Planner& p) { p.form.Teams.SetText("0"); }},
        {"teams typed below 0", [](Planner& p) { p.form.Teams.SetText("-5"); }},
        {"a nested Go",
         [](Planner& p) {
             p.Type(p.form.Teams, "10");
             p.Type(p.form.TeamsPerGame, "4");
             p.Click(p.form.GoButton);
         }},
        {"the grid changed in place by Show plays", [](Planner& p) { p.form.ShowButtonClick(); }},
    };
    const Settings s{"defaults with 5 games each", 44, 5, 8, 10, 600};
    for (const Change& c : changes) {
        for (const int at : {1, 150}) {
            const auto during = [&](Planner& p, int trial) {
                if (trial == at) c.make(p);
            };
            const Outcome full = RunSearch(s, ScoringMode::kFull, during);
            EXPECT_EQ(RunSearch(s, ScoringMode::kFast, during), full) << c.name << " at " << at;
            const Outcome checked = RunSearch(s, ScoringMode::kCheck, during);
            EXPECT_EQ(checked, full) << c.name << " at " << at << ": "
                                     << (checked.messages.empty() ? "" : checked.messages.back());
        }
    }

    // A nested Go of the same size that ends on its own, after which the outer run goes on
    // from the inner run's grid.
    int inner = -1;
    const auto nested = [&](Planner& p, int trial) {
        if (inner >= 0) {
            if (++inner == 40) p.form.StopButton.Click();
        } else if (trial == 100) {
            inner = 0;
            p.Click(p.form.GoButton);
            inner = -1;
            p.form.StopFlag = false;
        }
    };
    const Outcome full = RunSearch(s, ScoringMode::kFull, nested);
    EXPECT_EQ(full.pumps, 600);
    EXPECT_EQ(RunSearch(s, ScoringMode::kFast, nested), full);
    EXPECT_EQ(RunSearch(s, ScoringMode::kCheck, nested), full);
}

// The evaluator alone, made from its settings without a form, against the full rescore of
// every trial: random swaps of any two places read (in one game or two, the first game
// included), kept or put back at random, on grids of any numbers in range, and with more
// slots than the score reads.
TEST(FastScoring, TheEvaluatorAloneMatchesTheFullRescore) {
    struct Case {
        flat::ScoreSettings settings;
        int games, slots;
    };
    const Case cases[] = {
        {{7, 3, 3, 5}, 9, 3},   {{4, 5, 4, -2}, 6, 5},  {{1, 8, 3, 1}, 5, 3},     {{20, 2, 2, 7}, 25, 2},
        {{6, 30, 66, 3}, 4, 66}, {{2, 900, 3, 0}, 5, 3}, {{50, 3, 6, 100}, 30, 6},
    };
    for (const Case& c : cases) {
        common::Random random;
        random.SetSeed(static_cast<uint32_t>(c.games * 31 + c.slots));
        const int32_t side = c.settings.teams + 1;
        common::Grid grid, trial;
        grid.Resize(c.games, c.slots);
        for (int g = 0; g < c.games; ++g)
            for (int s = 0; s < c.slots; ++s) grid(g, s) = random.Below(side) + 1;
        flat::FastScore fast(c.settings);
        flat::GridScorer full;
        fast.Reset(grid, trial);
        for (int t = 0; t < 20000; ++t) {
            const int moves = 1 + random.Below(3);
            for (int m = 0; m < moves; ++m) {
                const int a = random.Below(c.games), b = random.Below(c.games);
                const int sa = random.Below(c.settings.perGame), sb = random.Below(c.settings.perGame);
                fast.Touch(trial, a);
                fast.Touch(trial, b);
                trial.SwapCells(a, b, sa, sb);
            }
            std::string fullError, fastError;
            int32_t fullScore = 0, fastScore = 0;
            try {
                fullScore = full.Score(trial, c.settings, nullptr);
            } catch (const common::RuntimeError& e) {
                fullError = e.what();
            }
            try {
                fastScore = fast.Score(trial, fullScore);
            } catch (const common::RuntimeError& e) {
                fastError = e.what();
            }
            ASSERT_EQ(fastError, fullError) << "trial " << t;
            ASSERT_EQ(fastScore, fullScore) << "trial " << t;
            ASSERT_EQ(fast.Difference(trial), "") << "trial " << t;
            if (random.Below(2) == 0) {
                fast.Accept(trial, grid);
            } else {
                fast.Reject(trial, grid);
            }
            ASSERT_EQ(trial, grid) << "trial " << t;
        }
    }
}

// The move made apart from the form draws as the form's own move does, from any generator.
TEST(FastScoring, TheMoveDrawsAsTheFormsMove) {
    Planner p;
    p.Size(10, 3, 4);
    p.StopAfter(1);
    p.Click(p.form.GoButton);
    common::Grid ours = p.form.Grid;
    common::Random random;
    random.SetSeed(5);
    p.form.RandomGenerator().SetSeed(5);
    std::vector<int64_t> touched;
    for (int m = 0; m < 200; ++m) {
        p.form.TeamMove(p.form.Grid);
        flat::ApplyTrialMoves(ours, random, {10, 4}, 1, [&](int64_t game) { touched.push_back(game); });
        ASSERT_EQ(ours, p.form.Grid);
    }
    EXPECT_EQ(touched.size(), 400u);
    for (const int64_t game : touched) EXPECT_GE(game, 1);
}

}  // namespace
