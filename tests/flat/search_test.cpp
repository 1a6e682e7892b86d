#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/random.h"
#include "test_host.h"

namespace {

using flat_test::Games;
using flat_test::MakeGrid;
using flat_test::Planner;
using Lines = std::vector<std::string>;

TEST(Go, StartingGrids) {
    struct Case {
        int teams, perTeam, perGame;
        Lines lines;
    };
    const Case cases[] = {
        {44, 2, 8,
         {"01 02 03 04 05 06 07 08 ", "09 10 11 12 13 14 15 16 ", "17 18 19 20 21 22 23 24 ",
          "25 26 27 28 29 30 31 32 ", "33 34 35 36 37 38 39 40 ", "41 42 43 44 01 02 03 04 ",
          "05 06 07 08 09 10 11 12 ", "13 14 15 16 17 18 19 20 ", "21 22 23 24 25 26 27 28 ",
          "29 30 31 32 33 34 35 36 ", "37 38 39 40 41 42 43 44 ", ""}},
        {10, 3, 4,
         {"01 02 03 04 ", "05 06 07 08 ", "09 10 01 02 ", "03 04 05 06 ", "07 08 09 10 ", "01 02 03 04 ",
          "05 06 07 08 ", "09 10 11 11 ", ""}},
        {3, 3, 4, {"01 02 03 01 ", "02 03 01 02 ", "03 04 04 04 ", ""}},  // fewer teams than places
        {2, 3, 1, {"01 ", "02 ", "01 ", "02 ", "01 ", "02 ", ""}},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam, c.perGame);
        p.StopAfter(1);
        EXPECT_EQ(p.Click(p.form.GoButton), "");
        const Lines& lines = p.form.GridMemo.Lines();
        ASSERT_GE(lines.size(), c.lines.size());
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.lines.size())), c.lines)
            << c.teams << "/" << c.perTeam << "/" << c.perGame;
    }
}

// Every trial is the grid with one exchange, drawn exactly as the rule says: a game a, a game
// c (again while games per round is 2 or more and c = a), both from 1 to G - 1, then a place
// d and a place e. The grid takes the trial when it scores no worse; a strictly better one is
// reported. Game 0 never changes.
TEST(Go, TrialsFollowTheDrawsAndKeepTheFirstGame) {
    struct Case {
        int teams, perTeam, perGame;
        uint32_t seed;
    };
    for (const auto mode : {common::ScoringMode::kFast, common::ScoringMode::kFull, common::ScoringMode::kCheck})
    for (const Case& c : {Case{44, 2, 8, 0}, Case{10, 3, 4, 7}, Case{3, 3, 4, 1}}) {
        Planner p;
        p.form.SetScoringMode(mode);
        p.Size(c.teams, c.perTeam, c.perGame);
        p.form.RandomGenerator().SetSeed(c.seed);
        common::Random draws;
        draws.SetSeed(c.seed);
        const bool twoGames = c.teams / c.perGame >= 2;

        flat::TGrid grid;  // the grid the next trial starts from
        int32_t best = 2147483647;
        std::vector<int> firstGame;
        std::size_t memoLines = 0;
        int trials = 0, improvements = 0, sameGame = 0;
        bool started = false;
        p.host.onPump = [&] {
            const flat::TMainForm& f = p.form;
            if (!started) {
                // The starting grid stands in the memo: its lines and an empty one.
                grid = MakeGrid(Games(f.TrialGrid));
                const int games = grid.Games();
                const int a = draws.Below(games - 1) + 1;
                int cc = draws.Below(games - 1) + 1;
                while (twoGames && cc == a) cc = draws.Below(games - 1) + 1;
                const int d = draws.Below(c.perGame), e = draws.Below(c.perGame);
                // Undo the trial's exchange to find the starting grid.
                grid.SwapCells(a, cc, d, e);
                firstGame.assign(grid.Row(0), grid.Row(0) + grid.Slots());
                memoLines = static_cast<std::size_t>(grid.Games()) + 1;
                started = true;
                // Replay the first trial below from the starting grid.
                draws.SetSeed(c.seed);
            }
            flat::TGrid trial = grid;
            const int games = grid.Games();
            const int a = draws.Below(games - 1) + 1;
            int cc = draws.Below(games - 1) + 1;
            while (twoGames && cc == a) cc = draws.Below(games - 1) + 1;
            const int d = draws.Below(c.perGame), e = draws.Below(c.perGame);
            trial.SwapCells(a, cc, d, e);
            sameGame += a == cc;

            flat::TMainForm check(p.host);
            check.Teams.SetText(std::to_string(c.teams));
            check.GamesPerTeam.SetText(std::to_string(c.perTeam));
            check.TeamsPerGame.SetText(std::to_string(c.perGame));
            const int32_t score = check.ScoreGrid(trial);
            if (score <= best) grid = trial;
            // The full rescore leaves the trial in the trial grid; the fast evaluator puts a
            // rejected one back.
            ASSERT_EQ(Games(f.TrialGrid), Games(mode == common::ScoringMode::kFull ? trial : grid))
                << "trial " << trials;
            if (score < best) {
                best = score;
                ++improvements;
                memoLines += static_cast<std::size_t>(games) + 4;
                const Lines& lines = f.GridMemo.Lines();
                ASSERT_EQ(lines.size(), memoLines);
                EXPECT_EQ(lines[lines.size() - 4], "Score: " + std::to_string(score));
                EXPECT_EQ(lines[lines.size() - 3], "Back-to-backs: " + check.BackToBackText);
                EXPECT_EQ(lines[lines.size() - 2], "Timestamp: TIME");
                EXPECT_EQ(lines[lines.size() - 1], "");
            }
            EXPECT_EQ(f.GridMemo.Count(), memoLines);
            EXPECT_EQ(Games(f.Grid), Games(grid));
            EXPECT_EQ(std::vector<int>(f.Grid.Row(0), f.Grid.Row(0) + f.Grid.Slots()), firstGame);
            EXPECT_EQ(f.Progress().bestScore, best);
            if (++trials == 400) p.form.StopButton.Click();
        };
        EXPECT_EQ(p.Click(p.form.GoButton), "");
        EXPECT_EQ(trials, 400);
        EXPECT_GT(improvements, 1);
        // Games per round of 2 or more never draw the same game twice; fewer may.
        if (twoGames) EXPECT_EQ(sameGame, 0);
        else EXPECT_GT(sameGame, 0);
    }
}

