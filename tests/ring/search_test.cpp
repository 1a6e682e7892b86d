#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/grid.h"
#include "common/moves.h"
#include "common/random.h"
#include "test_host.h"

namespace {

using ring_test::Planner;
using Lines = std::vector<std::string>;

// Replays a search beside the form: every trial must be the grid the replay gets by copying the
// current grid and applying the scheduled number of moves drawn from a generator of the same
// seed; every improvement block must report the replay's tries and move counts. The full
// rescore leaves each trial in the trial grid; the fast evaluator puts a rejected one back, so
// there the grid after each trial is either the replay's trial or the grid before it.
void ExpectTrialsFollowTheDraws(common::TripleMove move, int trials, common::ScoringMode mode) {
    // Dealt in order, 13 players in four rings clash within rounds and between them.
    Planner p;
    p.Size(13, 6, 4);
    p.Click(p.form.SetupButton);
    // Whole games only find better orders once single players have moved.
    if (move == common::TripleMove::kSwapGames) {
        p.StopAfter(30);
        p.Click(p.form.GoTeamButton);
    }
    p.form.SetScoringMode(mode);
    p.form.RandomGenerator().SetSeed(12345);
    common::Random replay;
    replay.SetSeed(12345);
    common::Grid current = p.form.Grid;
    int64_t tries = 0;
    int count = 0;
    std::size_t lines = p.form.GridMemo.Count();
    const int players = p.form.Teams.Value();
    int improvements = 0;
    p.host.onPump = [&] {
        // A failed check ends the search at the next trial.
        if (::testing::Test::HasFailure()) {
            p.form.StopButton.Click();
            return;
        }
        common::Grid expected = current;
        const int32_t shuffled = common::MoveCount(tries);
        common::ApplyMoves(expected, replay, move, shuffled);
        if (mode == common::ScoringMode::kFull) {
            ASSERT_EQ(p.form.TrialGrid, expected) << "trial " << count;
        } else {
            ASSERT_TRUE(p.form.Grid == expected || p.form.Grid == current) << "trial " << count;
            ASSERT_EQ(p.form.TrialGrid, p.form.Grid) << "trial " << count;
        }
        ++tries;
        if (p.form.GridMemo.Count() > lines) {
            const Lines added = p.LinesFrom(lines);
            ASSERT_EQ(added.size(), std::size_t(1 + players + 6));
            EXPECT_EQ(added[1 + players + 1], "Tries to match: " + std::to_string(tries) + " (shuffled " +
                                                  std::to_string(shuffled) + ")");
            EXPECT_EQ(added.back(), "");
            lines = p.form.GridMemo.Count();
            tries = 0;
            ++improvements;
        }
        // A trial scoring the same as the best is adopted without a word, like a better one.
        EXPECT_TRUE(p.form.Grid == p.form.TrialGrid || p.form.Grid == current) << "trial " << count;
        current = p.form.Grid;
        if (++count == trials) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(move == common::TripleMove::kSwapGames ? p.form.GoGameButton : p.form.GoTeamButton), "");
    EXPECT_EQ(count, trials);
    EXPECT_GT(improvements, 0);
}

TEST(Search, TrialsFollowTheDraws) {
    for (const auto mode : {common::ScoringMode::kFull, common::ScoringMode::kFast, common::ScoringMode::kCheck}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ExpectTrialsFollowTheDraws(common::TripleMove::kSwapTeams, 400, mode);
        ExpectTrialsFollowTheDraws(common::TripleMove::kSwapGames, 400, mode);
    }
}

TEST(Search, ImprovementBlock) {
    Planner p;
    p.Size(6, 3, 3);
    p.Click(p.form.SetupButton);
    const std::size_t from = p.form.GridMemo.Count();
    p.StopAfter(1);
    p.Click(p.form.GoTeamButton);
    const Lines added = p.LinesFrom(from);
    ASSERT_EQ(added.size(), 1u + 6u + 6u);  // the first trial of this seed improves
    EXPECT_EQ(added[7].rfind("Score: ", 0), 0u);
    EXPECT_NE(added[7].find(" (TimesPlayed "), std::string::npos);
    EXPECT_NE(added[7].find(", PlaySelf "), std::string::npos);
    EXPECT_NE(added[7].find(", TimeOnSite 0)"), std::string::npos);
    EXPECT_EQ(added[8], "Tries to match: 1 (shuffled 100)");
    EXPECT_EQ(added[9], "Plays within the same group of games: " + p.form.SameGroupText);
    EXPECT_EQ(added[10], "Back-to-backs: " + p.form.BackToBackText);
    EXPECT_EQ(added[11], "Timestamp: TIME");
    EXPECT_EQ(added[12], "");
    EXPECT_FALSE(p.form.GridMemo.Updating());
}

TEST(Search, EqualScoresDriftSilently) {
    // One ring and no back-to-back penalty: the order of the games costs nothing, so every
    // Go game trial ties.
    Planner p;
    p.Size(9, 4, 1);
    p.Type(p.form.BackToBackPenalty, "0");
    p.Click(p.form.SetupButton);
    const common::Grid start = p.form.Grid;
    const std::size_t lines = p.form.GridMemo.Count();
    p.StopAfter(50);
    p.Click(p.form.GoGameButton);
    EXPECT_EQ(p.form.GridMemo.Count(), lines);
    EXPECT_NE(p.form.Grid, start);
}

TEST(Search, ScoreOfZeroEndsTheRunWithTheButtonsDisabled) {
    Planner p;
    p.Prepare(3, 2, 1, {{1, 1, 2}, {2, 3, 3}});
    p.StopAfter(100000);  // a safety net only
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "");
    EXPECT_LT(p.host.pumps, 100000);
    const Lines& lines = p.form.GridMemo.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 6].rfind("Score: 0 ", 0), 0u);
    EXPECT_TRUE(p.form.StopFlag);
    for (const common::Button* b : {&p.form.GoGameButton, &p.form.GoTeamButton, &p.form.TidyUpButton})
        EXPECT_FALSE(b->Enabled());
    EXPECT_FALSE(p.host.Busy());
}

