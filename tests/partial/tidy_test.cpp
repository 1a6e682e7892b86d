/*
 * Tests of PartialPlanner's Tidy, each on a fresh Planner, the fake host and form of test_host.h.
 * The Tidy helper types the sizes, presses Setup, writes its own grid over the form's, presses
 * Stop so that Tidy is offered, and returns Tidy's message. The tests then check the renumbering,
 * the lines Tidy adds to the memo, which buttons are enabled afterwards, and that a number above
 * the team count ends with a range error and the cursor restored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/grid.h"
#include "test_host.h"

namespace {

using partial_test::Planner;
using Games = std::vector<std::vector<int>>;

// Sets up a grid of `teams` teams, stops (which offers Tidy) and tidies it.
std::string Tidy(Planner& p, int teams, const Games& games) {
    // The width typed as teams per game comes from the first row, so every row is taken to have
    // that many slots.
    p.Size(teams, 1, static_cast<int>(games[0].size()));
    p.Type(p.form.TotalGamesEdit, std::to_string(games.size()));
    p.Click(p.form.SetupButton);
    // SetGrid runs after Setup and resizes the grid itself, so the given games replace whatever
    // Setup left there.
    partial_test::SetGrid(p.form.Grid, games);
    p.Click(p.form.StopButton);
    return p.Click(p.form.TidyButton);
}

// Numbers are handed out in order of first sight, and 0 is left as it is. In the first case 5, 9,
// 2, 4, 1 and 3 become 1 to 6, so {5,9,2} becomes 1-2-3 and {9,4,5} becomes 2-4-1.
TEST(Tidy, RenumbersInOrderOfFirstAppearance) {
    struct Case {
        int teams;
        Games games;
        const char* tidy;
    } cases[] = {
        {9, {{5, 9, 2}, {9, 4, 5}, {1, 2, 3}}, "1-2-3, 2-4-1, 5-3-6"},
        {9, {{1, 2, 3}, {2, 4, 1}, {5, 3, 6}}, "1-2-3, 2-4-1, 5-3-6"},  // already tidy
        {7, {{0, 7, 3}, {3, 5, 7}}, "0-1-2, 2-3-1"},                     // an empty slot stays
        {4, {{4, 4, 1}, {2, 0, 4}}, "1-1-2, 3-0-1"},
    };
    for (const Case& c : cases) {
        Planner p;
        EXPECT_EQ(Tidy(p, c.teams, c.games), "");
        EXPECT_EQ(common::GridText(p.form.Grid), c.tidy);
    }
}

// Tidy adds exactly 2 + 9 lines after the memo's first `before` lines, and the first of them is
// the tidied grid in two-digit form. The busy cursor is set once and cleared once.
TEST(Tidy, ReportsWithoutAnEmptyLineAndOffersGoAgain) {
    Planner p;
    const std::size_t before = 2 + 9 + 1;
    EXPECT_EQ(Tidy(p, 9, {{5, 9, 2}, {9, 4, 5}, {1, 2, 3}}), "");
    const auto& lines = p.form.GridMemo.Lines();
    ASSERT_EQ(lines.size(), before + 2 + 9);
    EXPECT_EQ(lines[before], "01 02 03;  02 04 01;  05 03 06;  ");
    EXPECT_NE(lines.back(), "");
    EXPECT_TRUE(p.form.GoButton.Enabled());
    EXPECT_FALSE(p.form.TidyButton.Enabled());
    EXPECT_FALSE(p.form.StopFlag);
    EXPECT_FALSE(p.host.Busy());
    EXPECT_EQ(p.host.cursorChanges, (std::vector<bool>{true, false}));
}

TEST(Tidy, KeepsWhoMeetsWhomUpToTheNewNumbers) {
    Planner p;
    p.Click(p.form.SetupButton);
    p.StopAfter(100);
    p.Click(p.form.GoButton);
    const partial::TGrid before = p.form.Grid;
    p.Click(p.form.TidyButton);
    // One renumbering maps every cell of the old grid to the new one.
    std::vector<int> map(32, -1);
    for (int g = 0; g < 93; ++g)
        for (int s = 0; s < 3; ++s) {
            int& to = map[std::size_t(before(g, s))];
            // The first cell holding an old number records its new number, and every later cell
            // must agree with it.
            if (to < 0) to = p.form.Grid(g, s);
            EXPECT_EQ(to, p.form.Grid(g, s));
        }
    // The first game holds three different teams, so tidying numbers them 1, 2 and 3.
    EXPECT_EQ(common::GridText(p.form.Grid).substr(0, 6), "1-2-3,");
}

// Team 5 in a three-team grid cannot be renumbered within range. The message is returned, and the
// host is no longer busy afterwards.
TEST(Tidy, AValueAboveTheTeamsIsARangeError) {
    Planner p;
    EXPECT_EQ(Tidy(p, 3, {{1, 2, 5}}), "Range check error");
    EXPECT_FALSE(p.host.Busy());
}

}  // namespace
