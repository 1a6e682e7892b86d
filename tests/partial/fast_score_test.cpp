// The search's fast evaluator against the full rescore: over every mode, move kind and subset,
// with the mirror, sessions and rulers, a search makes the same trials and prints the same text
// with either, ends with the same message at the same trial, and the check mode, which runs
// both at every trial, finds no difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

using common::ScoringMode;
using partial_test::Planner;

struct Settings {
    const char* name;
    std::function<void(Planner&)> set;  // fields typed before the start button
    const char* start = "Setup";        // or "Cascade"
    int trials = 2000;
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
    s.set(p);
    p.Click(std::string(s.start) == "Cascade" ? p.form.CascadeButton : p.form.SetupButton);
    int trials = 0;
    p.host.onPump = [&] {
        ++trials;
        if (duringSearch) duringSearch(p, trials);
        if (trials == s.trials) p.form.StopButton.Click();
    };
    p.Click(p.form.GoButton);
    return {p.form.GridMemo.Lines(), p.host.messages, p.host.pumps, p.form.Grid};
}

std::function<void(Planner&)> Moves(int what, int shuffle = 0, int n = 0, bool mirror = false) {
    return [=](Planner& p) {
        p.form.RadioWhat.SetItemIndex(what);
        p.form.Shuffle.SetItemIndex(shuffle);
        p.Type(p.form.ShuffleSpin, std::to_string(n));
        p.form.Symmetric.SetChecked(mirror);
    };
}

template <class... F>
std::function<void(Planner&)> All(F... f) {
    return [=](Planner& p) { (f(p), ...); };
}

std::function<void(Planner&)> Field(common::SpinEdit partial::TMainForm::*field, std::string value) {
    return [=](Planner& p) { p.Type(p.form.*field, value); };
}

std::function<void(Planner&)> Sessions(std::string text, bool show = true) {
    return [=](Planner& p) {
        p.form.SessionLengths.SetText(text);
        p.form.ShowLongAndShort.SetChecked(show);
    };
}

using F = partial::TMainForm;

const std::vector<Settings>& Table() {
    static const std::vector<Settings> table = {
        {"whole games", Moves(0)},
        {"teams between games", Moves(1)},
        {"teams within games", Moves(2)},
        {"top 10 teams between games", Moves(1, 1, 10)},
        {"bottom 5 teams within games", Moves(2, 2, 5)},
        {"first 30 games, whole games", Moves(0, 3, 30)},
        {"first 1 game, partners anywhere", Moves(1, 3, 1)},
        {"last 40 games between games", Moves(1, 4, 40)},
        {"middle 20 games within games", Moves(2, 5, 20)},
        {"mirrored, symmetric start, top 12 teams",
         All(Moves(1, 1, 12, true), [](Planner& p) { p.Size(12, 4); })},
        {"mirrored whole games, middle 10 games", All(Moves(0, 5, 10, true), [](Planner& p) { p.Size(14, 6); })},
        {"sessions 8,8;8,8;8,8 with the lists", Sessions("8,8;8,8;8,8")},
        {"sessions with empty ones, from game 12", All(Sessions("5;3,4;0;7,0,9;6"), Field(&F::ScoreFrom, "12"))},
        {"sessions past the last game", All(Sessions("40;40;40", false), Moves(0))},
        {"sessions, short nights dear", All(Sessions("4,4;4;4,4;4"), Field(&F::edtNightLength, "40"),
                                             Field(&F::edtNoGamesOnADay, "7"), Field(&F::edtOneGameOnADay, "-3"))},
        {"scoring from beyond the last game", Field(&F::ScoreFrom, "200")},
        {"rulers", All([](Planner& p) { p.form.edtRulers.SetText("12,35,2b"); }, [](Planner& p) { p.Size(13, 9); })},
        {"four teams a game", [](Planner& p) { p.Size(16, 5, 4); }},
        {"fewer teams than slots, teams on site dear",
         All([](Planner& p) { p.Size(3, 9, 4); }, Field(&F::edtTeamsOnSite, "1000"))},
        {"two teams a game, within games", All([](Planner& p) { p.Size(9, 4, 2); }, Moves(2))},
        {"120 teams", [](Planner& p) { p.Size(120, 9); }, "Setup", 1000},
        {"cascade", All([](Planner& p) { p.Size(20, 6); }, Field(&F::edtDifficulty2, "2")), "Cascade"},
        {"every multiplier negative",
         All(Field(&F::edtPlaySelf, "-7"), Field(&F::edtTimesPlayed, "-3"), Field(&F::edtDayLength, "-2"),
             Field(&F::edtTeamsOnSite, "-13"), Field(&F::edtDifficulty, "-5"), Field(&F::edtPerfectColour, "4"),
             Field(&F::edtBackToBack, "-9"), Sessions("9,9;9", false))},
        {"colours only, e a whole number",
         All(Field(&F::edtTimesPlayed, "0"), Field(&F::edtDifficulty, "0"), Field(&F::edtBackToBack, "0"),
             Field(&F::edtDayLength, "0"), Field(&F::edtTeamsOnSite, "0"), Moves(2))},
    };
    return table;
}

