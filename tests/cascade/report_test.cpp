#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using cascade_test::Planner;
using Lines = std::vector<std::string>;

Lines SetupReport(int teams, int perTeam) {
    Planner p;
    p.Size(teams, perTeam);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    return p.form.GridMemo.Lines();
}

TEST(Report, SevenTeamsAsPrinted) {
    // The mean opponents are the new grid's own.
    const Lines expected = {
        "01 02 03;  04 05 06;  07 01 02;  05 04 03;  01 07 06;  04 03 02;  07 06 05;  ",
        "R.B.R..   4.5   1  210  \\210012",
        "B.Y..Y.   3.2   2  012  2\\21001",
        "Y..Y.B.   3.0   3  012  12\\2100",
        ".R.B.R.   4.0   4  210  012\\210",
        ".B.R..Y   5.0   5  111  0012\\21",
        ".Y..Y.B   4.8   6  012  10012\\2",
        "..R.B.R   3.5   7  210  210012\\",
        "",
    };
    EXPECT_EQ(SetupReport(7, 3), expected);
}

TEST(Report, TeamsThatPlayThemselves) {
    // Team 1 holds R and Y of the first game: "2", and its diagonal counts the pair twice.
    EXPECT_EQ(SetupReport(3, 2), (Lines{"01 02 01;  03 02 03;  ", "2.   1.5   1  101  220", "BB   2.0   2  020  2\\2",
                                        ".2   2.5   3  101  022", ""}));
    // Counts past 9 go on through the characters after "9": 16 meetings show as "@". The mean
    // opponents 1.75 and 1.25 round to the even neighbour.
    const Lines two = SetupReport(2, 12);
    EXPECT_EQ(two[1], "R2R2R2R2   1.8   1  444  8@");
    EXPECT_EQ(two[2], "2R2R2R2R   1.2   2  444  @8");
}

TEST(Report, CountsPastTildeShowAsOneStar) {
    // Two teams meet twice in every game. 78 meetings are the last the characters after "9"
    // can show ("~"); from 80 on each count is one "*", so both team lines keep one column per
    // team and stay as long as each other.
    struct Case {
        int perTeam;
        const char* firstEnd;
        const char* secondEnd;
    } cases[] = {{58, "  X~", "  ~V"}, {59, "  X*", "  *X"}, {3000, "  **", "  **"}};
    for (const Case& c : cases) {
        const Lines report = SetupReport(2, c.perTeam);
        for (unsigned char ch : report[1] + report[2]) ASSERT_TRUE(ch >= ' ' && ch <= '~') << c.perTeam;
        EXPECT_EQ(report[2].size(), report[1].size()) << c.perTeam;
        EXPECT_EQ(report[1].substr(report[1].size() - 4), c.firstEnd) << c.perTeam;
        EXPECT_EQ(report[2].substr(report[2].size() - 4), c.secondEnd) << c.perTeam;
    }
}

TEST(Report, ATeamWithoutGamesShowsDotsAndABackslash) {
    const Lines report = SetupReport(21, 2);
    EXPECT_EQ(report[11], ".............." "   0.0  11  000  " "0000000000\\0000000000");
}

TEST(Report, WideTeamNumbers) {
    const Lines hundred = SetupReport(120, 3);
    const std::string& line = hundred[0];
    EXPECT_EQ(line.substr(line.size() - 28), "119 118 116;  120 119 117;  ");
    // Team 1000 (the mirror of team 1, in the last game (1000, 999, 997)) widens its number.
    const Lines thousand = SetupReport(1000, 1);
    EXPECT_EQ(thousand[1000].substr(334, 19), "  998.0 1000  100  ");
}

}  // namespace
