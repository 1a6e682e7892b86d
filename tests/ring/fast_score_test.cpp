// The search's fast evaluator against the full rescore: over both move kinds, sizes small and
// odd, every setting the score reads, players held twice in a game and scores that overflow,
// a search makes the same trials and prints the same text with either, ends with the same
// message at the same trial, and the check mode, which runs both at every trial, finds no
// difference. Settings typed and handlers run from the message pump between trials are seen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using common::ScoringMode;
using ring_test::Games;
using ring_test::Planner;

// One press of a button, run for `trials` trials when it is a search; `during(p, trial)` runs
// from the pump before each trial's Stop check.
struct Step {
    enum Kind { kGoTeam, kGoGame, kTidyUp, kType } kind;
    int trials = 0;
    std::function<void(Planner&, int)> during = {};
};

struct Case {
    const char* name;
    std::function<void(Planner&)> prepare;  // sizes and Setup, maybe a grid of its own
    std::vector<Step> steps;
    const char* lastMessage = "";  // the message the case ends with
};

// What a run leaves that anyone could see.
struct Outcome {
    std::vector<std::string> memo;
    std::vector<std::string> messages;
    int pumps = 0;
    common::Grid grid;
    bool operator==(const Outcome&) const = default;
};

Outcome RunCase(const Case& c, ScoringMode mode) {
    Planner p;
    p.form.SetScoringMode(mode);
    c.prepare(p);
    for (const Step& step : c.steps) {
        int trials = 0;
        p.host.onPump = [&] {
            ++trials;
            if (step.during) step.during(p, trials);
            if (trials == step.trials) p.form.StopButton.Click();
        };
        switch (step.kind) {
            case Step::kGoTeam: p.Click(p.form.GoTeamButton); break;
            case Step::kGoGame: p.Click(p.form.GoGameButton); break;
            case Step::kTidyUp: p.Click(p.form.TidyUpButton); break;
            case Step::kType: step.during(p, 0); break;
        }
        p.host.onPump = nullptr;
    }
    return {p.form.GridMemo.Lines(), p.host.messages, p.host.pumps, p.form.Grid};
}

std::function<void(Planner&)> Sizes(int players, int games, int rings, const char* penalty = "100",
                                    const Games& grid = {}) {
    return [=](Planner& p) {
        p.Type(p.form.BackToBackPenalty, penalty);
        if (grid.empty()) {
            p.Size(players, games, rings);
            p.Click(p.form.SetupButton);
        } else {
            p.Prepare(players, games, rings, grid);
        }
    };
}

Step Type(const char* field, const char* value) {
    return {Step::kType, 0, [=](Planner& p, int) {
                common::SpinEdit* fields[] = {&p.form.Teams, &p.form.GamesPerTeam, &p.form.Rings,
                                              &p.form.BackToBackPenalty};
                for (common::SpinEdit* f : fields)
                    if (f->Name() == field) p.Type(*f, value);
            }};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"defaults", Sizes(40, 6, 5), {{Step::kGoTeam, 4000}, {Step::kGoGame, 2000}, {Step::kGoTeam, 2000}}},
        {"120 players on 4 rings", Sizes(120, 6, 4), {{Step::kGoTeam, 3000}, {Step::kGoGame, 1000}}},
        {"13 players, 5 games, 4 rings, penalty -7, tidied",
         Sizes(13, 5, 4, "-7"),
         {{Step::kGoGame, 2000}, {Step::kGoTeam, 4000}, {Step::kTidyUp}, {Step::kGoGame, 1000}, {Step::kGoTeam, 2000}}},
        {"one ring", Sizes(10, 4, 1), {{Step::kGoTeam, 4000}, {Step::kGoGame, 2000}}},
        {"more rings than games", Sizes(7, 3, 10), {{Step::kGoTeam, 3000}, {Step::kGoGame, 500}}},
        // 11 games in 4 rings: the last round is compared within, but not with the one before.
        {"a short last round, no back-to-back penalty", Sizes(11, 3, 4, "0"), {{Step::kGoTeam, 4000}}},
        {"4 players in 2 rings, held twice in games", Sizes(4, 5, 2), {{Step::kGoTeam, 4000}, {Step::kGoGame, 1000}}},
        {"2 players, every game holds one twice", Sizes(2, 4, 2), {{Step::kGoTeam, 2000}}},
        {"penalties that overflow in a trial",
         Sizes(12, 3, 2),
         {{Step::kGoTeam, 20000}, Type("BackToBackPenalty", "150000000"), {Step::kGoTeam, 20000}},
         "Integer overflow"},
        {"negative penalties near the least score",
         Sizes(12, 3, 2),
         {{Step::kGoTeam, 20000}, Type("BackToBackPenalty", "-100000000"), {Step::kGoTeam, 20000}}},
        // Far fewer games each typed during the run: the meetings now cost far more than 32
        // bits hold, in sum (7 players of 150 games, then 1) or for a single pair (4 players of 150 games, then 1).
        {"meeting costs that overflow in sum", Sizes(7, 150, 2),
         {{Step::kGoTeam, 3000, [](Planner& p, int trial) {
               if (trial == 1000) p.Type(p.form.GamesPerTeam, "1");
           }}},
         "Integer overflow"},
        {"a meeting cost that overflows", Sizes(4, 150, 2),
         {{Step::kGoTeam, 3000, [](Planner& p, int trial) {
               if (trial == 1000) p.Type(p.form.GamesPerTeam, "1");
           }}},
         "Integer overflow"},
        // From the pump: settings the score reads, a Setup with other sizes, a run inside the
        // run, a ring count the full rescore refuses.
        {"handlers between trials",
         Sizes(21, 4, 3),
         {{Step::kGoTeam, 5000,
           [](Planner& p, int trial) {
               if (trial == 500) p.Type(p.form.BackToBackPenalty, "7");
               if (trial == 1000) p.Type(p.form.Rings, "2");
               if (trial == 1500) p.Type(p.form.GamesPerTeam, "5");
               if (trial == 2000) {
                   p.Type(p.form.Teams, "17");
                   p.form.SetupButton.Click();
               }
               if (trial == 2500) p.form.GoGameButton.Click();  // runs until the Stop below
               if (trial == 2600) p.form.StopButton.Click();
           }},
          {Step::kGoTeam, 3000,
           [](Planner& p, int trial) {
               if (trial == 300) p.form.Rings.SetText("0");  // being typed
           }}},
         "The number of rings must be at least 1, not 0."},
        {"players typed since Setup",
         Sizes(21, 4, 3),
         {{Step::kGoTeam, 3000,
           [](Planner& p, int trial) {
               if (trial == 700) p.Type(p.form.Teams, "22");
           }}},
         "Range check error: the number of players is now 22, but the grid was set up for 21; set it back to 21 or "
         "press Setup again."},
    };
    return cases;
}

TEST(FastScore, SameTrialsTextAndErrorsAsTheFullRescore) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome full = RunCase(c, ScoringMode::kFull);
        const Outcome checked = RunCase(c, ScoringMode::kCheck);
        const Outcome fast = RunCase(c, ScoringMode::kFast);
        for (const std::string& message : checked.messages)
            EXPECT_EQ(message.find("Scoring check failed"), std::string::npos) << message;
        EXPECT_EQ(full.messages.empty() ? "" : full.messages.back(), c.lastMessage);
        EXPECT_TRUE(checked == full);
        EXPECT_TRUE(fast == full);
        EXPECT_EQ(fast.pumps, full.pumps);
    }
}

}  // namespace
