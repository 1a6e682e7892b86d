// The search progress a status bar reads: each search starts it afresh, and one run inside
// another hands it back with the grid it left.
#include <gtest/gtest.h>

#include "common/planner_form.h"

namespace {

using common::ProgressScope;
using common::SearchProgress;

TEST(SearchProgress, EachSearchStartsAfreshAndEndsNotRunning) {
    SearchProgress progress;
    EXPECT_FALSE(progress.Scored());
    for (int64_t search = 1; search <= 2; ++search) {
        {
            ProgressScope scope(progress, 500);
            EXPECT_TRUE(progress.running);
            EXPECT_EQ(progress.trials, 0);
            EXPECT_EQ(progress.bestScore, 500);
            EXPECT_EQ(progress.started, search);
            EXPECT_EQ(progress.search, search);
            progress.trials = 7;
            progress.bestScore = 90;
        }
        EXPECT_FALSE(progress.running);
        EXPECT_EQ(progress.trials, 7);
        EXPECT_EQ(progress.bestScore, 90);
    }
    // A search that fails before any grid is scored shows no score of an earlier one.
    try {
        ProgressScope scope(progress);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(progress.started, 3);
    EXPECT_EQ(progress.trials, 0);
    EXPECT_FALSE(progress.Scored());
}

TEST(SearchProgress, ARunInsideAnotherHandsBackTheGridItKept) {
    SearchProgress progress;
    ProgressScope outer(progress, 900);
    progress.trials = 100;
    progress.bestScore = 300;
    {
        ProgressScope inner(progress, 800);
        EXPECT_EQ(progress.search, 2);
        progress.trials = 40;
        progress.bestScore = 500;  // the inner run's grid, worse than the outer's best
    }
    // The outer search goes on from the inner run's grid: its score, and all the trials made.
    EXPECT_TRUE(progress.running);
    EXPECT_EQ(progress.bestScore, 500);
    EXPECT_EQ(progress.trials, 140);
    EXPECT_EQ(progress.started, 2);
    EXPECT_EQ(progress.search, 1);
}

}  // namespace
