// The search's fast evaluator against the full rescore: over both move kinds, with and without
// breaks, at small and odd sizes, a search makes the same trials and prints the same text with
// either, ends with the same message at the same trial, and the check mode, which runs both at
// every trial, finds no difference. Trials of any change to the games, beyond what the moves
// make, score alike too.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/scoring_choice.h"
#include "full/fast_score.h"
#include "test_host.h"

namespace {

using common::ScoringMode;
using full_test::Planner;

struct Settings {
    const char* name;
    int teams;
    int gamesPerTeam;
    const char* breaks;
    bool goTeam;
    int trials = 3000;
};

// What a run leaves that anyone could see.
struct Outcome {
    std::vector<std::string> memo;
    std::vector<std::string> messages;
    int pumps = 0;
    common::Grid grid;

    bool operator==(const Outcome&) const = default;
};

Outcome RunSearch(const Settings& s, ScoringMode mode, const std::function<void(Planner&, int)>& duringSearch = {}) {
    Planner p;
    p.form.SetScoringMode(mode);
    p.Size(s.teams, s.gamesPerTeam);
    p.form.BreakAfter.SetText(s.breaks);
    p.Click(p.form.SetupButton);
    int trials = 0;
    p.host.onPump = [&] {
        ++trials;
        if (duringSearch) duringSearch(p, trials);
        if (trials == s.trials) p.form.StopButton.Click();
    };
    p.Click(s.goTeam ? p.form.GoTeamButton : p.form.GoGameButton);
    return {p.form.GridMemo.Lines(), p.host.messages, p.host.pumps, p.form.Grid};
}

const Settings kSettings[] = {
    {"defaults, Go team", 24, 10, "", true},
    {"defaults, Go game", 24, 10, "", false},
    {"breaks, Go team", 24, 10, "20,40,60", true},
    {"breaks, Go game", 24, 10, "20,40,60", false},
    {"7 teams of 5 games, breaks 3,9", 7, 5, "3,9", true},
    // Breaks out of order: segments that overlap see each other's waits.
    {"13 teams of 7 games, breaks 10,5,25", 13, 7, "10,5,25", true},
    {"10 teams of 4 games, breaks at both ends", 10, 4, "0,1,2,12", true},
    // Every game holds a team twice.
    {"2 teams of 40 games", 2, 40, "", true},
    {"4 teams of 2 games", 4, 2, "", false},
    {"65 teams of 3 games, a break past the last", 65, 3, "0,30,65", true},
    {"31 teams of 9 games, Go game", 31, 9, "", false},
    // Most trials are turned down from their time on site alone, before the meetings count.
    {"120 teams of 9 games, Go team", 120, 9, "", true, 2000},
    {"60 teams of 6 games, breaks 30,60, Go team", 60, 6, "30,60", true, 2000},
};

TEST(FastScoring, EveryModePrintsWhatTheFullRescorePrints) {
    for (const Settings& s : kSettings) {
        const Outcome full = RunSearch(s, ScoringMode::kFull);
        EXPECT_EQ(RunSearch(s, ScoringMode::kFast), full) << s.name;
        EXPECT_EQ(RunSearch(s, ScoringMode::kCheck), full) << s.name;
    }
}

TEST(FastScoring, TheCheckFindsNoDifferenceInLongSearches) {
    for (Settings s : kSettings) {
        s.trials = 30000;
        const Outcome checked = RunSearch(s, ScoringMode::kCheck);
        EXPECT_TRUE(checked.messages.empty()) << s.name << ": " << checked.messages.front();
    }
}

TEST(FastScoring, ChangesBetweenTrialsBringTheEvaluatorBackInStep) {
    const Settings s{"changes during the search", 24, 10, "", true, 2400};
    const auto changes = [](Planner& p, int trial) {
        switch (trial) {
            case 200: p.Type(p.form.GamesPerTeam, "12"); break;        // the expected meetings
            case 400: p.form.BreakAfter.SetText("30,50"); break;        // breaks from the last Setup: none
            case 600: p.form.BreakAfter.SetText(""); break;
            case 800: p.form.BreakAfter.SetText("30,50"); p.form.SetupButton.Click(); break;  // a new grid
            case 1000: p.form.BreakAfter.SetText(""); break;
            case 1200: p.Size(27, 8); p.form.SetupButton.Click(); break;  // more teams, fewer games
            case 1600: p.form.GoGameButton.Click(); break;               // a search from the pump
            default: break;
        }
    };
    const Outcome full = RunSearch(s, ScoringMode::kFull, changes);
    EXPECT_TRUE(full.messages.empty()) << full.messages.front();
    EXPECT_EQ(RunSearch(s, ScoringMode::kFast, changes), full);
    const Outcome checked = RunSearch(s, ScoringMode::kCheck, changes);
    EXPECT_TRUE(checked.messages.empty()) << checked.messages.front();
}

// A trial the full rescore refuses ends the search there, with the same message, whichever
// evaluator scored it.
TEST(FastScoring, ErrorsComeAtTheSameTrialWithTheSameMessage) {
    const Settings s{"errors", 24, 10, "", true, 3000};
    const std::function<void(Planner&, int)> cases[] = {
        [](Planner& p, int trial) { if (trial == 150) p.Type(p.form.Teams, "25"); },
        [](Planner& p, int trial) { if (trial == 150) p.Type(p.form.Teams, "23"); },
        // A break list split at Setup, read once breaks are typed again.
        [](Planner& p, int trial) {
            if (trial == 1) p.form.BreakAfter.SetText("");
            if (trial == 150) p.form.BreakAfter.SetText("x");
        },
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        Settings withList = s;
        if (c == 2) withList.breaks = "20,abc";
        const Outcome full = RunSearch(withList, ScoringMode::kFull, cases[c]);
        ASSERT_EQ(full.messages.size(), 1u) << c;
        EXPECT_EQ(RunSearch(withList, ScoringMode::kFast, cases[c]), full) << c;
    }
}

// Trials of arbitrary changes to the games (any team in any touched slot, few games or many),
// each scored by the evaluator and the full rescore through the check, and kept when no worse.
// Returns the check's first message, or the number of trials the full rescore refused.
std::string RandomTrials(Planner& p, int trials, unsigned seed, int& refused) {
    full::TMainForm& f = p.form;
    common::CheckedEvaluator eval(full::FastScore(f.ScoringSettings()),
                                  [&f](const common::Grid& g) { return f.ScoreGrid(g); }, f.Progress().trials);
    std::mt19937 random(seed);
    const int games = f.Grid.Games(), teams = f.Teams.Value();
    common::Grid grid = f.Grid, trial;
    eval.Reset(grid, trial);
    int32_t best = INT32_MAX;
    refused = 0;
    for (int i = 0; i < trials; ++i) {
        const int touches = random() % 8 == 0 ? 1 + int(random() % (2 * games)) : 1 + int(random() % 4);
        for (int k = 0; k < touches; ++k) {
            const int g = int(random() % games), slot = int(random() % 3);
            eval.Touch(trial, g);
            trial(g, slot) = 1 + int(random() % teams);
        }
        try {
            const int32_t score = eval.Score(trial, best);
            if (score <= best) {
                eval.Accept(trial, grid);
                best = score;
            } else {
                eval.Reject(trial, grid);
            }
        } catch (const common::RuntimeError& e) {
            if (std::string(e.what()).find("Scoring check failed") != std::string::npos) return e.what();
            ++refused;
            eval.Reject(trial, grid);
        }
        if (!(trial == grid)) return "the trial grid is not the grid after trial " + std::to_string(i);
    }
    return "";
}

TEST(FastScoring, ArbitraryChangesScoreAlike) {
    struct Case {
        const char* name;
        int teams, gamesPerTeam;
        const char* breaks;
        bool refusals;  // whether some trials must be refused
    };
    const Case cases[] = {
        {"defaults", 24, 10, "", false},
        {"breaks", 24, 10, "20,40,60", false},
        {"odd breaks", 11, 7, "5,6,19", false},
        {"3 teams", 3, 4, "", false},
        // Two teams meet about 85 times fewer than expected: a pair's cost lies at the edge of
        // 32 bits, so some trials are refused with a range error.
        {"a pair cost past 32 bits", 2, 85, "", true},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.gamesPerTeam);
        p.form.BreakAfter.SetText(c.breaks);
        ASSERT_EQ(p.Click(p.form.SetupButton), "") << c.name;
        int refused = 0;
        EXPECT_EQ(RandomTrials(p, 6000, 7, refused), "") << c.name;
        EXPECT_EQ(refused > 0, c.refusals) << c.name << ": " << refused << " refused";
    }
}

// A time on site past 32 bits: every trial is refused alike.
TEST(FastScoring, ATimeOnSiteBeyond32BitsIsRefusedAlike) {
    Planner p;
    p.Size(30, 1000);
    p.form.BreakAfter.SetText("");
    ASSERT_EQ(p.Click(p.form.SetupButton), "");
    int refused = 0;
    EXPECT_EQ(RandomTrials(p, 40, 3, refused), "");
    EXPECT_GT(refused, 0);
}

}  // namespace