TEST(Search, StopSetupAndGoFromThePump) {
    Planner p;
    p.Click(p.form.SetupButton);
    int count = 0;
    bool innerRan = false;
    p.host.onPump = [&] {
        ++count;
        if (count == 4) {
            EXPECT_FALSE(p.form.GoTeamButton.Enabled());
        }
        if (count == 5) {
            // Setup rebuilds the grid and offers the buttons again; the run goes on.
            p.Type(p.form.Teams, "30");
            p.form.SetupButton.Click();
            EXPECT_EQ(p.form.Grid.Games(), 60);
        } else if (count == 6) {
            // A second run inside the first: its Stop ends both.
            innerRan = true;
            p.form.GoGameButton.Click();
        } else if (count == 20) {
            p.form.StopButton.Click();
        }
    };
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "");
    EXPECT_TRUE(innerRan);
    EXPECT_EQ(count, 20);
    for (const common::Button* b : {&p.form.GoGameButton, &p.form.GoTeamButton, &p.form.TidyUpButton})
        EXPECT_TRUE(b->Enabled());
    EXPECT_FALSE(p.host.Busy());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
}

TEST(Search, AnErrorInATrialEndsTheRun) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.StopAfter(1000);
    common::Grid accepted;
    p.host.onPump = [&] {
        accepted = p.form.Grid;
        if (p.host.pumps == 3) p.form.Rings.SetText("0");  // typed during the run
    };
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "The number of rings must be at least 1, not 0.");
    EXPECT_EQ(p.host.pumps, 3);
    EXPECT_EQ(p.form.Grid, accepted);
    // The buttons wait for Stop or Setup; the cursor is restored.
    EXPECT_FALSE(p.form.GoTeamButton.Enabled());
    EXPECT_FALSE(p.host.Busy());
    p.Click(p.form.StopButton);
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
}

TEST(Search, NothingToDoBeforeSetup) {
    Planner p;
    p.Click(p.form.StopButton);
    for (common::Button* b : {&p.form.GoGameButton, &p.form.GoTeamButton, &p.form.TidyUpButton}) {
        EXPECT_EQ(p.Click(*b), "There is no grid yet. Press Setup first.") << b->Name();
        EXPECT_TRUE(b->Enabled());
    }
    EXPECT_EQ(p.form.GridMemo.Count(), 0u);
    EXPECT_TRUE(p.host.cursorChanges.empty());
}