TEST(Go, ButtonsAndCursorDuringAndAfterARun) {
    Planner p;
    bool showDuring = true, goDuring = false, busyDuring = false;
    p.host.onPump = [&] {
        showDuring = p.form.ShowButton.Enabled();
        goDuring = p.form.GoButton.Enabled();
        busyDuring = p.host.Busy();
        // Show plays cannot be pressed while the run goes on.
        p.form.ShowButton.Click();
        p.form.StopButton.Click();
    };
    const std::size_t lines = 11 + 1 + 11 + 4;
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_FALSE(showDuring);
    EXPECT_TRUE(goDuring);
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(p.form.GridMemo.Count(), lines);
    EXPECT_TRUE(p.form.ShowButton.Enabled());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(p.form.Progress().running);
    EXPECT_EQ(p.form.Progress().trials, 1);
}

// One team per game and no back-to-backs: the first trial scores 0, which ends the run with
// the cursor and Show plays back at once.
TEST(Go, AScoreOfZeroEndsTheRun) {
    Planner p;
    p.Size(5, 1, 1);
    int trials = 0;
    p.host.onPump = [&] {
        if (++trials == 1000) p.form.StopButton.Click();  // a safety net, never needed
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(trials, 1);
    EXPECT_TRUE(p.form.StopFlag);
    const Lines& lines = p.form.GridMemo.Lines();
    EXPECT_EQ(lines[lines.size() - 4], "Score: 0");
    EXPECT_EQ(lines[lines.size() - 3], "Back-to-backs: ");
    EXPECT_TRUE(p.form.ShowButton.Enabled());
    EXPECT_FALSE(p.host.Busy());
}

// A second Go starts a new run inside the first, from a new starting grid; Stop ends both,
// and only then do the cursor and Show plays come back.
TEST(Go, ASecondGoNestsANewRun) {
    Planner p;
    int outerTrials = 0, innerTrials = 0;
    bool nested = false, showInside = true, busyAfterInner = false, showAfterInner = true;
    p.host.onPump = [&] {
        if (nested) {
            showInside = p.form.ShowButton.Enabled();
            if (++innerTrials == 20) p.form.StopButton.Click();
            return;
        }
        if (++outerTrials == 10) {
            nested = true;
            p.Type(p.form.Teams, "10");
            p.Type(p.form.GamesPerTeam, "3");
            p.Type(p.form.TeamsPerGame, "4");
            EXPECT_EQ(p.Click(p.form.GoButton), "");
            nested = false;
            busyAfterInner = p.host.Busy();
            showAfterInner = p.form.ShowButton.Enabled();
        }
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(outerTrials, 10) << "Stop ends the outer run too";
    EXPECT_EQ(innerTrials, 20);
    EXPECT_FALSE(showInside);
    EXPECT_TRUE(busyAfterInner);
    EXPECT_FALSE(showAfterInner);
    EXPECT_TRUE(p.form.ShowButton.Enabled());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
    EXPECT_EQ(p.form.Grid.Games(), 8);
    int byes = 0;
    for (const auto& game : Games(p.form.Grid))
        for (int number : game) byes += number == 11;
    EXPECT_EQ(byes, 2);
    // The inner run's starting grid follows the outer run's reports.
    const Lines& lines = p.form.GridMemo.Lines();
    bool found = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "09 10 11 11 " && lines[i + 1].empty()) found = true;
    EXPECT_TRUE(found);
    // The status ends with the score of the grid kept (the inner run's newest report, which
    // Show plays starts from), and the trials of both runs.
    const common::SearchProgress& progress = p.form.Progress();
    EXPECT_FALSE(progress.running);
    EXPECT_EQ(progress.trials, 10 + 20);
    EXPECT_EQ(lines[lines.size() - 4], "Score: " + std::to_string(progress.bestScore));
    EXPECT_EQ(progress.bestScore, p.form.ScoreGrid(p.form.Grid));
}

// Teams lowered or Teams per game raised during a run: a clear message ends the run. The
// cursor comes back; Show plays stays off until a later run ends normally.
TEST(Go, SizesThatNoLongerFitEndTheRun) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Teams", "40", "but Teams is now 40, which allows numbers up to 41 (the bye)"},
        {"TeamsPerGame", "9", "Range check error: the grid's games have 8 places, but Teams per game is now 9"},
        // Typed and not yet left, so not brought into range: the slot draws go below 0.
        {"TeamsPerGame", "-1", "Range check error: the grid's games have 8 places, but Teams per game is now -1"},
    };
    for (const Case& c : cases) {
        Planner p;
        int trials = 0;
        p.host.onPump = [&] {
            auto& field = dynamic_cast<common::SpinEdit&>(*p.form.FindControl(c.field));
            if (++trials == 5 && c.value[0] == '-') field.SetText(c.value);
            else if (trials == 5) p.Type(field, c.value);
            if (trials == 100) p.form.StopButton.Click();  // a safety net, never needed
        };
        const std::string message = p.Click(p.form.GoButton);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(trials, 5);
        EXPECT_FALSE(p.host.Busy());
        EXPECT_FALSE(p.form.Progress().running);
        EXPECT_FALSE(p.form.ShowButton.Enabled());
        EXPECT_TRUE(p.form.GoButton.Enabled());

        // Clicking Go leaves the field, which brings a typed value into range.
        dynamic_cast<common::SpinEdit&>(*p.form.FindControl(c.field)).Leave();
        p.StopAfter(3);
        EXPECT_EQ(p.Click(p.form.GoButton), "");
        EXPECT_TRUE(p.form.ShowButton.Enabled());
    }
}

