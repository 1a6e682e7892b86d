/*
 * Tests the search that FullPlanner's Go Team and Go Game buttons start, with the form driven
 * through a fake host. The host calls onPump once for each pump and counts the pumps, so a test
 * can Stop, retype fields, run Setup or start a second Go in the middle of a run. The first test
 * replays a whole run by hand with its own Random and checks the grid, the memo's reports and the
 * progress against that replay. The other tests cover the edge cases: Stop, errors, Setup mid-run,
 * nested runs, a single game and random handlers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/grid.h"
#include "common/moves.h"
#include "common/random.h"
#include "test_host.h"

namespace {

using full_test::Planner;

// One improvement as the memo reports it: the new score, the trials since the previous
// improvement, and how many moves that trial made. The defaulted == lets whole vectors of reports
// be compared.
struct Report {
    int score;
    long long tries;
    int moves;
    bool operator==(const Report&) const = default;
};

// The score and counters of every improvement the memo shows.
std::vector<Report> Reports(const Planner& p) {
    std::vector<Report> reports;
    const auto& lines = p.form.GridMemo.Lines();
    // Walks pairs of neighbouring lines, and i + 1 < size keeps i + 1 in range; on an empty memo
    // the loop does not run. A report counts only when a Score line is directly followed by a
    // Tries line that fills both fields. For example, "Score: 7" followed by "Tries to match: 12
    // (shuffled 3)" gives {7, 12, 3}.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        Report r{};
        if (std::sscanf(lines[i].c_str(), "Score: %d", &r.score) == 1 &&
            std::sscanf(lines[i + 1].c_str(), "Tries to match: %lld (shuffled %d)", &r.tries, &r.moves) == 2)
            reports.push_back(r);
    }
    return reports;
}

TEST(Search, TrialsFollowTheDrawsAndTheMoveSchedule) {
    // The run replayed by hand: copy, moves by the schedule, score, keep when no worse.
    for (const bool goTeam : {true, false}) {
        // p runs the search, while replica is set up the same way and is only used for its
        // starting grid and its ScoreGrid. Because the breaks are the same, both score alike.
        Planner p;
        p.form.BreakAfter.SetText("30,55");
        p.Click(p.form.SetupButton);
        Planner replica;
        replica.form.BreakAfter.SetText("30,55");
        replica.Click(replica.form.SetupButton);

        constexpr int kTrials = 400;
        p.StopAfter(kTrials);
        EXPECT_EQ(p.Click(goTeam ? p.form.GoTeamButton : p.form.GoGameButton), "");

        // A default-constructed Random, so the replay matches only if the search draws from a
        // Random in the same starting state and makes no extra draw.
        common::Random random;
        full::TGrid grid = replica.form.Grid, trial;
        int best = replica.form.ScoreGrid(grid);
        long long tries = 0;
        std::vector<Report> expected;
        for (int i = 0; i < kTrials; ++i) {
            common::CopyGrid(grid, trial);
            // The move count comes from tries, the trials since the last improvement, which is why
            // tries is reset at each improvement.
            const int moves = common::MoveCount(tries);
            common::ApplyMoves(trial, random, goTeam ? common::TripleMove::kSwapTeams : common::TripleMove::kSwapGames,
                               moves);
            const int score = replica.form.ScoreGrid(trial);
            // tries counts the improving trial itself, so an improvement on the first trial after
            // the previous one reports 1.
            ++tries;
            // Equal scores replace the grid (sideways moves), but only a strictly better score is
            // reported and resets the schedule.
            if (score <= best) grid = trial;
            if (score < best) {
                best = score;
                expected.push_back({score, tries, moves});
                tries = 0;
            }
        }
        EXPECT_EQ(p.form.Grid, grid) << (goTeam ? "Go team" : "Go game");
        // Asserted so that the comparison of reports checks at least one improvement.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Reports(p), expected);
        EXPECT_EQ(p.form.Progress().trials, kTrials);
        EXPECT_EQ(p.form.Progress().bestScore, best);
    }
}

// Go Game moves whole games, so counting who meets whom again from the final grid must give the
// same table as before the run.
TEST(Search, GoGameKeepsWhoMeetsWhom) {
    Planner p;
    p.Click(p.form.SetupButton);
    const full::TPlays plays = p.form.Plays;
    p.StopAfter(200);
    p.Click(p.form.GoGameButton);
    p.form.CountPlays(p.form.Grid);
    EXPECT_EQ(p.form.Plays, plays);
}

// Stop is clicked from pump 25: the run ends after its current trial without pumping again. During
// the run the Go buttons are disabled and the host is busy, and the cursor is set busy once and
// back once.
TEST(Search, StopEndsTheRunAfterItsTrial) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.host.onPump = [&] {
        EXPECT_FALSE(p.form.GoTeamButton.Enabled());
        EXPECT_TRUE(p.host.Busy());
        if (p.host.pumps == 25) p.form.StopButton.Click();
    };
    p.Click(p.form.GoTeamButton);
    EXPECT_EQ(p.host.pumps, 25);
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
    EXPECT_TRUE(p.form.GoGameButton.Enabled());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.form.Progress().running);
}

// Stop with nothing running, then Go with no grid: each Go only gives the message. It writes no
// memo line, changes no cursor and leaves the buttons enabled.
TEST(Search, BeforeAnySetupItEndsWithAMessageAndWritesNothing) {
    Planner p;
    p.Click(p.form.StopButton);
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "There is no grid yet. Press Setup first.");
    EXPECT_EQ(p.Click(p.form.GoGameButton), "There is no grid yet. Press Setup first.");
    EXPECT_EQ(p.form.GridMemo.Count(), 0u);
    EXPECT_TRUE(p.host.cursorChanges.empty());
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
}

TEST(Search, AnErrorInATrialEndsTheRunAndKeepsTheLastAcceptedGrid) {
    Planner p;
    p.Click(p.form.SetupButton);
    full::TGrid accepted;
    // The grid is recorded at every pump, so after the failure at pump 150 the form must still
    // hold the grid from that last pump and not the failed trial's grid.
    p.host.onPump = [&] {
        accepted = p.form.Grid;
        if (p.host.pumps == 150) p.Type(p.form.Teams, "25");  // more teams than the tables hold
    };
    // rfind(text, 0) == 0 checks that the message starts with this text.
    EXPECT_EQ(p.Click(p.form.GoTeamButton).rfind("Range check error: the number of teams is now 25", 0), 0u);
    EXPECT_EQ(p.host.pumps, 150);
    EXPECT_EQ(p.form.Grid, accepted);
    EXPECT_FALSE(p.form.GoTeamButton.Enabled());  // until Stop or Setup
    EXPECT_FALSE(p.host.Busy());
    EXPECT_FALSE(p.form.Progress().running);

    // A break that is no integer fails at the first score, before any trial.
    p.Type(p.form.Teams, "24");
    // Setup accepts this break text, so the failure comes at Go's first scoring, and the unchanged
    // line count shows that no report was written.
    p.form.BreakAfter.SetText("12;");
    p.Click(p.form.SetupButton);
    const std::size_t lines = p.form.GridMemo.Count();
    EXPECT_EQ(p.Click(p.form.GoGameButton), "'12;' is not a valid integer value");
    EXPECT_EQ(p.form.GridMemo.Count(), lines);
}

TEST(Search, SetupDuringARunGoesOnFromTheNewGrid) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.host.onPump = [&] {
        // Six teams with five games each make 10 games; the running search goes on with this grid
        // and never puts in a team above 6.
        if (p.host.pumps == 10) {
            p.Size(6, 5);
            p.Click(p.form.SetupButton);
        }
        if (p.host.pumps == 300) p.form.StopButton.Click();
    };
    p.Click(p.form.GoTeamButton);
    EXPECT_EQ(p.host.pumps, 300);
    EXPECT_EQ(p.form.Grid.Games(), 10);
    for (int g = 0; g < 10; ++g)
        for (int s = 0; s < 3; ++s) EXPECT_LE(p.form.Grid(g, s), 6);
}

TEST(Search, ASecondRunInsideTheFirstEndsBoth) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.host.onPump = [&] {
        // The nested Go Game pumps 4 to 8 itself. After it returns, the outer run makes no further
        // pump, and the cursor is toggled only once for both runs.
        if (p.host.pumps == 3) {
            p.form.StopButton.Click();
            p.Click(p.form.GoGameButton);  // runs nested until pump 8
        }
        if (p.host.pumps == 8) p.form.StopButton.Click();
    };
    p.Click(p.form.GoTeamButton);
    EXPECT_EQ(p.host.pumps, 8);
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.form.Progress().running);
}

// With a single game, swapping games changes nothing, so the text stays "1-2-3". Swapping teams
// only reorders the game's slots, so the sorted teams stay 1, 2, 3.
TEST(Search, OneGameCanOnlyChangeColours) {
    Planner p;
    p.Size(3, 1);
    p.form.GridMemo.Append("x11");
    p.Click(p.form.SetupButton);
    ASSERT_EQ(p.form.Grid.Games(), 1);
    p.StopAfter(50);
    p.Click(p.form.GoGameButton);
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2-3");
    p.StopAfter(50);
    p.Click(p.form.GoTeamButton);
    std::vector<int> teams = {p.form.Grid(0, 0), p.form.Grid(0, 1), p.form.Grid(0, 2)};
    std::sort(teams.begin(), teams.end());
    EXPECT_EQ(teams, (std::vector<int>{1, 2, 3}));
}

}  // namespace

// Whatever the organiser does from the message pump of a running search (sizes, breaks and
// starter lines good and bad, Setup, Stop, a second Go), every handler ends cleanly and the
// grid the search goes on with always fits the tables sized for it.
TEST(Search, HandlersRunFromThePumpLeaveAGridTheTablesFit) {
    // The lists mix good values with zero, INT32_MAX, non-numbers and malformed breaks and starter
    // lines.
    const std::vector<std::string> sizes = {"1", "2", "3", "5", "6", "7", "12", "24", "0", "2147483647", "x"};
    const std::vector<std::string> breaks = {"", "3", "5,a", "-1", "9,2", "1000", "0,0"};
    const std::vector<std::string> starters = {"x", "xx", "x12,13", "x!!", "x1", "X12", "x12,,13"};
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Planner p;
        // The test's own draws are seeded per run, apart from the planner's Random, so each seed
        // replays the same sequence of handlers.
        common::Random draws;
        draws.SetSeed(seed);
        const auto pick = [&](const std::vector<std::string>& from) {
            return from[static_cast<std::size_t>(draws.Below(static_cast<int32_t>(from.size())))];
        };
        // Typing and leaving a field are two events: a change handler that fails does not keep
        // the field from being left.
        const auto type = [&](common::SpinEdit& field, const std::string& text) {
            p.Run([&] { field.SetText(text); });
            p.Run([&] { field.Leave(); });
        };
        // Limits nested Go runs to three levels, so recursion through onPump stays bounded.
        int depth = 0;
        p.host.onPump = [&] {
            // From pump 4000 on, every pump clicks Stop, so all nested runs unwind.
            if (p.host.pumps >= 4000) {
                p.form.StopButton.Click();
                return;
            }
            // Only draws 0 to 8 act, so most pumps just check the invariants. Setup has two cases
            // and is drawn twice as often.
            switch (draws.Below(40)) {
                case 0: type(p.form.Teams, pick(sizes)); break;
                case 1: type(p.form.GamesPerTeam, pick(sizes)); break;
                case 2: type(p.form.TotalGamesEdit, pick(sizes)); break;
                case 3: p.form.BreakAfter.SetText(pick(breaks)); break;
                case 4: p.form.GridMemo.Append(pick(starters)); break;
                case 5: case 6: p.Click(p.form.SetupButton); break;
                case 7: p.Click(p.form.StopButton); break;
                case 8:
                    if (depth < 3) {
                        ++depth;
                        p.Click(draws.Below(2) ? p.form.GoTeamButton : p.form.GoGameButton);
                        --depth;
                    }
                    break;
                default: break;
            }
            const full::TMainForm& f = p.form;
            // After each handler, the tables must fit the grid: one OnSite row per game, one count
            // per team, and each slot holding a team from 1 to the number of teams.
            ASSERT_EQ(f.OnSite.Rows(), f.Grid.Games());
            ASSERT_EQ(f.RedCount.Size(), f.Plays.Rows());
            for (int32_t g = 0; g < f.Grid.Games(); ++g)
                for (int32_t s = 0; s < full::kSlots; ++s) {
                    ASSERT_GE(f.Grid(g, s), 1);
                    ASSERT_LE(f.Grid(g, s), f.Plays.Rows());
                }
        };
        // A run that fails before its first pump starts again from sizes that work.
        for (int run = 0; run < 1000 && p.host.pumps < 4000; ++run) {
            p.Click(p.form.StopButton);
            if (run % 2 == 0) {
                type(p.form.Teams, "7");
                type(p.form.GamesPerTeam, "6");
                p.form.BreakAfter.SetText("");
                p.form.GridMemo.Append("");
            }
            p.Click(p.form.SetupButton);
            p.Click(p.form.GoTeamButton);
        }
        EXPECT_GE(p.host.pumps, 4000) << seed;
        EXPECT_FALSE(p.host.Busy()) << seed;
    }
}
