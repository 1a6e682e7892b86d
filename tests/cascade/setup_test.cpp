/*
 * Exercises the cascade planner's Setup through Planner, a form on a fake host driven as a user
 * would: sizes are typed, SetupButton is clicked, and the grid, both memos, the Go buttons,
 * BestScore and the shown page are read back. Click returns the message a click raised, or an
 * empty string when there was none. GamesOf reads the grid as one row of three teams per game, and
 * PointSymmetric checks the mirror rule the even layouts keep. Failure cases first make a good
 * Setup, so they can show that a failed one changes nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using cascade_test::Games;
using cascade_test::GamesOf;
using cascade_test::Planner;
using Lines = std::vector<std::string>;

// TotalGames is teams × games per team over three, rounded up: 20 × 1 = 20 gives 7, 21 × 2 = 42
// gives 14, and the start-up 40 is 20 × 6 = 120.
TEST(TotalGames, FollowsTheSizesFromStartUpOn) {
    Planner p;
    EXPECT_EQ(p.form.TotalGames.Caption(), "40");
    struct Case {
        const char* teams;
        const char* perTeam;
        const char* total;
    } cases[] = {{"7", "3", "7"}, {"20", "1", "7"}, {"21", "2", "14"}, {"20", "6", "40"},
                 // Any two values the fields hold give their number, never an overflow.
                 {"2147483647", "2147483647", "1537228671377473537"}};
    // All cases type into one planner, so the caption must follow each new pair and not only the
    // values a fresh form starts with.
    for (const Case& c : cases) {
        p.Type(p.form.Teams, c.teams);
        p.Type(p.form.GamesPerTeam, c.perTeam);
        // In the last case 2147483647² = 4611686014132420609, and a third of it rounded up is
        // 1537228671377473537.
        EXPECT_EQ(p.form.TotalGames.Caption(), c.total) << c.teams << " × " << c.perTeam;
    }
    EXPECT_TRUE(p.host.messages.empty());
}

// True when game last − g holds, slot by slot, teams + 1 minus the teams of game g: with 20 teams,
// game 0 {1, 2, 4} needs game 39 to be {20, 19, 17}.
bool PointSymmetric(const cascade::TGames& grid, int teams) {
    const int last = grid.Games() - 1;
    for (int g = 0; g <= last; ++g)
        for (int s = 0; s < 3; ++s)
            if (grid(last - g, s) != teams + 1 - grid(g, s)) return false;
    return true;
}

TEST(Setup, EvenLayoutOfTheDefaults) {
    Planner p;
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    const Games games = GamesOf(p.form.Grid);
    ASSERT_EQ(games.size(), 40u);
    // The first 20 games join teams g + 1, g + 2 and g + 4, wrapping past 20 (game 19 is {20, 1,
    // 3}); the last 20 mirror them in reverse order, so game 20 {1, 20, 18} is 21 minus game 19
    // slot by slot.
    const std::pair<int, std::vector<int>> expected[] = {
        {0, {1, 2, 4}},    {1, {2, 3, 5}},   {17, {18, 19, 1}}, {18, {19, 20, 2}}, {19, {20, 1, 3}},
        {20, {1, 20, 18}}, {21, {2, 1, 19}}, {22, {3, 2, 20}},  {38, {19, 18, 16}}, {39, {20, 19, 17}}};
    for (const auto& [game, teams] : expected) EXPECT_EQ(games[std::size_t(game)], teams) << "game " << game;
    EXPECT_TRUE(PointSymmetric(p.form.Grid, 20));
    // A successful Setup enables both searches and sets BestScore to 2147483647, the largest
    // 32-bit int.
    EXPECT_TRUE(p.form.GoTeamButton.Enabled());
    EXPECT_TRUE(p.form.GoGameButton.Enabled());
    EXPECT_EQ(p.form.BestScore, 2147483647);
}

// In 20 × 1, seven games hold 21 slots for 20 teams; game 4 {14, 13, 12} is 21 minus game 2 {7, 8,
// 9}.
TEST(Setup, SmallLayouts) {
    struct Case {
        int teams, perTeam;
        Games games;
    } cases[] = {
        // Odd: consecutive triples, the mirrored middle game written last.
        {20, 1, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {11, 10, 9}, {14, 13, 12}, {17, 16, 15}, {20, 19, 18}}},
        {7, 3, {{1, 2, 3}, {4, 5, 6}, {7, 1, 2}, {5, 4, 3}, {1, 7, 6}, {4, 3, 2}, {7, 6, 5}}},
        {3, 2, {{1, 2, 1}, {3, 2, 3}}},
        {2, 2, {{1, 2, 2}, {2, 1, 1}}},
        {1, 1, {{1, 1, 1}}},  // laid out before the targets fail
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.perTeam);
        // The message is not checked, because the one-team case fails after laying out its grid.
        p.Click(p.form.SetupButton);
        EXPECT_EQ(GamesOf(p.form.Grid), c.games) << c.teams << " teams, " << c.perTeam << " games";
    }
}

// Team 11 is the only team that is its own mirror, since 22 − 11 = 11, and it appears in none of
// the 14 games.
TEST(Setup, SmallNumberOfGamesLeavesATeamOut) {
    Planner p;
    p.Size(21, 2);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    const Games games = GamesOf(p.form.Grid);
    ASSERT_EQ(games.size(), 14u);
    for (const auto& game : games)
        for (int team : game) EXPECT_NE(team, 11);
    EXPECT_TRUE(PointSymmetric(p.form.Grid, 21));
}

// Unchecking Symmetric changes neither the grid nor its report in the grid memo.
TEST(Setup, SymmetricHasNoEffect) {
    Planner checked, unchecked;
    unchecked.form.Symmetric.SetChecked(false);
    checked.Click(checked.form.SetupButton);
    unchecked.Click(unchecked.form.SetupButton);
    EXPECT_EQ(checked.form.Grid, unchecked.form.Grid);
    EXPECT_EQ(checked.form.GridMemo.Lines(), unchecked.form.GridMemo.Lines());
}

// Automatic targets step evenly from 4.5 to 16.5 for 20 teams: a step of 12 / 19 ≈ 0.6316 gives
// 5.1316 and 5.7632, written as 5.13 and 5.76 with the host's separator.
TEST(Setup, AutomaticTargetsRunFromTheFirstToItsMirror) {
    for (char separator : {'.', ','}) {
        Planner p;
        p.host.separator = separator;
        // Earlier text is replaced, not kept: the memo ends with exactly one line per team.
        p.form.DifficultiesMemo.SetText("typed before\n");
        p.Click(p.form.SetupButton);
        const Lines& memo = p.form.DifficultiesMemo.Lines();
        ASSERT_EQ(memo.size(), 20u);
        const std::string point(1, separator);
        EXPECT_EQ(memo[0], "4" + point + "50");
        EXPECT_EQ(memo[1], "5" + point + "13");
        EXPECT_EQ(memo[2], "5" + point + "76");
        EXPECT_EQ(memo[19], "16" + point + "50");
        for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(p.form.TargetDifficulties[i], 4.5 + i * 12.0 / 19.0);
    }
}

TEST(Setup, ManualTargetsKeepTheSpacingOfTheTypedNumbers) {
    // Five teams, one game each: the targets run from 2 to 4.
    struct Case {
        const char* typed;
        char separator;
        Lines memo;
        std::vector<double> targets;
    } cases[] = {
        // Fewer lines than teams: the last value repeats, so team 3 already sits at the end.
        {"1\n2\n5\n", '.', {"1.00 : 2.00", "2.00 : 2.50", "5.00 : 4.00", "5.00 : 4.00", "5.00 : 4.00"},
         {2, 2.5, 4, 4, 4}},
        // Lines past the last team are neither read nor kept.
        {"1\n2\n3\n 4 \n5\n99\nnot read\n", '.', {"1.00 : 2.00", "2.00 : 2.50", "3.00 : 3.00", "4.00 : 3.50", "5.00 : 4.00"},
         {2, 2.5, 3, 3.5, 4}},
        {"10\n7,5\n0\n", ',', {"10,00 : 2,00", "7,50 : 2,50", "0,00 : 4,00", "0,00 : 4,00", "0,00 : 4,00"},
         {2, 2.5, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        Planner p;
        p.host.separator = c.separator;
        p.Size(5, 1);
        p.form.DifficultyType.SetItemIndex(cascade::kManual);
        p.form.DifficultiesMemo.SetText(c.typed);
        EXPECT_EQ(p.Click(p.form.SetupButton), "") << c.typed;
        EXPECT_EQ(p.form.DifficultiesMemo.Lines(), c.memo) << c.typed;
        for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(p.form.TargetDifficulties[i], c.targets[std::size_t(i)]);
    }
}

// Each case follows a good 7 × 3 Setup, a stop, a disabled GoTeamButton and a BestScore of 1234,
// and changes only Teams, the mode and the memo. In the overflow case the ends are 0 and 1e-300,
// so 1e308 / 1e-300 = 1e608 for team 2 is already past any double.
TEST(Setup, FailuresLeaveTheMemosAndTheButtons) {
    struct Case {
        const char* name;
        int teams;
        int type;
        const char* typed;
        char separator;
        const char* message;  // the start of it
    } cases[] = {
        {"one team", 1, cascade::kAutomatic, "", '.',
         "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more and press Setup."},
        {"empty memo", 5, cascade::kManual, "", '.', "The Difficulties page holds no numbers"},
        {"not a number", 5, cascade::kManual, "1\nabc\n3\n", '.', "'abc' is not a valid floating point value"},
        {"empty line", 5, cascade::kManual, "1\n\n3\n", '.', "'' is not a valid floating point value"},
        {"two signs", 5, cascade::kManual, "1\n+-2\n3\n", '.', "'+-2' is not a valid floating point value"},
        {"point where a comma belongs", 5, cascade::kManual, "1\n1.5\n3\n", ',', "'1.5' is not a valid floating point value"},
        // A second manual Setup meets the rewritten lines.
        {"rewritten memo", 5, cascade::kManual, "1.00 : 2.00\n", '.', "'1.00 : 2.00' is not a valid floating point value"},
        {"equal ends", 5, cascade::kManual, "2\n5\n2\n", '.', "The first and the last difficulty are both 2.00"},
        {"equal ends, two teams", 2, cascade::kManual, "3\n3\n", '.', "The first and the last difficulty are both 3.00"},
        {"targets past the real numbers", 3, cascade::kManual, "0\n1e308\n1e-300\n", '.',
         "The difficulty typed for team 2 lies too far"},
        {"too many teams", 2000000, cascade::kAutomatic, "", '.', "Out of memory"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.host.separator = c.separator;
        p.Size(7, 3);
        p.Click(p.form.SetupButton);  // an earlier report, with the Go buttons enabled
        p.Click(p.form.StopButton);
        p.form.GoTeamButton.SetEnabled(false);  // as after a run that ended in an error
        const std::size_t lines = p.form.GridMemo.Count();
        p.form.BestScore = 1234;
        p.Type(p.form.Teams, std::to_string(c.teams));
        p.form.DifficultyType.SetItemIndex(c.type);
        p.form.DifficultiesMemo.SetText(c.typed);
        const Lines memo = p.form.DifficultiesMemo.Lines();

        const std::string message = p.Click(p.form.SetupButton);
        // rfind at position 0 can only match at the start, so the message must begin with the
        // expected text.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
        // A failure keeps the earlier report, the typed memo and BestScore, and enables or
        // disables no button.
        EXPECT_EQ(p.form.GridMemo.Count(), lines) << c.name;
        EXPECT_EQ(p.form.DifficultiesMemo.Lines(), memo) << c.name;
        EXPECT_EQ(p.form.BestScore, 1234) << c.name;
        EXPECT_FALSE(p.form.GoTeamButton.Enabled()) << c.name;
        EXPECT_TRUE(p.form.GoGameButton.Enabled()) << c.name;
    }
}

// After a manual Setup fails on an empty memo, the same planner must succeed once the memo holds
// numbers.
TEST(Setup, TheWindowGoesOnAfterAFailure) {
    Planner p;
    p.form.PageControl1.SetActivePage(cascade::kDifficultiesPage);
    p.form.DifficultyType.SetItemIndex(cascade::kManual);
    EXPECT_NE(p.Click(p.form.SetupButton), "");
    // The page with the line to mend stays in sight; the report, once there is one, comes into
    // sight.
    EXPECT_EQ(p.form.PageControl1.ActivePage(), cascade::kDifficultiesPage);
    p.form.DifficultiesMemo.SetText("1\n2\n3\n");
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(p.form.GridMemo.Count(), 1u + 20 + 1);
    // Three typed values still give a line for each of the 20 default teams, with the last value
    // repeating.
    EXPECT_EQ(p.form.DifficultiesMemo.Count(), 20u);
    EXPECT_EQ(p.form.PageControl1.ActivePage(), cascade::kResultsPage);
}

}  // namespace

namespace {

// Sixteen pairs of bad fields are tried, each on a fresh planner; whatever the earlier clicks
// report, the closing 7 × 3 Setup must succeed.
TEST(Setup, FieldsStillBeingTypedNeverCrash) {
    // A field is read as typed until it is left: zero, negative or no number at all. Setup
    // and both searches then give a message or work, and the planner goes on.
    for (const char* teams : {"0", "-3", "-2147483648", "x"})
        for (const char* perTeam : {"0", "-1", "2", "-2147483648"}) {
            cascade_test::Planner p;
            p.form.Teams.SetText(teams);
            p.form.GamesPerTeam.SetText(perTeam);
            p.Click(p.form.SetupButton);
            p.StopAfter(20);
            p.Click(p.form.GoTeamButton);
            p.Click(p.form.StopButton);
            p.StopAfter(20);
            p.Click(p.form.GoGameButton);
            p.Size(7, 3);
            EXPECT_EQ(p.Click(p.form.SetupButton), "") << teams << " × " << perTeam;
        }
}

}  // namespace