// Three games of a million places each: counted pair by pair, the first trial alone would take
// days; counted number by number, its meetings are known at once and pass 32 bits.
TEST(Go, GamesOfAMillionPlacesAreScoredAtOnce) {
    Planner p;
    p.Size(44, 68181, 1000000);
    p.StopAfter(3);
    EXPECT_EQ(p.Click(p.form.GoButton), "Integer overflow");
    EXPECT_EQ(p.form.Grid.Games(), 3);
    EXPECT_EQ(p.host.pumps, 0);
}

// A trial rescores the whole grid: one that would take seconds (games of thousands of teams,
// or tens of thousands of games of 64) would hold Stop and a time budget as long, and a
// table of every pair that met would take gigabytes. Refused before anything changes.
TEST(Go, TrialsTooCostlyToScoreAreRefused) {
    struct Case {
        const char *teams, *perTeam, *perGame, *games;
    };
    for (const Case& c : {Case{"20000", "10", "20000", "10"}, Case{"5000", "10", "5000", "10"},
                          Case{"3000", "1100", "64", "51563"}}) {
        Planner p;
        p.StopAfter(2);
        p.Click(p.form.GoButton);
        const Lines before = p.form.GridMemo.Lines();
        const auto grid = Games(p.form.Grid);
        p.Type(p.form.Teams, c.teams);
        p.Type(p.form.GamesPerTeam, c.perTeam);
        p.Type(p.form.TeamsPerGame, c.perGame);
        p.StopAfter(1);
        EXPECT_EQ(p.Click(p.form.GoButton), std::string("Every trial of Go scores every pair of teams in each of the ") +
                                                c.games + " games, and games of " + c.perGame +
                                                " places are too many to score in reasonable time. Press Go with "
                                                "fewer Teams per game or fewer Games per team.")
            << c.teams << "/" << c.perTeam << "/" << c.perGame;
        EXPECT_EQ(p.form.GridMemo.Lines(), before);
        EXPECT_EQ(Games(p.form.Grid), grid);
        EXPECT_TRUE(p.form.ShowButton.Enabled());
        EXPECT_FALSE(p.host.Busy());
    }
}

