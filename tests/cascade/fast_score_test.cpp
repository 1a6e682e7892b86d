// The fast evaluator against the full rescore: for both moves, with and without the mirror, on
// even and odd grids, grids of as many games as a word has bits and one more, grids whose games
// hold a team twice and grids the score refuses, a search
// prints the same text and ends with the same message at the same trial with either, and the
// check mode, which runs both at every trial, finds no difference. Settings and grids changed
// between two trials are picked up.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cascade/fast_score.h"
#include "cascade/trial_moves.h"
#include "test_host.h"

namespace {

using cascade_test::Planner;
using common::ScoringMode;

struct Settings {
    const char* name;
    int teams;
    int gamesPerTeam;
    bool symmetric;
    std::function<void(Planner&)> afterSetup = {};  // e.g. targets far from any mean opponent
};

// What a run leaves that anyone could see.
struct Outcome {
    std::vector<std::string> memo;
    std::vector<std::string> messages;
    int pumps = 0;
    common::Grid grid;
    int32_t best = 0;

    bool operator==(const Outcome&) const = default;
};

// Go Team for `trials` trials, then Go Game for as many from the grid and best score it left.
Outcome Search(const Settings& s, ScoringMode mode, int trials,
            const std::function<void(Planner&, int)>& duringSearch = {}) {
    Planner p;
    p.form.SetScoringMode(mode);
    p.Size(s.teams, s.gamesPerTeam);
    p.form.Symmetric.SetChecked(s.symmetric);
    p.Click(p.form.SetupButton);
    if (s.afterSetup) s.afterSetup(p);
    int pumped = 0;
    p.host.onPump = [&] {
        ++pumped;
        if (duringSearch) duringSearch(p, pumped);
        if (pumped % trials == 0) p.form.StopButton.Click();
    };
    p.Click(p.form.GoTeamButton);
    p.Click(p.form.GoGameButton);
    return {p.form.GridMemo.Lines(), p.host.messages, p.host.pumps, p.form.Grid, p.form.BestScore};
}

const Settings kSettings[] = {
    {"defaults: 40 games", 20, 6, true},
    {"defaults without the mirror", 20, 6, false},
    {"47 games: the middle game mirrors onto itself", 20, 7, true},
    {"47 games without the mirror", 20, 7, false},
    {"7 games for 5 teams", 5, 4, true},
    {"3 games for 4 teams, one holding a team twice", 4, 2, true},
    {"35 games for 35 teams", 35, 3, false},
    {"242 games for 121 teams", 121, 6, false},
    // Three teams meet in every game: some trial makes a pair meet more than seven times.
    {"3 teams in 7 games", 3, 7, false},
    // Two teams: every game holds one twice, and they meet too often from the first trial.
    {"2 teams", 2, 9, true},
    // A penalty of many millions: the cheap bounds cannot tell, every trial is worked out.
    {"targets far above every mean opponent", 20, 6, true,
     [](Planner& p) {
         for (int t = 0; t < 20; ++t) p.form.TargetDifficulties[t] = 60 + t;
     }},
    // A penalty past 32 bits: the first trial fails.
    {"targets too far to score", 20, 6, false,
     [](Planner& p) { p.form.TargetDifficulties[7] = 1e6; }},
    // Each team's games as the bits of a word: the last game in the highest bit, and one game
    // too many for a word.
    {"64 games", 32, 6, true},
    {"65 games", 39, 5, true},
};

TEST(FastScore, SameTextAndErrorsAsTheFullRescore) {
    for (const Settings& s : kSettings) {
        SCOPED_TRACE(s.name);
        const int trials = s.teams > 100 ? 3000 : 8000;
        const Outcome full = Search(s, ScoringMode::kFull, trials);
        EXPECT_EQ(Search(s, ScoringMode::kFast, trials), full);
        const Outcome checked = Search(s, ScoringMode::kCheck, trials);
        for (const std::string& message : checked.messages) EXPECT_EQ(message.find("Scoring check"), std::string::npos) << message;
        EXPECT_EQ(checked, full);
    }
}

TEST(FastScore, ErrorsComeAtTheSameTrialWithTheSameMessage) {
    const std::pair<int, const char*> cases[] = {
        {8, "Teams 1 and 3 meet 8 times; a pair may meet at most 7 times to be scored."},
        {9, "Teams 1 and 2 meet 12 times; a pair may meet at most 7 times to be scored."},
        {11, "The difficulty penalty of this grid is too large to score"},
    };
    for (const auto& [index, message] : cases) {
        const Settings& s = kSettings[index];
        SCOPED_TRACE(s.name);
        const Outcome fast = Search(s, ScoringMode::kFast, 8000);
        ASSERT_FALSE(fast.messages.empty());
        EXPECT_EQ(fast.messages[0].rfind(message, 0), 0u) << fast.messages[0];
    }
}

// The evaluator alone against the full rule, trial by trial, with cutoffs above, at and below
// each trial's score: a score at or below the cutoff is exact, one above it only says so, a
// rejected trial leaves the grid and every count as they were.
TEST(FastScore, EveryTrialAgainstTheFullRule) {
    for (const Settings& s : kSettings) {
        if (s.teams < 4 || s.afterSetup) continue;  // the grids the full rule refuses are above
        SCOPED_TRACE(s.name);
        Planner p;
        p.Size(s.teams, s.gamesPerTeam);
        p.Click(p.form.SetupButton);
        cascade::TFastScore fast(p.form.Settings());
        cascade::TGames grid = p.form.Grid, trial;
        fast.Reset(grid, trial);
        ASSERT_TRUE(fast.Usable());
        std::mt19937 draw(7);
        common::Random random;
        for (int t = 0; t < 4000; ++t) {
            const int32_t moves = 1 + static_cast<int32_t>(draw() % (t % 50 == 0 ? 12 : 3));
            cascade::ApplyTrialMoves(trial, random, {t % 3 == 0, s.symmetric}, moves,
                                     [&](int64_t game) { fast.Touch(trial, game); });
            const int32_t full = p.form.ScoreGrid(trial);
            const int32_t cutoff = full + static_cast<int32_t>(draw() % 41) - 20;
            const int32_t score = fast.Score(trial, cutoff);
            if (full <= cutoff) {
                ASSERT_EQ(score, full) << "trial " << t;
            } else {
                ASSERT_GT(score, cutoff) << "trial " << t;
            }
            ASSERT_EQ(fast.Difference(trial), "") << "trial " << t;
            if (full <= cutoff && draw() % 2) {
                fast.Accept(trial, grid);
            } else {
                fast.Reject(trial);
            }
            ASSERT_EQ(trial, grid) << "trial " << t;
        }
        EXPECT_EQ(fast.Difference(grid), "");
    }
}

// Long bursts move a team through more games than the evaluator follows one by one; it then
// counts the time on site afresh, and a burst kept is counted afresh too.
TEST(FastScore, LongBurstsKeptAndDropped) {
    for (const bool symmetric : {true, false}) {
        SCOPED_TRACE(symmetric ? "mirrored" : "not mirrored");
        Planner p;
        p.Size(6, 5);
        p.form.Symmetric.SetChecked(symmetric);
        p.Click(p.form.SetupButton);
        cascade::TFastScore fast(p.form.Settings());
        cascade::TGames grid = p.form.Grid, trial;
        fast.Reset(grid, trial);
        common::Random random;
        for (int t = 0; t < 600; ++t) {
            cascade::ApplyTrialMoves(trial, random, {t % 4 == 0, symmetric}, 30,
                                     [&](int64_t game) { fast.Touch(trial, game); });
            const int32_t full = p.form.ScoreGrid(trial);
            // Every other burst is kept, whatever it scores.
            const int32_t cutoff = t % 2 ? full : full - 1;
            const int32_t score = fast.Score(trial, cutoff);
            if (t % 2) {
                ASSERT_EQ(score, full) << "trial " << t;
                fast.Accept(trial, grid);
            } else {
                ASSERT_GT(score, cutoff) << "trial " << t;
                fast.Reject(trial);
            }
            ASSERT_EQ(trial, grid) << "trial " << t;
            ASSERT_EQ(fast.Difference(grid), "") << "trial " << t;
        }
    }
}

// Between two trials the message pump may run any handler. Each of these changes what the next
// trial is scored by or with; the fast run must print what the full run prints.
TEST(FastScore, ChangesBetweenTrialsArePickedUp) {
    struct Change {
        const char* name;
        std::function<void(Planner&, int)> at;
    };
    const Change changes[] = {
        {"a colour's fair share", [](Planner& p, int n) {
             if (n == 300) p.Type(p.form.GamesPerTeam, "3");
             if (n == 700) p.Type(p.form.GamesPerTeam, "9");
         }},
        {"Setup of another size", [](Planner& p, int n) {
             if (n == 400) {
                 p.Type(p.form.Teams, "17");
                 p.Click(p.form.SetupButton);
             }
         }},
        {"Setup again: the starting grid back, the settings as they were", [](Planner& p, int n) {
             if (n == 400) p.Click(p.form.SetupButton);
         }},
        {"Setup of the same size with new targets", [](Planner& p, int n) {
             if (n == 400) {
                 p.form.DifficultyType.SetItemIndex(cascade::kManual);
                 p.form.DifficultiesMemo.SetLines({"1", "2", "9", "10"});
                 p.Click(p.form.SetupButton);
             }
         }},
        {"the teams changed", [](Planner& p, int n) {
             if (n == 300) p.Type(p.form.Teams, "21");
         }},
        {"the mirror switched", [](Planner& p, int n) {
             if (n == 250) p.form.Symmetric.SetChecked(!p.form.Symmetric.Checked());
         }},
        {"a Go inside the run", [](Planner& p, int n) {
             if (n == 500) p.Click(p.form.GoGameButton);
         }},
    };
    const Settings s{"defaults", 20, 6, true};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        const Outcome full = Search(s, ScoringMode::kFull, 1000, c.at);
        EXPECT_EQ(Search(s, ScoringMode::kFast, 1000, c.at), full);
        EXPECT_EQ(Search(s, ScoringMode::kCheck, 1000, c.at), full);
    }
}

}  // namespace
