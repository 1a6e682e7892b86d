#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using flat_test::Games;
using flat_test::MakeGrid;
using flat_test::Planner;
using Lines = std::vector<std::string>;

// The grid as the last Go left it.
void PutGrid(Planner& p, int teams, int perTeam, const std::vector<std::vector<int>>& games) {
    p.Size(teams, perTeam, static_cast<int>(games[0].size()));
    p.form.Grid = MakeGrid(games);
}

TEST(ShowPlays, TidiesTheGridAndWritesItsPlays) {
    Planner p;
    PutGrid(p, 4, 3, {{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}});
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    const Lines expected = {"01 02 03 ", "01 02 04 ", "01 03 04 ", "02 03 04 ", "Score: 80",
                            "Back-to-backs: 1, 2, 1, 4, 3, 4, ", "", "01: \\222", "02: 2\\22", "03: 22\\2",
                            "04: 222\\"};
    EXPECT_EQ(p.form.GridMemo.Lines(), expected);
    EXPECT_EQ(Games(p.form.Grid), (std::vector<std::vector<int>>{{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}));
    EXPECT_TRUE(p.form.GoButton.Enabled());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
}

// Each game is ordered by where its numbers play last, the teams are renumbered by first
// appearance (the bye keeps its number) and each game is sorted.
TEST(ShowPlays, OrdersRenumbersAndSorts) {
    Planner p;
    PutGrid(p, 6, 2, {{5, 3, 1}, {2, 4, 6}, {3, 6, 1}, {7, 5, 2}, {4, 7, 7}});
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    // Ordered: {3, 1, 5}, {6, 2, 4}, {3, 6, 1}, {5, 2, 7}, {4, 7, 7}; then 3 is 1, 1 is 2, 5 is 3, …
    const Lines lines = p.form.GridMemo.Lines();
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines{"01 02 03 ", "04 05 06 ", "01 02 04 ", "03 05 07 ", "06 07 07 "}));
}

TEST(ShowPlays, LastAppearanceStopsOneGameBeforeTheLastGameThatHoldsTheNumber) {
    Planner p;
    PutGrid(p, 6, 2, {{1, 2}, {3, 4}, {5, 1}, {6, 2}, {2, 3}});
    struct Case {
        int number, result;
    };
    for (const Case& c : {Case{2, 3}, Case{3, 3}, Case{6, 2}, Case{1, 1}, Case{5, 1}, Case{4, 0}, Case{9, 0}})
        EXPECT_EQ(p.form.LastAppearance(c.number), c.result) << c.number;
    Planner single;
    PutGrid(single, 2, 1, {{1, 2}});
    EXPECT_EQ(single.form.LastAppearance(1), 0);
}

TEST(ShowPlays, TheByeRowAndTheDoubledDiagonal) {
    Planner p;
    PutGrid(p, 10, 3,
            {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10}, {1, 2, 3, 4}, {5, 6, 7, 8},
             {9, 10, 11, 11}});
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    const Lines& lines = p.form.GridMemo.Lines();
    ASSERT_EQ(lines.size(), 8u + 3 + 11);
    EXPECT_EQ(lines[8], "Score: 1133");
    EXPECT_EQ(lines.back(), "11: 00000000222");
    EXPECT_EQ(lines[11], "01: \\3220000110");
}

TEST(ShowPlays, CountsOfTenOrMoreTakeTwoDigitsAndNumbersOf100Three) {
    Planner p;
    std::vector<std::vector<int>> games(12, std::vector<int>{1, 2});
    PutGrid(p, 2, 12, games);
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    const Lines& lines = p.form.GridMemo.Lines();
    EXPECT_EQ(lines[lines.size() - 2], "01: \\12");
    EXPECT_EQ(lines[lines.size() - 1], "02: 12\\");

    Planner q;
    q.Size(120, 1, 2);
    q.form.ShowGrid(MakeGrid({{9, 100}, {120, 121}}));
    EXPECT_EQ(q.form.GridMemo.Lines(), (Lines{"09 100 ", "120 121 "}));
}

