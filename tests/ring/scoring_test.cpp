#include <gtest/gtest.h>

#include <string>

#include "test_host.h"

namespace {

using ring_test::Planner;

TEST(Score, WorkedExamples) {
    struct Case {
        int players, games, rings;
        ring_test::Games grid;  // empty: the dealt grid of Setup
        int score, timesPlayed, playSelf;
        const char* sameGroup;
        const char* backToBack;
    } cases[] = {
        // Every round holds one triple twice; the back-to-back scan covers rounds 0 and 1 only.
        {6, 3, 3, {}, 7620, 3420, 0, "1, 2, 3, 4, 5, 6, ", "1, 2, 3, 4, 5, 6, 4, 5, 6, 1, 2, 3, "},
        // Only round 0 is scanned for clashes and no pair of rounds at all, although every
        // player plays in both rounds.
        {6, 2, 2, {}, 1398, 1398, 0, "", ""},
        {6, 2, 3, {{1, 1, 2}, {3, 4, 5}, {6, 2, 3}}, 2883, 883, 1000, "2, 3, ", ""},
        // Dealt in order with five rings, no round and no pair of rounds repeats a player.
        {40, 6, 5, {}, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.players, c.games, c.rings);
        p.Click(p.form.SetupButton);
        if (!c.grid.empty()) Planner::SetGrid(p.form.Grid, c.grid);
        const int score = p.form.ScoreGrid(p.form.Grid);
        if (c.players == 40) {
            EXPECT_EQ(score, p.form.TimesPlayedScore);
            EXPECT_GT(score, 0);
        } else {
            EXPECT_EQ(score, c.score) << c.players << "/" << c.games << "/" << c.rings;
            EXPECT_EQ(p.form.TimesPlayedScore, c.timesPlayed);
        }
        EXPECT_EQ(p.form.PlaySelfScore, c.playSelf);
        EXPECT_EQ(p.form.TimeOnSiteScore, 0);
        EXPECT_EQ(p.form.SameGroupText, c.sameGroup);
        EXPECT_EQ(p.form.BackToBackText, c.backToBack);
        // Scoring again gives the same number and the same lists.
        EXPECT_EQ(p.form.ScoreGrid(p.form.Grid), score);
        EXPECT_EQ(p.form.SameGroupText, c.sameGroup);
        EXPECT_EQ(p.form.BackToBackText, c.backToBack);
    }
}

TEST(Score, BackToBackPenaltyMayBeZeroOrNegative) {
    // Twelve back-to-backs on top of 6420.
    for (const auto& [penalty, score] : {std::pair{"100", 7620}, {"0", 6420}, {"-100", 5220}, {"abc", 6420}}) {
        Planner p;
        p.Size(6, 3, 3);
        p.Type(p.form.BackToBackPenalty, penalty);
        p.Click(p.form.SetupButton);
        EXPECT_EQ(p.form.ScoreGrid(p.form.Grid), score) << penalty;
    }
}

TEST(Score, FailuresStopTheScoreWithAMessage) {
    Planner p;
    p.Size(6, 3, 3);
    p.Click(p.form.SetupButton);
    p.Type(p.form.BackToBackPenalty, "2147483647");
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(p.form.Grid); }), "Integer overflow");
    // The lists keep what the call had written.
    EXPECT_EQ(p.form.SameGroupText, "1, 2, 3, 4, 5, 6, ");
    EXPECT_EQ(p.form.BackToBackText, "1, ");

    // A single player has no opponents to spread its meetings over.
    Planner one;
    one.Size(1, 3, 1);
    one.Click(one.form.SetupButton);
    one.form.TimesPlayedScore = 7;
    EXPECT_EQ(one.Run([&] { one.form.ScoreGrid(one.form.Grid); }),
              "Floating point division by zero: a single player has no one to meet; set the number of players to 2 "
              "or more and press Setup.");
    EXPECT_EQ(one.form.TimesPlayedScore, 7);

    // A ring count of 0 (typed during a search) would never end the round scans.
    p.form.Rings.SetText("0");
    EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(p.form.Grid); }), "The number of rings must be at least 1, not 0.");
}

TEST(Score, HugeRingCountsScanOnlyTheGrid) {
    Planner p;
    p.Size(6, 2, 2);
    p.Click(p.form.SetupButton);
    p.Type(p.form.Rings, "2147483647");
    EXPECT_EQ(p.Run([&] { EXPECT_EQ(p.form.ScoreGrid(p.form.Grid), 4398); }), "");
    EXPECT_EQ(p.form.SameGroupText, "1, 2, 3, 4, 5, 6, ");
}

}  // namespace