TEST(Go, RaisingTeamsDuringARunGoesOn) {
    Planner p;
    int trials = 0;
    p.host.onPump = [&] {
        if (++trials == 5) p.Type(p.form.Teams, "50");
        if (trials == 50) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(trials, 50);
    EXPECT_TRUE(p.host.messages.empty());
}

// Grids in which no game, or no second game, can be drawn: the starting grid is shown, then a
// message instead of a search that would fail or never end. Show plays works on the grid.
TEST(Go, GridsWithNothingToShuffle) {
    struct Case {
        int teams, perTeam, perGame;
        const char* message;
        int games;
    };
    const char* single = "This grid has a single game, which the search keeps as it is: there is nothing to shuffle.";
    const char* pair =
        "The search keeps the first game as it is and swaps teams between two other games, but this grid has only "
        "one other game: there is nothing to shuffle.";
    const Case cases[] = {
        {3, 1, 8, single, 1}, {1, 1, 1, single, 1}, {16, 1, 8, pair, 2}, {4, 1, 2, pair, 2},
        {5, 1, 4, nullptr, 2},  // one game per round: the other game's places exchange
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam, c.perGame);
        int trials = 0;
        p.host.onPump = [&] {
            if (++trials == 20) p.form.StopButton.Click();
        };
        EXPECT_EQ(p.Click(p.form.GoButton), c.message ? c.message : "");
        EXPECT_EQ(p.form.Grid.Games(), c.games);
        EXPECT_EQ(trials, c.message ? 0 : 20);
        EXPECT_GE(p.form.GridMemo.Count(), static_cast<std::size_t>(c.games) + 1);
        EXPECT_TRUE(p.form.ShowButton.Enabled());
        EXPECT_FALSE(p.host.Busy());
        EXPECT_EQ(p.Click(p.form.ShowButton), "");
    }
}

// Raising Teams so that games per round reaches 2 in a grid of two games would make the draw
// of the second game endless: the run ends with the message instead.
TEST(Go, AMoveThatCouldNeverDrawItsSecondGameEndsTheRun) {
    Planner p;
    p.Size(5, 1, 4);
    int trials = 0;
    p.host.onPump = [&] {
        if (++trials == 3) p.Type(p.form.Teams, "8");
        if (trials == 100) p.form.StopButton.Click();  // a safety net, never needed
    };
    EXPECT_NE(p.Click(p.form.GoButton).find("only one other game"), std::string::npos);
    EXPECT_EQ(trials, 3);
    EXPECT_TRUE(p.form.ShowButton.Enabled());
}

TEST(Go, SizesTheMachineCannotHold) {
    struct Case {
        const char *teams, *perTeam, *perGame;
    };
    for (const Case& c : {Case{"2147483647", "2", "8"}, Case{"100000", "2147483647", "1"},
                          Case{"1", "2147483647", "2147483647"}}) {
        Planner p;
        p.StopAfter(2);
        p.Click(p.form.GoButton);
        const Lines before = p.form.GridMemo.Lines();
        const auto grid = Games(p.form.Grid);
        p.Type(p.form.Teams, c.teams);
        p.Type(p.form.GamesPerTeam, c.perTeam);
        p.Type(p.form.TeamsPerGame, c.perGame);
        EXPECT_EQ(p.Click(p.form.GoButton), "Out of memory") << c.teams << "/" << c.perTeam << "/" << c.perGame;
        EXPECT_EQ(p.form.GridMemo.Lines(), before);
        EXPECT_EQ(Games(p.form.Grid), grid);
        EXPECT_TRUE(p.form.ShowButton.Enabled());
        EXPECT_FALSE(p.host.Busy());
    }
}

}  // namespace