// Before any Go the grid is empty: no grid lines, the score of every pair at 0 meetings, and
// a table of zeros with a backslash on the diagonal, one row per team.
TEST(ShowPlays, BeforeAnyGo) {
    Planner p;
    p.Size(4, 3, 3);  // E = 1.5: ten pairs of the five numbers at 5 each
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    EXPECT_EQ(p.form.GridMemo.Lines(),
              (Lines{"Score: 50", "Back-to-backs: ", "", "01: \\000", "02: 0\\00", "03: 00\\0", "04: 000\\"}));

    Planner defaults;
    EXPECT_EQ(defaults.Click(defaults.form.ShowButton), "");
    const Lines& lines = defaults.form.GridMemo.Lines();
    ASSERT_EQ(lines.size(), 3u + 44);
    EXPECT_EQ(lines[0], "Score: 0");
    EXPECT_EQ(lines[3], "01: \\" + std::string(43, '0'));
    EXPECT_EQ(lines[46], "44: " + std::string(43, '0') + "\\");
}

// A grid that no longer fits Teams and Teams per game is refused before anything changes, and
// Go stays ready.
TEST(ShowPlays, AGridThatNoLongerFitsIsLeftAsItIs) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Teams", "2",
         "Range check error: the grid holds number 4, but Teams is now 2, which allows numbers up to 3 (the bye); "},
        {"TeamsPerGame", "4", "Range check error: the grid's games have 3 places, but Teams per game is now 4; "},
        {"TeamsPerGame", "2", "Range check error: the grid's games have 3 places, but Teams per game is now 2; "},
    };
    for (const Case& c : cases) {
        Planner p;
        PutGrid(p, 4, 3, {{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}});
        p.Type(dynamic_cast<common::SpinEdit&>(*p.form.FindControl(c.field)), c.value);
        const std::string message = p.Click(p.form.ShowButton);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        EXPECT_EQ(p.form.GridMemo.Count(), 0u);
        EXPECT_EQ(Games(p.form.Grid), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}}));
        EXPECT_TRUE(p.form.GoButton.Enabled());
        EXPECT_TRUE(p.host.cursorChanges.empty());
    }
}

// A score past 32 bits fails Show plays after the tidy: the cursor comes back, Go stays off
// until a Show plays completes.
TEST(ShowPlays, AScoreOverflowEndsItHalfWay) {
    Planner p;
    PutGrid(p, 4, 3, {{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}});
    p.Type(p.form.BackToBackPenalty, "1000000000");
    EXPECT_EQ(p.Click(p.form.ShowButton), "Integer overflow");
    EXPECT_EQ(p.form.GridMemo.Count(), 4u);
    EXPECT_FALSE(p.form.GoButton.Enabled());
    EXPECT_FALSE(p.host.Busy());
    p.Type(p.form.BackToBackPenalty, "10");
    EXPECT_EQ(p.Click(p.form.ShowButton), "");
    EXPECT_TRUE(p.form.GoButton.Enabled());
    EXPECT_EQ(p.form.GridMemo.Lines().back(), "04: 222\\");
}

// A game of 50000 places would take the tidy over a billion comparisons: refused before
// anything changes.
TEST(ShowPlays, GamesTooLargeToCompareAreLeftAsTheyAre) {
    Planner p;
    p.Size(44, 1000, 50000);
    EXPECT_NE(p.Click(p.form.GoButton).find("nothing to shuffle"), std::string::npos);
    const std::size_t lines = p.form.GridMemo.Count();
    const auto before = Games(p.form.Grid);
    EXPECT_EQ(p.Click(p.form.ShowButton),
              "Show plays compares every two places of a game, and games of 50000 places are too many to compare "
              "in reasonable time. Press Go with fewer Teams per game.");
    EXPECT_EQ(p.form.GridMemo.Count(), lines);
    EXPECT_EQ(Games(p.form.Grid), before);
    EXPECT_TRUE(p.form.GoButton.Enabled());
}

TEST(ShowPlays, SizesTheMachineCannotHold) {
    Planner p;
    p.Type(p.form.Teams, "2147483647");
    EXPECT_EQ(p.Click(p.form.ShowButton), "Out of memory");
    EXPECT_EQ(p.form.GridMemo.Count(), 0u);
    EXPECT_TRUE(p.form.GoButton.Enabled());
}

}  // namespace
