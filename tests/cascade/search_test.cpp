/*
 * Drives Go Team, Go Game and Stop through a test host whose pump hook inspects or interrupts a
 * run between trials. The tests check that a seed repeats a run, which trials reach the memo, and
 * how BestScore carries from one run to the next. They count the game moves drawn per trial and
 * check that moves keep a one-game grid's teams and a mirrored grid's point symmetry. They also
 * follow the Stop caption, the Go buttons and the busy state through runs that contain Setup, a
 * second Go or a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using cascade_test::Games;
using cascade_test::GamesOf;
using cascade_test::Planner;
using Lines = std::vector<std::string>;

// How many draws the generator made from one seed to another (at most `limit`).
int DrawsBetween(uint32_t from, uint32_t to, int limit = 1000) {
    // Steps a fresh generator from `from`, one Below(2) call per draw, checking Seed() before each
    // draw, so equal seeds give 0 and a seed not reached within `limit` draws gives -1.
    common::Random random;
    random.SetSeed(from);
    for (int n = 0; n <= limit; ++n) {
        if (random.Seed() == to) return n;
        random.Below(2);
    }
    return -1;
}

TEST(Go, TheSameSeedRepeatsTheSameRun) {
    for (const bool wholeGames : {false, true}) {
        Lines memos[2];
        for (Lines& memo : memos) {
            Planner p;
            // No Randomize is clicked, so both planners start from the same seed, and
            // StopAfter(500) gives both runs the same length.
            p.Click(p.form.SetupButton);
            p.StopAfter(500);
            p.Click(wholeGames ? p.form.GoGameButton : p.form.GoTeamButton);
            memo = p.form.GridMemo.Lines();
        }
        EXPECT_GT(memos[0].size(), 2u * 22 + 5) << "some trial improved the grid";
        EXPECT_EQ(memos[0], memos[1]);
    }
    Planner p;
    p.Click(p.form.RandomizeButton);
    EXPECT_LT(p.form.RandomGenerator().Seed(), 86400000u);
}

TEST(Go, TheFirstGoTeamTrialAfterSetupIsAlwaysReported) {
    Planner p;
    p.Click(p.form.SetupButton);
    const int32_t start = p.form.ScoreGrid(p.form.Grid);
    const std::size_t from = p.form.GridMemo.Count();
    // One pump, so one trial is reported, even though, as checked below, it scores worse than the
    // Setup grid.
    p.StopAfter(1);
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "");
    const Lines lines = p.LinesFrom(from);
    // The report is one grid line, 20 team lines, four score lines and a blank line, then the Stop
    // caption; index 21 is the score line, and substr(7) skips "Score: ".
    ASSERT_EQ(lines.size(), 1u + 20 + 5 + 1);
    const int32_t first = std::stoi(lines[21].substr(7));
    EXPECT_GT(first, start) << "a worse grid than the start, reported all the same";
    EXPECT_EQ(lines[21].rfind("Score: " + std::to_string(first) + " (TimesPlayed ", 0), 0u);
    EXPECT_EQ(lines[22], "Tries to match: 1 (shuffled 10)");
    EXPECT_EQ(lines[23].rfind("Back-to-backs: ", 0), 0u);
    EXPECT_EQ(lines[24], "Timestamp: TIME");
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lines[26], "Stop Team");
    EXPECT_EQ(p.form.BestScore, first);
}

TEST(Go, GoGameReportsOnlyGridsBetterThanTheCurrent) {
    Planner p;
    p.Click(p.form.SetupButton);
    const int32_t start = p.form.ScoreGrid(p.form.Grid);
    const std::size_t from = p.form.GridMemo.Count();
    p.StopAfter(300);
    p.Click(p.form.GoGameButton);
    // Each reported score must be below the last one, starting from the Setup grid's score.
    int32_t previous = start;
    int reports = 0;
    for (const std::string& line : p.LinesFrom(from))
        if (line.rfind("Score: ", 0) == 0) {
            const int32_t score = std::stoi(line.substr(7));
            EXPECT_LT(score, previous);
            previous = score;
            ++reports;
        }
    EXPECT_GT(reports, 0);
    // BestScore carries into the next run: Go Team now reports only what beats it.
    const int32_t best = p.form.BestScore;
    EXPECT_EQ(best, previous);
    const std::size_t before = p.form.GridMemo.Count();
    // With no Setup in between, a Go Team trial is printed only if it beats the carried BestScore.
    p.StopAfter(1);
    p.Click(p.form.GoTeamButton);
    for (const std::string& line : p.LinesFrom(before)) {
        if (line.rfind("Score: ", 0) == 0) {
            EXPECT_LT(std::stoi(line.substr(7)), best);
        }
    }
}

TEST(Go, TiesReplaceTheGridSilentlyAndTheMovesFollowTheSchedule) {
    // Three teams in every game: any order of the games scores the same, so every trial of
    // Go Game ties and none is reported.
    Planner p;
    p.Prepare(3, 7, {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}});
    p.form.Symmetric.SetChecked(false);
    const cascade::TGames start = p.form.Grid;
    const std::size_t from = p.form.GridMemo.Count();
    std::vector<int> moves;
    uint32_t seed = p.form.RandomGenerator().Seed();
    // Each pump records the draws made since the previous pump, halved into game moves; a seed not
    // found within 1000 draws gives -1, which halves to 0.
    p.host.onPump = [&] {
        const uint32_t now = p.form.RandomGenerator().Seed();
        moves.push_back(DrawsBetween(seed, now) / 2);  // a game move draws two games
        seed = now;
        if (moves.size() == 14) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoGameButton), "");
    // The trials make 10, 9 and so on down to 2 moves, then mix 2 and 1.
    EXPECT_EQ(moves, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 1, 2, 1, 2}));
    // Ties replace the grid, as the next check shows, but print nothing, so only the Stop caption
    // follows.
    EXPECT_EQ(p.LinesFrom(from), Lines{"Stop Game"});
    EXPECT_NE(p.form.Grid, start);
    EXPECT_EQ(p.form.Tries, 14);
}

TEST(Moves, OneGame) {
    // Both moves pick game 0: a team move exchanges two of its slots (and, mirrored, exchanges
    // them back); a game move changes nothing.
    for (const bool symmetric : {false, true}) {
        Planner p;
        p.form.Symmetric.SetChecked(symmetric);
        cascade::TGames grid;
        // In a single game, a game move can only pick game 0 twice, and a team move can only
        // reorder its three slots.
        grid.Resize(1, 3);
        grid(0, 0) = 1, grid(0, 1) = 2, grid(0, 2) = 3;
        bool changed = false;
        for (int i = 0; i < 30; ++i) {
            const cascade::TGames before = grid;
            p.form.GameMove(grid);
            EXPECT_EQ(grid, before);
            p.form.TeamMove(grid);
            std::vector<int> game = GamesOf(grid)[0];
            std::sort(game.begin(), game.end());
            EXPECT_EQ(game, (std::vector<int>{1, 2, 3}));
            changed = changed || grid != before;
            // With the mirror on, game 0 is its own mirror, so the mirrored exchange puts the
            // slots back.
            if (symmetric) {
                EXPECT_EQ(grid, before);
            }
        }
        // Over 30 tries, an unmirrored team move must change the order at least once, and a
        // mirrored one never may.
        EXPECT_EQ(changed, !symmetric);
    }
}

TEST(Moves, MirroredMoves) {
    // Two games: every game move exchanges a game with itself or with its mirror, and the
    // mirrored exchange undoes it.
    Planner p;
    cascade::TGames two;
    two.Resize(2, 3);
    for (int s = 0; s < 3; ++s) two(0, s) = s + 1, two(1, s) = s + 4;
    const cascade::TGames start = two;
    for (int i = 0; i < 30; ++i) {
        // Until Symmetric is cleared below, each game move is mirrored, so the pair ends where it
        // started.
        p.form.GameMove(two);
        EXPECT_EQ(two, start);
    }
    p.form.Symmetric.SetChecked(false);
    bool swapped = false;
    for (int i = 0; i < 30; ++i) {
        p.form.GameMove(two);
        swapped = swapped || two != start;
    }
    EXPECT_TRUE(swapped);

    // A point-symmetric start stays point-symmetric under mirrored team and game moves.
    for (const auto& [teams, perTeam] : {std::pair{20, 6}, std::pair{9, 4}}) {
        Planner q;
        q.Size(teams, perTeam);
        q.Click(q.form.SetupButton);
        cascade::TGames grid = q.form.Grid;
        const int last = grid.Games() - 1;
        for (int i = 0; i < 200; ++i) {
            if (i % 2) {
                q.form.GameMove(grid);
            } else {
                q.form.TeamMove(grid);
            }
            for (int g = 0; g <= last; ++g)
                for (int s = 0; s < 3; ++s) ASSERT_EQ(grid(last - g, s), teams + 1 - grid(g, s)) << "move " << i;
        }
        // The moves must have changed the grid, so the symmetry check did not pass on an untouched
        // grid.
        EXPECT_NE(grid, q.form.Grid);
    }
}

TEST(Stop, TheCaptionFollowsTheRun) {
    struct Case {
        const char* button;  // nullptr: Stop while idle
        const char* caption;
    } cases[] = {{nullptr, "Stop"}, {"GoTeamButton", "Stop Team"}, {"GoGameButton", "Stop Game"}};
    for (const Case& c : cases) {
        Planner p;
        p.Click(p.form.SetupButton);
        std::string during;
        bool goEnabled = true, busy = false;
        // The hook samples the run's state at its first pump, then clicks Stop, so each run ends
        // there.
        p.host.onPump = [&] {
            during = p.form.StopButton.Caption();
            goEnabled = p.form.GoTeamButton.Enabled() || p.form.GoGameButton.Enabled();
            busy = p.host.Busy();
            p.form.StopButton.Click();
        };
        if (c.button) {
            EXPECT_EQ(p.Click(dynamic_cast<common::Button&>(*p.form.FindControl(c.button))), "");
        } else {
            p.Click(p.form.StopButton);
        }
        if (c.button) {
            EXPECT_EQ(during, c.caption);
            EXPECT_FALSE(goEnabled);
            EXPECT_TRUE(busy);
        }
        // A run leaves its caption as the memo's last line; Stop while idle leaves "Stop".
        EXPECT_EQ(p.form.GridMemo.Lines().back(), c.caption);
        EXPECT_EQ(p.form.StopButton.Caption(), "Stop");
        EXPECT_TRUE(p.form.GoTeamButton.Enabled());
        EXPECT_TRUE(p.form.GoGameButton.Enabled());
        EXPECT_FALSE(p.host.Busy());
        EXPECT_TRUE(p.host.messages.empty());
    }
}

TEST(Go, BeforeAnySetupEndsWithAMessage) {
    Planner p;
    // Go without a grid returns the message at once: the memo keeps only the Stop line, the
    // caption and the enabled button stay, and the cursor never changes.
    p.Click(p.form.StopButton);  // enables the Go buttons with no grid yet
    for (common::Button* go : {&p.form.GoTeamButton, &p.form.GoGameButton}) {
        EXPECT_EQ(p.Click(*go), "There is no grid yet. Press Setup first.");
        EXPECT_EQ(p.form.GridMemo.Lines(), Lines{"Stop"});
        EXPECT_EQ(p.form.StopButton.Caption(), "Stop");
        EXPECT_TRUE(go->Enabled());
        EXPECT_TRUE(p.host.cursorChanges.empty());
    }
}

TEST(Go, SetupAndASecondGoInsideARun) {
    Planner p;
    p.Click(p.form.SetupButton);
    int pumps = 0;
    int innerRuns = 0;
    std::size_t setupAt = 0;
    p.host.onPump = [&] {
        ++pumps;
        // At pump 20, Setup runs for ten teams while Go Team is still running.
        if (pumps == 20) {
            // Setup inside the run: a new grid, and the next trial is reported whatever it scores.
            p.Type(p.form.Teams, "10");
            p.Click(p.form.SetupButton);
            setupAt = p.form.GridMemo.Count();
            EXPECT_TRUE(p.form.GoGameButton.Enabled());
        } else if (pumps == 21) {
            // By the next pump, the outer run has printed one report for the new grid: a grid
            // line, ten team lines, four score lines and a blank line.
            EXPECT_EQ(p.form.GridMemo.Count(), setupAt + 1 + 10 + 4 + 1);
            ++innerRuns;
            // The inner Go Game loop's pumps reach this same hook, so the count goes on, and pump
            // 60 stops both loops.
            EXPECT_EQ(p.Click(p.form.GoGameButton), "");  // a second loop inside the first
        } else if (pumps == 60) {
            p.form.StopButton.Click();  // ends both
        }
    };
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "");
    EXPECT_EQ(innerRuns, 1);
    EXPECT_EQ(pumps, 60);
    const Lines after = p.LinesFrom(setupAt);
    // The outer run's trial after Setup reports a grid of ten teams, then the inner run.
    ASSERT_GT(after.size(), 12u);
    // Ten teams at six games each give 20 games, each taking 11 characters of the grid line.
    EXPECT_EQ(after[0].size(), 20u * 11);
    EXPECT_EQ(after.back(), "Stop Game");
    EXPECT_EQ(p.form.Grid.Games(), 20);
    // The status ends with the score of the grid kept, the inner run's.
    EXPECT_FALSE(p.form.Progress().running);
    EXPECT_EQ(p.form.Progress().bestScore, p.form.BestScore);
    EXPECT_EQ(p.form.Progress().bestScore, p.form.ScoreGrid(p.form.Grid));
    EXPECT_EQ(p.form.StopButton.Caption(), "Stop");
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
    EXPECT_FALSE(p.host.Busy());
    EXPECT_TRUE(p.host.messages.empty());
}

TEST(Go, AFailureDuringARunKeepsTheLastAcceptedGrid) {
    Planner p;
    p.Click(p.form.SetupButton);
    cascade::TGames accepted;
    int pumps = 0;
    p.host.onPump = [&] {
        // Pump 30 saves the grid the run holds and raises Teams to 21, so the next trial's scoring
        // fails with a range check.
        if (++pumps == 30) {
            accepted = p.form.Grid;
            p.Type(p.form.Teams, "21");
        }
    };
    EXPECT_EQ(p.Click(p.form.GoTeamButton).rfind("Range check error: the number of teams is now 21", 0), 0u);
    EXPECT_EQ(pumps, 30);
    // The failure leaves the grid from pump 30; no pump follows, and the run stays active until
    // Stop.
    EXPECT_EQ(p.form.Grid, accepted);
    EXPECT_EQ(p.form.StopButton.Caption(), "Stop Team");
    EXPECT_TRUE(p.host.Busy());

    // Teams set back, the run goes on from the grid it kept.
    p.host.onPump = nullptr;
    p.Type(p.form.Teams, "20");
    p.Click(p.form.StopButton);
    p.StopAfter(5);
    EXPECT_EQ(p.Click(p.form.GoTeamButton), "");
    EXPECT_FALSE(p.host.Busy());
}

}  // namespace
