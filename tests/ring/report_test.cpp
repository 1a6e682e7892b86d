/*
 * Tests of the ring form's memo report. Each report starts with one grid line, with rounds
 * separated by ";  " and rings by "; ", and then gives one line per player. A player line holds
 * the round marks (each round's ring digit, or X), the player number, the games count and the row
 * of meeting counts, with a backslash on the player's own column. The Report helper sets up the
 * given sizes and, when a grid is given, returns only the lines that ShowGrid adds for it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using ring_test::Planner;
using Lines = std::vector<std::string>;

Lines Report(Planner& p, int players, int games, int rings, const ring_test::Games& grid = {}) {
    p.Size(players, games, rings);
    p.Click(p.form.SetupButton);
    // With no grid given, the whole memo is returned, which is Setup's own report.
    if (grid.empty()) return p.form.GridMemo.Lines();
    Planner::SetGrid(p.form.Grid, grid);
    // The memo length is taken before counting and showing, so only ShowGrid's lines come back.
    // The plays are recounted first so that the report matches the grid that was written.
    const std::size_t from = p.form.GridMemo.Count();
    p.form.CountPlays(p.form.Grid);
    p.form.ShowGrid(p.form.Grid);
    return p.LinesFrom(from);
}

// Setup deals players in order: six players in two rings fill one round per game, so players 1–3
// play ring 1 in both rounds and meet each other twice.
TEST(Report, SetupWritesTheGridLineAndOnePlayerLineEach) {
    Planner p;
    EXPECT_EQ(Report(p, 6, 2, 2), (Lines{"01 02 03; 04 05 06;  01 02 03; 04 05 06;  ",
                                         "11    1  2  \\22...",
                                         "11    2  2  2\\2...",
                                         "11    3  2  22\\...",
                                         "22    4  2  ...\\22",
                                         "22    5  2  ...2\\2",
                                         "22    6  2  ...22\\"}));
}

TEST(Report, RoundMarksShowRingsAndDoubles) {
    Planner p;
    const Lines lines = Report(p, 6, 2, 3, {{1, 1, 2}, {3, 4, 5}, {6, 2, 3}});
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "01 01 02; 03 04 05; 06 02 03;  ");
    EXPECT_EQ(lines[1], "X    1  2  \\2....");  // twice in one game
    EXPECT_EQ(lines[2], "X    2  2  2\\1..1");  // rings 1 and 3 of one round
    EXPECT_EQ(lines[4], "2    4  1  ..1\\1.");  // ring 2

    // A last round with fewer games than rings still gets its mark.
    Planner seven;
    // Seven players with 2 games each fill 14 slots, giving five games, with two in the last
    // round. Player 1 plays games 1 and 3 in round one, hence X, then ring 2 of round two. Player
    // 7 plays ring 3 and then ring 2.
    const Lines dealt = Report(seven, 7, 2, 3);
    EXPECT_EQ(dealt[0], "01 02 03; 04 05 06; 07 01 02;  03 04 05; 06 07 01; ");
    EXPECT_EQ(dealt[1], "X2    1  3  \\21..12");
    EXPECT_EQ(dealt[3], "11    3  2  11\\11..");
    EXPECT_EQ(dealt[7], "32    7  2  21...1\\");
}

// Numbers take three digits once there are 100 players, and two digits up to 99.
TEST(Report, WideNumbersAndLetters) {
    Planner hundred;
    EXPECT_EQ(Report(hundred, 100, 3, 1)[0].substr(0, 28), "001 002 003;  004 005 006;  ");
    Planner ninetyNine;
    EXPECT_EQ(Report(ninetyNine, 99, 3, 1)[0].substr(0, 22), "01 02 03;  04 05 06;  ");

    // Ring 10 is "a"; so is a pair that meets ten times; the games count takes the room it needs.
    Planner rings;
    // Ten games in ten rings form a single round. Player 28 plays in the tenth game, so its ring
    // mark is "a".
    const Lines tenRings = Report(rings, 30, 1, 10);
    EXPECT_EQ(tenRings[1].substr(0, 1), "1");
    EXPECT_EQ(tenRings[28].substr(0, 1), "a");
    Planner often;
    // Three players meeting in ten one-ring rounds get ten ring-1 marks, a games count of 10, and
    // an "a" against each other player.
    const Lines tenGames = Report(often, 3, 10, 1);
    EXPECT_EQ(tenGames[1], "1111111111    1  10  \\aa");
}

}  // namespace
