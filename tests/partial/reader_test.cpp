/*
 * Feeds charts into the input memo, presses Read and checks the resulting grid, the report
 * appended to the grid memo, and the messages for charts that do not fit. A chart has one line per
 * team and one column per game, and a colour letter places that team in the game's slot of that
 * colour. Read strips tabs first, may shrink Teams to the number of lines, ignores what lies
 * beyond the grid and leaves cells marked "." as they were. Clear-paste-read replaces the memo
 * with the clipboard before reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>

#include "common/grid.h"
#include "common/text.h"
#include "test_host.h"

namespace {

using partial_test::Planner;
using Lines = std::vector<std::string>;

// Reads a chart into a fresh form sized for it; returns the message box shown, if any.
std::string Read(Planner& p, int teams, int gamesPerTeam, int perGame, const std::string& chart) {
    p.Size(teams, gamesPerTeam, perGame);
    p.form.InputMemo.SetText(chart);
    return p.Click(p.form.ReadButton);
}

// Cells are filled column by column: game 0 has team 1 on R and team 3 on G, giving 1-0-3. Game 3
// has team 1 on B, team 2 on R and team 3 on G, giving 2-1-3.
TEST(Read, TheChartNamesEachTeamsSlot) {
    Planner p;
    EXPECT_EQ(Read(p, 3, 4, 3, "R..B\n.B.R\nG.GG"), "");
    EXPECT_EQ(common::GridText(p.form.Grid), "1-0-3, 0-2-0, 0-0-3, 2-1-3");
    EXPECT_TRUE(p.form.GoButton.Enabled());
    EXPECT_EQ(p.form.PageControl1.ActivePage(), partial::kOutputPage);
    const Lines& lines = p.form.GridMemo.Lines();
    // The report has a leading blank line, the grid line and header, three team rows, then the
    // score, back-to-back, timestamp and closing blank lines.
    ASSERT_EQ(lines.size(), 1u + 2 + 3 + 4);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "01 00 03;  00 02 00;  00 00 03;  02 01 03;  ");
    // A second form scores the same grid with all target difficulties zero, which yields the score
    // and back-to-back text the report must show.
    Planner check;
    check.Size(3, 4, 3);
    check.form.SizeArrays();
    check.form.Grid = p.form.Grid;
    check.form.TargetDifficulties.Fill(0.0);
    const int32_t score = check.form.ScoreGrid(check.form.Grid);
    EXPECT_EQ(lines[6], common::Sprintf("Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d)", score,
                                        check.form.TimesPlayedScore, check.form.PlaySelfScore,
                                        check.form.TimeOnSiteScore));
    EXPECT_EQ(lines[7], "Back-to-backs: " + check.form.BackToBackText);
    EXPECT_EQ(lines[8], "Timestamp: TIME");
    EXPECT_EQ(lines[9], "");
}

TEST(Read, LettersAndOtherCharacters) {
    struct Case {
        int perGame;
        const char* chart;
        const char* grid;
    } cases[] = {
        {3, "Y\nr\nb", "2-3-1"},          // "Y" is the third colour in games of three
        {4, "Y\nr\nb\ng", "2-3-4-1"},     // … and the fourth in games of four
        {4, "y\nG\nR\nB", "3-4-2-1"},
        {3, "R\n7\nB", "1-3-0"},          // a digit plays without a slot
        {3, "x\nR\nB", "2-3-0"},          // so does another letter
        {3, "R\n \n-\nB", "1-4-0"},       // anything else does not play
        {6, "C\nM\nR\nB\nG\nY", "3-4-5-6-1-2"},  // the report's colour alphabet
        {3, "C\nB\nR", "3-2-0"},          // a colour the game lacks places nothing
    };
    for (const Case& c : cases) {
        Planner p;
        // Each case sizes the form with one team per chart line, that is, the newline count plus
        // one.
        const int teams = static_cast<int>(std::count(c.chart, c.chart + std::string(c.chart).size(), '\n')) + 1;
        p.Size(teams, 1, c.perGame);
        // A total of one game keeps each chart line to a single column.
        p.Type(p.form.TotalGamesEdit, "1");
        p.form.InputMemo.SetText(c.chart);
        EXPECT_EQ(p.Click(p.form.ReadButton), "") << c.chart;
        EXPECT_EQ(common::GridText(p.form.Grid), c.grid) << c.chart;
    }
}

// Game 2 (column index 2) already holds teams 1, 2 and 3 in its three slots when team 4's R
// arrives. Read writes the warning in place of the leading blank line and keeps the first three
// teams.
TEST(Read, TooManyTeamsInAGame) {
    Planner p;
    Read(p, 4, 3, 3, "..R\n..B\n..G\n..R");
    const Lines& lines = p.form.GridMemo.Lines();
    EXPECT_EQ(lines[0], "Game 2 has too many teams!");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(p.form.Grid(2, 0), 1);
    EXPECT_EQ(p.form.Grid(2, 1), 2);
    EXPECT_EQ(p.form.Grid(2, 2), 3);
}

// The default form has 31 teams, but only ten chart lines arrive, so Teams drops to 10 and the
// total becomes 10 × 9 / 3 = 30. Team t's R sits in column t-1, so game 9 gets team 10 in slot R.
TEST(Read, FewerLinesThanTeamsSetsTheTeams) {
    Planner p;
    std::string chart;
    for (int t = 0; t < 10; ++t) chart += std::string(static_cast<std::size_t>(t), '.') + "R\n";
    p.form.InputMemo.SetText(chart);
    EXPECT_EQ(p.Click(p.form.ReadButton), "");
    EXPECT_EQ(p.form.Teams.Value(), 10);
    EXPECT_EQ(p.form.TotalGames.Caption(), "30");
    EXPECT_EQ(p.form.Grid.Games(), 30);
    EXPECT_EQ(p.form.Grid(9, 0), 10);
}

// Two teams, two games per team and two per game make 2 games, so only the first two characters of
// the first two lines are read.
TEST(Read, LinesAndColumnsBeyondTheGridAreIgnored) {
    Planner p;
    EXPECT_EQ(Read(p, 2, 2, 2, "RBRBRB\nBRBRBR\nRRRRRR"), "");
    EXPECT_EQ(p.form.Teams.Value(), 2);
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2, 2-1");
}

// Team 3's "." leaves the 3 stored by hand in slot G, while B and R overwrite the other two slots.
TEST(Read, CellsTheChartLeavesOpenKeepTheirContents) {
    Planner p;
    p.Size(3, 1);
    p.Click(p.form.SetupButton);  // 3 teams, 1 game: 1-2-1
    p.form.Grid(0, 2) = 3;
    p.form.InputMemo.SetText("B\nR\n.");
    p.Click(p.form.ReadButton);
    EXPECT_EQ(common::GridText(p.form.Grid), "2-1-3");
}

TEST(Read, TabsAreRemovedFirst) {
    Planner p;
    EXPECT_EQ(Read(p, 2, 2, 2, "R\t.\nB\tR\n"), "");
    EXPECT_EQ(p.form.InputMemo.Lines(), (Lines{"R.", "BR"}));
    // Team 1's "." in game 1 leaves that slot empty, hence 2-0.
    EXPECT_EQ(common::GridText(p.form.Grid), "1-2, 2-0");
}

// RemoveTabs deletes only tabs, keeping spaces and line breaks. RemoveSpaces then deletes the
// spaces, and a line with no tab or space passes both unchanged.
TEST(Read, RemoveTabsAndSpaces) {
    Planner p;
    p.form.InputMemo.SetText("R\t B\t\n  G \nnone");
    p.Click(p.form.RemoveTabsButton);
    EXPECT_EQ(p.form.InputMemo.Lines(), (Lines{"R B", "  G ", "none"}));
    p.Click(p.form.RemoveSpacesButton);
    EXPECT_EQ(p.form.InputMemo.Lines(), (Lines{"RB", "G", "none"}));
}

// The four old lines are replaced by the clipboard's three, and the CRLF endings leave no extra
// line behind.
TEST(Read, ClearPasteReadReadsTheClipboard) {
    Planner p;
    p.Size(3, 4);
    p.form.InputMemo.SetText("old\nlines\nhere\nand more");
    p.host.clipboard = "R..B\r\n.B.R\r\nG.GG\r\n";
    EXPECT_EQ(p.Click(p.form.ClearPasteReadButton), "");
    EXPECT_EQ(p.form.InputMemo.Count(), 3u);
    EXPECT_EQ(common::GridText(p.form.Grid), "1-0-3, 0-2-0, 0-0-3, 2-1-3");
}

// An empty clipboard gives one line, so Teams becomes 1 and scoring divides by zero.
TEST(Read, AnEmptyMemoLeavesOneTeamAndTheScoreDividesByZero) {
    Planner p;
    p.host.clipboard = "";
    EXPECT_EQ(p.Click(p.form.ClearPasteReadButton),
              "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more and press Setup.");
    EXPECT_EQ(p.form.Teams.Text(), "1");
}

// The range error stops reading at its cell, yet the report is still written, with a blank line,
// the grid line, header, two team rows and four score lines. In the second case the chart has 3 ×
// 2 / 2 = 3 games, and the cells before the failing "Y" at row 2, column 1 are already filled.
TEST(Read, ARangeErrorIsShownWithItsPlaceAndTheReportFollows) {
    Planner p;
    // Two teams per game have no third slot for "G".
    EXPECT_EQ(Read(p, 2, 2, 2, "G.\n.R"), "Range check error. row: 0; col: 0.");
    EXPECT_EQ(p.host.messages, (Lines{"Range check error. row: 0; col: 0."}));
    EXPECT_EQ(common::GridText(p.form.Grid), "0-0, 0-0") << "reading stopped at the error";
    const Lines& lines = p.form.GridMemo.Lines();
    EXPECT_EQ(lines.size(), 1u + 2 + 2 + 4);
    EXPECT_EQ(lines[1], "00 00;  00 00;  ");
    Planner q;
    Read(q, 3, 2, 2, "RB\nB.\n.Y");
    EXPECT_EQ(q.host.messages, (Lines{"Range check error. row: 2; col: 1."}));
    EXPECT_EQ(common::GridText(q.form.Grid), "1-2, 0-1, 0-0");
}

// A report's team rows read back into the grid they show, with the same score.
TEST(Read, AReportsTeamRowsReadBack) {
    // Cases with go set run a bounded search first, so the report read back is not just the Setup
    // grid.
    struct Case {
        int teams, gamesPerTeam, perGame;
        bool go;
    } cases[] = {{7, 3, 3, true}, {12, 3, 6, false}, {9, 4, 4, true}};
    for (const Case& c : cases) {
        Planner p;
        p.Size(c.teams, c.gamesPerTeam, c.perGame);
        p.form.edtDifficulty2.SetText("0");
        p.Click(p.form.SetupButton);
        if (c.go) {
            p.StopAfter(200);
            p.Click(p.form.GoButton);
        }
        const Lines& lines = p.form.GridMemo.Lines();
        // The last report: its grid line, header and team rows.
        std::size_t header = lines.size();
        // The search walks backwards to the last header, so only the final report's team rows are
        // taken.
        while (lines[--header].rfind("Games", 0) != 0) {
        }
        std::string chart;
        for (int t = 0; t < c.teams; ++t) chart += lines[header + 1 + std::size_t(t)] + "\n";
        const int32_t score = p.form.ScoreGrid(p.form.Grid);

        Planner q;
        q.Size(c.teams, c.gamesPerTeam, c.perGame);
        q.form.InputMemo.SetText(chart);
        EXPECT_EQ(q.Click(q.form.ReadButton), "");
        EXPECT_EQ(q.form.Grid, p.form.Grid) << c.teams << " teams, " << c.perGame << " per game";
        const Lines& read = q.form.GridMemo.Lines();
        // The score line sits fourth from the end, ahead of the back-to-back, timestamp and blank
        // lines.
        EXPECT_EQ(read[read.size() - 4].rfind("Score: " + std::to_string(score) + " (", 0), 0u) << read[read.size() - 4];
    }
}

}  // namespace
