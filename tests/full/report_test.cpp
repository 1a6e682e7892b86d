/*
 * Tests of the text the form writes to GridMemo. ShowGrid writes one line of games, then a row per
 * team with a letter for each game's slot, the team's colour counts and its meetings with every
 * team. ShowScore writes five lines. Each test reads only the lines added after the recorded
 * count, since earlier lines are already in the memo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using full_test::Games;
using full_test::Planner;
using Lines = std::vector<std::string>;

// Team 1's row: R in games 0 and 6, Y in 3 and 7, B in 5 gives colour counts 2, 1, 2. It meets
// team 2 in games 0 and 6, hence the first 2 after its own backslash.
TEST(ShowGrid, SixTeamsInTenGames) {
    Planner p;
    p.Size(6, 5);
    p.Click(p.form.SetupButton);
    EXPECT_EQ(p.form.GridMemo.Lines(),
              (Lines{"01 02 04; 02 03 05; 03 04 06; 04 05 01; 05 06 02; 06 01 03; 01 02 03; 05 06 01; 03 04 05; 02 04 06; ",
                     "R..Y.BRY..    1  212  \\22222",
                     "BR..Y.B..R    2  221  2\\2222",
                     ".BR..YY.R.    3  212  22\\222",
                     "Y.BR....BB    4  131  222\\22",
                     ".Y.BR..RY.    5  212  2222\\2",
                     "..Y.BR.B.Y    6  122  22222\\"}));
}

// Team 1 meets team 2 in 11 games and team 3 in 10, shown as b and a. Its red count of 11 sits
// unpadded before B 0 and Y 1, giving 1101.
TEST(ShowGrid, MarksRepeatedTeamsWaitsAndLargeCounts) {
    // Team 4 twice in game 0 and three times in game 2; team 1 red in eleven games and meeting
    // team 2 eleven times; team 3 waits on site in game 1 between its games.
    Games games = {{4, 4, 1}, {1, 2, 5}, {4, 4, 4}};
    for (int g = 0; g < 10; ++g) games.push_back({1, 2, 3});
    Planner p;
    p.Prepare(5, 1, games);
    // OnSite is cleared after Prepare, so the one wait set here, team 3 in game 1, is the only '-'
    // in the rows.
    p.form.OnSite.Fill(0);
    p.form.CountPlays(p.form.Grid);
    p.form.OnSite(1, 2) = 1;
    const std::size_t from = p.form.GridMemo.Count();
    p.form.ShowGrid(p.form.Grid);
    const Lines lines = p.LinesFrom(from);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "YR.RRRRRRRRRR    1  1101  \\ba21");
    EXPECT_EQ(lines[2], ".B.BBBBBBBBBB    2  0110  b\\a.1");
    EXPECT_EQ(lines[3], ".-.YYYYYYYYYY    3  0010  aa\\..");
    EXPECT_EQ(lines[4], "2.3..........    4  221  2..\\.");
    EXPECT_EQ(lines[5], ".Y...........    5  001  11..\\");
}

// Team numbers of three digits are written unpadded, and the output is one games line plus 120
// team rows.
TEST(ShowGrid, TeamsOfThreeDigitsBreakTheColumns) {
    Planner p;
    p.Prepare(120, 1, {{1, 100, 120}});
    p.form.CountPlays(p.form.Grid);
    const std::size_t from = p.form.GridMemo.Count();
    p.form.ShowGrid(p.form.Grid);
    EXPECT_EQ(p.form.GridMemo.Line(from), "01 100 120; ");
    EXPECT_EQ(p.LinesFrom(from).size(), 121u);
}

// MaxOnSite is 3 because each of the two games holds three different teams.
TEST(ShowScore, FiveLinesEndingWithAnEmptyOne) {
    Planner p;
    p.Prepare(6, 1, {{1, 2, 3}, {4, 5, 6}});
    const int score = p.form.ScoreGrid(p.form.Grid);
    const std::size_t from = p.form.GridMemo.Count();
    p.form.ShowScore(score, 7, 93);
    const auto& f = p.form;
    EXPECT_EQ(p.LinesFrom(from),
              (Lines{"Score: " + std::to_string(score) + " (TimesPlayed " + std::to_string(f.TimesPlayedScore) +
                         ", PlaySelf 0, TimeOnSite " + std::to_string(f.TimeOnSiteScore) + ", TeamsOnSite 0, MaxOnSite 3)",
                     "Tries to match: 7 (shuffled 93)", "Back-to-backs: ", "Timestamp: TIME", ""}));
}

}  // namespace
