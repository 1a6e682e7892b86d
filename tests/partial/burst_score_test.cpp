// The score of whole trial grids against the full rescore, on grids the search's checks rarely
// reach: teams twice or three times in a game, empty slots, teams left without games, games
// before the first scored one, sessions with empty ones, and weights that make the full rescore
// fail. Where it gives a score, it is the full rescore's; where the full rescore fails, it
// cannot tell.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "partial/burst_score.h"
#include "test_host.h"

namespace {

using partial_test::Planner;
using F = partial::TMainForm;

struct Case {
    const char* name;
    std::function<void(Planner&)> set;
    bool failures = false;  // weights with which the full rescore fails on some grids
};

std::function<void(Planner&)> Field(common::SpinEdit F::*field, std::string value) {
    return [=](Planner& p) { p.Type(p.form.*field, value); };
}

template <class... Fs>
std::function<void(Planner&)> All(Fs... f) {
    return [=](Planner& p) { (f(p), ...); };
}

std::function<void(Planner&)> Sessions(std::string text) {
    return [=](Planner& p) {
        p.form.SessionLengths.SetText(text);
        p.form.ShowLongAndShort.SetChecked(true);
    };
}

// Changes a few cells of `grid`: two cells swapped, a slot emptied, a team copied into another
// slot of its game, or any team put anywhere.
void Mess(partial::TGrid& grid, int teams, std::mt19937& random) {
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int changes = 1 + below(12);
    for (int i = 0; i < changes; ++i) {
        const int g = below(grid.Games()), s = below(grid.Slots());
        int32_t& cell = grid(g, s);
        switch (below(4)) {
            case 0: std::swap(cell, grid(below(grid.Games()), below(grid.Slots()))); break;
            case 1: cell = 0; break;
            case 2: cell = grid(g, below(grid.Slots())); break;
            default: cell = below(teams + 1); break;
        }
    }
}

std::vector<Case> Cases() {
    return {
        {"defaults", [](Planner&) {}},
        {"two teams a game", [](Planner& p) { p.Size(9, 4, 2); }},
        {"four teams a game, cascade weight",
         All([](Planner& p) { p.Size(16, 5, 4); }, Field(&F::edtDifficulty2, "2"))},
        {"sessions with empty ones, from game 12", All(Sessions("5;3,4;0;7,0,9;6"), Field(&F::ScoreFrom, "12"))},
        {"sessions, short nights and lone games dear",
         All(Sessions("4,4;4;4,4;4"), Field(&F::edtNightLength, "40"), Field(&F::edtNoGamesOnADay, "7"),
             Field(&F::edtOneGameOnADay, "-3"))},
        {"scoring from beyond the last game", Field(&F::ScoreFrom, "200")},
        {"rulers", All([](Planner& p) { p.form.edtRulers.SetText("12,35,2b"); }, [](Planner& p) { p.Size(13, 9); })},
        {"every multiplier negative",
         All(Field(&F::edtPlaySelf, "-7"), Field(&F::edtTimesPlayed, "-3"), Field(&F::edtDayLength, "-2"),
             Field(&F::edtTeamsOnSite, "-13"), Field(&F::edtDifficulty, "-5"), Field(&F::edtPerfectColour, "4"),
             Field(&F::edtBackToBack, "-9"), Sessions("9,9;9"))},
        {"meetings beyond 32 bits", Field(&F::edtTimesPlayed, "150000000"), true},
        {"a team with itself beyond 32 bits", Field(&F::edtPlaySelf, "1500000000"), true},
    };
}

// A planner set up as a case says, and a whole-grid scorer for its starting grid.
struct Started {
    Planner p;
    partial::TScoreSettings settings;
    partial::TGrid start;
    int32_t full = 0;
    partial::TBurstScore burst;

    explicit Started(const Case& c) {
        c.set(p);
        p.Click(p.form.SetupButton);
        settings = p.form.ReadScoreSettings();
        start = p.form.Grid;
        full = p.form.ScoreGridFull(start, settings);
    }
};

TEST(BurstScore, ScoresWhatTheFullRescoreScores) {
    for (const Case& c : Cases()) {
        Started started(c);
        auto& [p, settings, start, full, burst] = started;
        ASSERT_TRUE(burst.Reset(start, partial::TScoreModel::Of(p.form, settings, start), full)) << c.name;

        std::mt19937 random(12345);
        partial::TGrid trial = start;
        int told = 0, failed = 0;
        for (int i = 0; i < 400; ++i) {
            if (i % 40 == 0) trial = start;
            Mess(trial, settings.teams, random);
            int32_t score = 0;
            const bool scored = burst.Score(trial, score);
            try {
                const int32_t expected = p.form.ScoreGridFull(trial, settings);
                ASSERT_TRUE(scored || c.failures) << c.name << ", grid " << i;
                if (!scored) continue;
                ++told;
                ASSERT_EQ(score, expected) << c.name << ", grid " << i;
                ASSERT_EQ(burst.Difference(p.form, true), "") << c.name << ", grid " << i;
            } catch (const common::RuntimeError& e) {
                ++failed;
                ASSERT_FALSE(scored) << c.name << ", grid " << i << ": the full rescore says " << e.what();
            }
        }
        EXPECT_GT(told, c.failures ? 0 : 100) << c.name;
        if (c.failures) {
            EXPECT_GT(failed, 0) << c.name;
        }
    }
}

// The search's own trials only swap cells. A trial put above the cutoff scores above it in full,
// without an error; one given a score is given the full rescore's.
TEST(BurstScore, PutsAboveTheCutoffOnlyTrialsThatScoreAboveIt) {
    int above = 0;
    for (const Case& c : Cases()) {
        Started started(c);
        auto& [p, settings, start, full, burst] = started;
        ASSERT_TRUE(burst.Reset(start, partial::TScoreModel::Of(p.form, settings, start), full)) << c.name;

        std::mt19937 random(777);
        auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        partial::TGrid trial = start;
        for (int i = 0; i < 300; ++i) {
            if (i % 30 == 0) trial = start;
            for (int swaps = 1 + below(20); swaps > 0; --swaps)
                std::swap(trial(below(trial.Games()), below(trial.Slots())),
                          trial(below(trial.Games()), below(trial.Slots())));
            // The search's cutoff is the best score so far: the start's, or just below the trial's.
            int32_t expected = 0;
            bool fails = false;
            try {
                expected = p.form.ScoreGridFull(trial, settings);
            } catch (const common::RuntimeError&) {
                fails = true;
            }
            for (const int32_t cutoff : {full, expected - 1, expected}) {
                int32_t score = 0;
                if (!burst.Score(trial, score, cutoff)) continue;
                ASSERT_FALSE(fails) << c.name << ", grid " << i;
                if (burst.Above()) {
                    ++above;
                    ASSERT_EQ(score, cutoff + 1) << c.name << ", grid " << i;
                    ASSERT_GT(expected, cutoff) << c.name << ", grid " << i;
                } else {
                    ASSERT_EQ(score, expected) << c.name << ", grid " << i;
                }
            }
        }
    }
    EXPECT_GT(above, 300);
}

}  // namespace
