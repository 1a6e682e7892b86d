/*
 * Tests the partial planner's Go search through the test host, with a fixed seed, each move kind
 * (RadioWhat) and each Shuffle subset. The host calls onPump once per trial. The callbacks read
 * LastScoredTrial, compare it with the form's kept Grid, and press Stop to end the run after a set
 * number of trials. SortedGames and RunAndLog turn those trials into sets that can be compared.
 * Further tests check the report Go writes, how it stops at a score of zero or when nothing can
 * move, and what happens when Setup or a second Go is pressed inside a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/grid.h"
#include "common/text.h"
#include "test_host.h"

namespace {

using partial_test::Planner;
using Lines = std::vector<std::string>;

// The games as sorted rows, in playing order or (sorted) as a set of meetings.
std::vector<std::vector<int>> SortedGames(const partial::TGrid& grid, bool sortOrder) {
    // Each row is sorted so slot order is ignored, and with sortOrder the list of rows is sorted
    // too. Rows {3, 1, 2} and {2, 1, 3} both become {1, 2, 3}, so grids holding the same meetings
    // in any order compare equal.
    std::vector<std::vector<int>> games;
    for (int g = 0; g < grid.Games(); ++g) {
        std::vector<int> game(grid.Row(g), grid.Row(g) + grid.Slots());
        std::sort(game.begin(), game.end());
        games.push_back(game);
    }
    if (sortOrder) std::sort(games.begin(), games.end());
    return games;
}

// Runs Go for a number of trials and records, per trial, the cells its moves changed: the
// trial grid against the grid it was copied from.
struct MoveLog {
    std::set<int> teams;  // team numbers that moved
    std::set<int> games;  // games that changed
};

// The trial is compared cell by cell with the grid it was copied from. Go must return no message,
// so a run that fails on its own shows up here.
MoveLog RunAndLog(Planner& p, int trials) {
    MoveLog log;
    common::Grid start = p.form.Grid;
    int count = 0;
    p.host.onPump = [&] {
        const common::Grid trial = p.form.LastScoredTrial();
        for (int g = 0; g < trial.Games(); ++g)
            for (int s = 0; s < trial.Slots(); ++s)
                if (trial(g, s) != start(g, s)) {
                    // The team recorded is the one the cell held before the move. In a swap, the
                    // partner is recorded at its own cell, so both teams appear.
                    log.teams.insert(start(g, s));
                    log.games.insert(g);
                }
        // The base is refreshed after every pump because a kept trial becomes the grid the next
        // trial is copied from. Comparing with the first grid would pile the moves of several
        // trials together.
        start = p.form.Grid;
        if (++count == trials) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    return log;
}

// Two separate planners with the default seed must write the same memo over 300 trials. The size
// check asks for more lines than the setup report alone, so at least one trial was reported.
TEST(Go, TheSameSeedRepeatsTheSameRun) {
    Lines memos[2];
    for (Lines& memo : memos) {
        Planner p;
        p.Click(p.form.SetupButton);
        p.StopAfter(300);
        p.Click(p.form.GoButton);
        memo = p.form.GridMemo.Lines();
    }
    EXPECT_GT(memos[0].size(), 2u + 31 + 1) << "some trial improved the grid";
    EXPECT_EQ(memos[0], memos[1]);
}

TEST(Go, RandomizeReseeds) {
    Planner p;
    p.Click(p.form.RandomizeButton);
    EXPECT_LT(p.form.RandomGenerator().Seed(), 86400000u);
}

TEST(Go, TheFirstImprovingTrialIsReportedWithItsCounts) {
    Planner p;
    p.Size(7, 3);
    p.Click(p.form.SetupButton);
    // Every game holds one team three times: almost any burst of swaps improves on that.
    for (int g = 0; g < 7; ++g)
        for (int s = 0; s < 3; ++s) p.form.Grid(g, s) = g + 1;
    // The report is read from here on, so the lines written by Setup are skipped.
    const std::size_t from = p.form.GridMemo.Count();
    p.StopAfter(1);
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    const Lines lines = p.LinesFrom(from);
    ASSERT_EQ(lines.size(), 2u + 7 + 4 + 1);
    // The grid line prints each slot as two digits, and each game ends with "; " and two spaces.
    std::string gridLine;
    for (int g = 0; g < 7; ++g)
        gridLine += common::Sprintf("%02d %02d %02d;  ", p.form.Grid(g, 0), p.form.Grid(g, 1), p.form.Grid(g, 2));
    EXPECT_EQ(lines[0], gridLine);
    EXPECT_EQ(lines[9].rfind("Score: ", 0), 0u);
    EXPECT_EQ(lines[10], "Tries to match: 1 (shuffled 100)");
    EXPECT_EQ(lines[11], "Back-to-backs: " + p.form.BackToBackText);
    EXPECT_EQ(lines[12], "Timestamp: TIME");
    EXPECT_EQ(lines[13], "");
    // The report describes the grid now kept.
    Planner check;
    check.Size(7, 3);
    check.form.SizeArrays();
    check.form.Grid = p.form.Grid;
    const int32_t score = check.form.ScoreGrid(check.form.Grid);
    EXPECT_EQ(lines[9].substr(0, lines[9].find(' ', 7)), "Score: " + std::to_string(score));
}

// With every multiplier 0 and ScoreFrom beyond the three games, only the colour balance can add to
// the score. The search must reach zero and stop itself by setting StopFlag, without the Stop
// button.
TEST(Go, AScoreOfZeroStopsTheSearch) {
    Planner p;
    auto& f = p.form;
    p.Size(3, 3);
    for (common::SpinEdit* w : {&f.edtPlaySelf, &f.edtTimesPlayed, &f.edtDayLength, &f.edtNightLength,
                                &f.edtNoGamesOnADay, &f.edtOneGameOnADay, &f.edtTeamsOnSite, &f.edtDifficulty,
                                &f.edtDifficulty2, &f.edtPerfectColour, &f.edtBackToBack})
        w->SetText("0");
    f.ScoreFrom.SetText("4");  // nothing on site is scored
    p.Click(f.SetupButton);
    partial_test::SetGrid(f.Grid, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}});  // only colours left to balance
    f.RadioWhat.SetItemIndex(2);
    int trials = 0;
    p.host.onPump = [&] {
        if (++trials == 100000) f.StopButton.Click();  // a safety net, never needed
    };
    EXPECT_EQ(p.Click(f.GoButton), "");
    EXPECT_LT(trials, 100000);
    EXPECT_TRUE(f.StopFlag);
    const Lines& lines = f.GridMemo.Lines();
    // The Score line of the last report is fifth from the end, before the tries, back-to-backs,
    // timestamp and blank lines.
    EXPECT_EQ(lines[lines.size() - 5].rfind("Score: 0 (", 0), 0u);
    EXPECT_FALSE(f.GoButton.Enabled()) << "only Stop enables Go again";
    EXPECT_FALSE(p.host.Busy());
    // A Latin square: every team on every colour once.
    for (int s = 0; s < 3; ++s) {
        std::set<int> column;
        for (int g = 0; g < 3; ++g) column.insert(f.Grid(g, s));
        EXPECT_EQ(column.size(), 3u);
    }
}

// Every trial of a run keeps what the move kind must not change.
TEST(Go, WithinGameAndWholeGameMovesKeepWhoPlaysWhom) {
    // Move kind 0 moves whole games, so the meetings are compared as a set. Move kind 2 compares
    // the games in playing order, so each game keeps its teams and only their slots change.
    for (int what : {0, 2}) {
        Planner p;
        p.Click(p.form.SetupButton);
        const partial::TPlays plays = p.form.Plays;
        const auto meetings = SortedGames(p.form.Grid, what == 0);
        p.form.RadioWhat.SetItemIndex(what);
        int trials = 0, changed = 0;
        p.host.onPump = [&] {
            const common::Grid trial = p.form.LastScoredTrial();
            EXPECT_EQ(p.form.Plays, plays) << what;
            EXPECT_EQ(SortedGames(trial, what == 0), meetings) << what;
            // Every trial row must equal some kept row exactly, slot order included.
            if (what == 0) {  // games move whole, slot order included
                for (int g = 0; g < trial.Games(); ++g) {
                    bool found = false;
                    for (int h = 0; h < p.form.Grid.Games() && !found; ++h)
                        found = std::equal(trial.Row(g), trial.Row(g) + 3, p.form.Grid.Row(h));
                    EXPECT_TRUE(found) << g;
                }
            }
            if (trial != p.form.Grid) ++changed;  // a rejected trial
            if (++trials == 150) p.form.StopButton.Click();
        };
        EXPECT_EQ(p.Click(p.form.GoButton), "");
        EXPECT_GT(changed, 0);
    }
}

// mode and n set Shuffle and ShuffleSpin, and what sets RadioWhat. A firstGame below 0 leaves the
// range of changed games unchecked.
TEST(Go, RestrictedMovesTouchOnlyTheirSubset) {
    struct Case {
        int mode, n, what;
        std::set<int> teams;  // empty: any
        int firstGame, lastGame;
    } cases[] = {
        {2, 5, 1, {26, 27, 28, 29, 30, 31}, -1, -1},  // bottom 5: N + 1 teams
        {2, 5, 2, {26, 27, 28, 29, 30, 31}, -1, -1},
        {1, 5, 1, {0, 1, 2, 3, 4, 5}, -1, -1},        // top 5, and the empty slot
        {5, 11, 1, {}, 41, 52},                      // middle 11 of 93
        {5, 11, 0, {}, 41, 52},
        {3, 4, 1, {}, 0, 3},
        {4, 4, 2, {}, 89, 92},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Click(p.form.SetupButton);
        // One cell set to 0 gives the grid an empty slot, which the top-5 case expects to move
        // along with teams 1 to 5.
        p.form.Grid(40, 1) = 0;  // an empty slot
        p.form.Shuffle.SetItemIndex(c.mode);
        p.Type(p.form.ShuffleSpin, std::to_string(c.n));
        p.form.RadioWhat.SetItemIndex(c.what);
        const MoveLog log = RunAndLog(p, 400);
        const std::string name = p.form.Shuffle.Items()[std::size_t(c.mode)] + " / " + std::to_string(c.what);
        if (!c.teams.empty()) {
            EXPECT_EQ(log.teams, c.teams) << name;
        }
        ASSERT_FALSE(log.games.empty()) << name;
        if (c.firstGame < 0) continue;
        EXPECT_EQ(*log.games.begin(), c.firstGame) << name;
        EXPECT_EQ(*log.games.rbegin(), c.lastGame) << name;
    }
}

// Only game 0 is in the subset, yet the changed games start at 0 and spread over more than 20
// games. So a partner cell can lie in any game.
TEST(Go, FirstOneGameTakesItsPartnerFromAnyGame) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.form.Shuffle.SetItemIndex(3);
    p.Type(p.form.ShuffleSpin, "1");
    const MoveLog log = RunAndLog(p, 200);
    EXPECT_EQ(*log.games.begin(), 0);
    EXPECT_GT(log.games.size(), 20u);
}

// With 10 teams and Symmetric set, game 9 - i must mirror game i, with team t becoming 11 - t,
// after 300 trials of restricted moves.
TEST(Go, SymmetricRestrictedMovesKeepTheGridSymmetric) {
    Planner p;
    p.Size(10, 3);
    p.form.Symmetric.SetChecked(true);
    p.Click(p.form.SetupButton);
    p.form.Shuffle.SetItemIndex(5);
    p.Type(p.form.ShuffleSpin, "100");
    p.StopAfter(300);
    p.Click(p.form.GoButton);
    const auto& g = p.form.Grid;
    for (int i = 0; i < 10; ++i)
        for (int s = 0; s < 3; ++s) EXPECT_EQ(g(9 - i, s), 11 - g(i, s)) << i;
}

// Each case leaves no pair of cells to swap. Go must return the message before any trial: no pump,
// the same grid and memo, Go enabled and the host idle.
TEST(Go, WithoutAnEligiblePairGoEndsWithAMessage) {
    struct Case {
        int mode, n, what;
    } cases[] = {
        {1, 0, 1},   // top 0 teams, no empty slot
        {3, 0, 1},   // first 0 games
        {4, 0, 2},   // last 0 games
        {4, 1, 1},   // last 1 game, between games
        {5, 0, 0},   // middle 0 games, whole games
        {1, 1, 2},   // top 1 team: team 1 is never twice in a game
    };
    for (const Case& c : cases) {
        Planner p;
        p.Click(p.form.SetupButton);
        const common::Grid start = p.form.Grid;
        const std::size_t lines = p.form.GridMemo.Count();
        p.form.Shuffle.SetItemIndex(c.mode);
        p.Type(p.form.ShuffleSpin, std::to_string(c.n));
        p.form.RadioWhat.SetItemIndex(c.what);
        const std::string message = p.Click(p.form.GoButton);
        EXPECT_NE(message.find("nothing to shuffle"), std::string::npos) << message;
        EXPECT_EQ(p.form.Grid, start);
        EXPECT_EQ(p.form.GridMemo.Count(), lines);
        EXPECT_TRUE(p.form.GoButton.Enabled());
        EXPECT_FALSE(p.host.Busy());
        EXPECT_EQ(p.host.pumps, 0);
    }
}

TEST(Go, AFirstCellWithoutAPartnerIsDrawnAgain) {
    // Top 2 teams within games: only game 0 (1-2-6) holds both; games holding 1 or 2 alone
    // offer no partner, and must not hang the search.
    Planner p;
    p.Click(p.form.SetupButton);
    p.form.Shuffle.SetItemIndex(1);
    p.Type(p.form.ShuffleSpin, "2");
    p.form.RadioWhat.SetItemIndex(2);
    const MoveLog log = RunAndLog(p, 50);
    // Only game 0 changes and only teams 1 and 2 move. A drawn cell with no partner was drawn
    // again instead of producing a move or a hang.
    EXPECT_EQ(log.games, (std::set<int>{0}));
    EXPECT_EQ(log.teams, (std::set<int>{1, 2}));
}

// With 3 teams and one game each, the grid holds a single game, so moves between games fail with a
// range error. Go stays disabled and the host is idle afterwards.
TEST(Go, OneGameCannotSwapBetweenGames) {
    for (int what : {0, 1}) {
        Planner p;
        p.Size(3, 1);
        p.Click(p.form.SetupButton);
        p.form.RadioWhat.SetItemIndex(what);
        EXPECT_EQ(p.Click(p.form.GoButton), "Range check error");
        EXPECT_FALSE(p.form.GoButton.Enabled()) << "Stop enables Go again";
        EXPECT_FALSE(p.host.Busy());
    }
}

// Setup is pressed during the second pump, with 10 teams sized. The run continues on the new grid,
// and after Stop that grid is the one kept.
TEST(Go, ASetupBetweenTrialsReplacesTheGrid) {
    Planner p;
    p.Size(7, 3);
    p.Click(p.form.SetupButton);
    int trials = 0;
    p.host.onPump = [&] {
        ++trials;
        if (trials == 2) {
            p.Size(10, 3);
            p.form.SetupButton.Click();
        }
        if (trials == 4) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(p.form.Grid.Games(), 10);
    EXPECT_TRUE(p.form.GoButton.Enabled());
}

// The inner Go runs inside the outer run's pump. A single Stop at the fifth pump ends both, so the
// outer run adds no more trials. The busy cursor is set and cleared once in all.
TEST(Go, ASecondGoRunsInsideTheFirstAndOneStopEndsBoth) {
    Planner p;
    p.Size(7, 3);
    p.Click(p.form.SetupButton);
    int trials = 0;
    p.host.onPump = [&] {
        ++trials;
        if (trials == 2) {
            p.form.StopButton.Click();
            p.form.StopFlag = false;  // as if Go were pressed before the outer loop looked
            p.form.GoButton.Click();
        }
        if (trials == 5) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(trials, 5);
    EXPECT_FALSE(p.host.Busy());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
}

}  // namespace