TEST(FastScoring, EveryModePrintsWhatTheFullRescorePrints) {
    for (const Settings& s : Table()) {
        const Outcome full = RunSearch(s, ScoringMode::kFull);
        const Outcome fast = RunSearch(s, ScoringMode::kFast);
        EXPECT_TRUE(full.messages.empty()) << s.name << ": " << full.messages.front();
        EXPECT_GT(full.memo.size(), 2u) << s.name;
        EXPECT_EQ(fast, full) << s.name;
    }
}

TEST(FastScoring, TheCheckFindsNoDifferenceAnywhere) {
    for (const Settings& s : Table()) {
        const Outcome checked = RunSearch(s, ScoringMode::kCheck);
        EXPECT_TRUE(checked.messages.empty()) << s.name << ": " << checked.messages.front();
        EXPECT_EQ(checked.pumps, s.trials) << s.name;
    }
}

// Handlers that run between two trials change the grid, the tables or what the score reads;
// the evaluator comes back in step before the next trial.
TEST(FastScoring, ChangesBetweenTrialsBringTheEvaluatorBackInStep) {
    const Settings s{"changes during the search", Sessions("6,6;6;6,6", true), "Setup", 1200};
    const auto changes = [](Planner& p, int trial) {
        switch (trial) {
            case 100: p.Type(p.form.ScoreFrom, "9"); break;        // read at every trial
            case 200: p.Type(p.form.GamesPerTeam, "8"); break;     // the expected meetings
            case 300: p.form.ShowLongAndShort.SetChecked(false); break;
            case 400: p.Type(p.form.ScoreFrom, "1"); break;
            case 500: p.form.Shuffle.SetItemIndex(2); p.Type(p.form.ShuffleSpin, "8"); break;
            case 600: p.form.SetupButton.Click(); break;           // a new grid and tables
            case 700: p.Type(p.form.ScoreFrom, "30"); break;       // on-site flags before it stay
            case 800: p.form.CascadeButton.Click(); break;
            case 900: p.Type(p.form.GamesPerTeam, "9"); break;
            default: break;
        }
    };
    const Outcome full = RunSearch(s, ScoringMode::kFull, changes);
    EXPECT_TRUE(full.messages.empty()) << full.messages.front();
    EXPECT_EQ(RunSearch(s, ScoringMode::kFast, changes), full);
    const Outcome checked = RunSearch(s, ScoringMode::kCheck, changes);
    EXPECT_TRUE(checked.messages.empty()) << checked.messages.front();
}

// A trial whose score a check of the full rescore refuses ends the search there, with the same
// message, whichever evaluator scored it.
TEST(FastScoring, ErrorsComeAtTheSameTrialWithTheSameMessage) {
    const std::vector<Settings> cases = {
        // Repeated meetings soon cost more than 32 bits hold.
        {"repeated meetings", Field(&F::edtTimesPlayed, "150000000"), "Setup", 5000},
        {"back-to-backs", Field(&F::edtBackToBack, "-40000000"), "Setup", 5000},
        {"teams on site", All(Field(&F::edtTeamsOnSite, "-2000000000"), Sessions("3;3;3", false)), "Setup", 5000},
        {"a total beyond 64 bits",
         All([](Planner& p) { p.Size(300, 3); }, Field(&F::edtDifficulty, "-322603005"),
             Field(&F::edtPerfectColour, "2147483647")),
         "Cascade", 50},
    };
    for (const Settings& s : cases) {
        const Outcome full = RunSearch(s, ScoringMode::kFull);
        ASSERT_FALSE(full.messages.empty()) << s.name;
        EXPECT_LT(full.pumps, s.trials) << s.name;
        EXPECT_EQ(RunSearch(s, ScoringMode::kFast, {}), full) << s.name;
        EXPECT_EQ(RunSearch(s, ScoringMode::kCheck, {}).messages, full.messages) << s.name;
    }
}

// The total is summed with checks: the first addition that overflows 64 bits gives the
// message, before the 32-bit range check.
TEST(FastScoring, ATotalBeyond64BitsIsAnIntegerOverflow) {
    Planner p;
    p.Size(300, 3);
    p.Type(p.form.edtDifficulty, "-322603005");
    p.Type(p.form.edtPerfectColour, "2147483647");
    EXPECT_EQ(p.Click(p.form.CascadeButton), "Integer overflow");
}

TEST(FastScoring, NothingToShuffleNamesTheSubsetWithItsNumber) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.form.Shuffle.SetItemIndex(1);  // "top N teams" until the number is typed
    EXPECT_NE(p.Click(p.form.GoButton).find("\"top 0 teams\""), std::string::npos);
}

}  // namespace