TEST(Tidy, RenumbersInOrderOfFirstAppearance) {
    Planner p;
    p.Prepare(9, 1, 1, {{5, 3, 9}, {3, 7, 5}});
    const std::size_t from = p.form.GridMemo.Count();
    const int before = p.form.ScoreGrid(p.form.Grid);
    p.Click(p.form.StopButton);
    EXPECT_EQ(p.Click(p.form.TidyUpButton), "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3, 1-2-4");
    const Lines added = p.LinesFrom(from);
    ASSERT_EQ(added.size(), 2u * (1 + 9) + 3);
    EXPECT_EQ(added[0], "05 03 09;  03 07 05;  ");
    EXPECT_EQ(added[10], "01 02 03;  01 02 04;  ");
    EXPECT_EQ(added[20], "Score: " + std::to_string(before));
    EXPECT_EQ(added[21], "Back-to-backs: ");  // two games in one ring: too short for the scan
    EXPECT_EQ(added[22], "");
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
    EXPECT_TRUE(p.form.TidyUpButton.Enabled());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));

    // Once more: nothing changes, the same score.
    const Lines first = p.LinesFrom(from + 10);
    const std::size_t again = p.form.GridMemo.Count();
    p.Click(p.form.TidyUpButton);
    EXPECT_EQ(p.LinesFrom(again + 10), first);
    EXPECT_EQ(p.LinesFrom(again)[0], first[0]);
}

TEST(Tidy, KeepsTheScoreOfASearchedGrid) {
    for (int rings : {1, 2, 4}) {
        Planner p;
        p.Size(21, 4, rings);
        p.Click(p.form.SetupButton);
        p.StopAfter(300);
        p.Click(p.form.GoTeamButton);
        const int before = p.form.ScoreGrid(p.form.Grid);
        std::vector<int> counts(p.form.GamesCount.begin(), p.form.GamesCount.end());
        EXPECT_EQ(p.Click(p.form.TidyUpButton), "");
        EXPECT_EQ(p.form.GridMemo.Line(p.form.GridMemo.Count() - 3), "Score: " + std::to_string(before));
        for (int g = 0; g < p.form.Grid.Games(); ++g)
            EXPECT_TRUE(std::is_sorted(p.form.Grid.Row(g), p.form.Grid.Row(g) + 3));
        std::vector<int> after(p.form.GamesCount.begin(), p.form.GamesCount.end());
        std::sort(counts.begin(), counts.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(after, counts);
    }
}

}  // namespace

namespace {

// Whatever the user does between two trials (Setup with other sizes, Stop, a second Go, Tidy
// Up, sizes and penalties typed or left), each handler ends normally or with a message, and
// the search ends once Stop is pressed for good.
TEST(Search, AnyHandlerBetweenTrials) {
    common::Random pick;
    pick.SetSeed(2026);
    const char* sizes[] = {"0", "1", "2", "3", "6", "7", "20", "48", "-3", "", "x"};
    for (int run = 0; run < 60; ++run) {
        Planner p;
        p.Size(20 + run, 6, 4);
        p.Click(p.form.SetupButton);
        int pumps = 0;
        p.host.onPump = [&] {
            if (++pumps > 200) {
                p.form.StopButton.Click();
                return;
            }
            common::SpinEdit* fields[] = {&p.form.Teams, &p.form.GamesPerTeam, &p.form.Rings,
                                          &p.form.TotalGamesEdit, &p.form.BackToBackPenalty};
            switch (pick.Below(20)) {
                case 0: p.Click(p.form.SetupButton); break;
                case 1: p.Click(p.form.StopButton); break;
                case 2: p.Click(p.form.TidyUpButton); break;
                case 3: p.Click(p.form.GoTeamButton); break;
                case 4: p.Click(p.form.GoGameButton); break;
                case 5: p.form.GridMemo.Append(pick.Below(2) ? "x12,13" : "x1"); break;
                case 6: p.Run([&] { fields[pick.Below(5)]->SetText(sizes[pick.Below(11)]); }); break;
                case 7: p.Type(*fields[pick.Below(5)], sizes[pick.Below(11)]); break;
                default: break;  // most trials run undisturbed
            }
        };
        p.Click(p.form.GoTeamButton);
        EXPECT_LE(pumps, 400) << run;
        p.host.onPump = nullptr;
    }
}

}  // namespace
