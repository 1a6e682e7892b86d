/*
 * Checks the text that ShowGrid and ShowScore append to the grid memo. That text is a grid line, a
 * header listing the slot colours, and one row per team with its chart, difficulty, number, colour
 * counts and who-plays-who, followed by score lines. The Report fixture loads a fixed grid through
 * Planner::Prepare, optionally with session lengths. Show scores the grid before showing it,
 * because the rows depend on that scoring, and returns only the lines it added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using partial_test::Planner;
using Games = std::vector<std::vector<int>>;
using Lines = std::vector<std::string>;

class Report : public ::testing::Test {
protected:
    void Prepare(int teams, int gamesPerTeam, const Games& games, const char* sessions = "") {
        p.Prepare(teams, gamesPerTeam, games, sessions);
    }
    // Scores the grid and returns the lines of its report.
    Lines Show() {
        // Lines already in the memo are skipped so each call returns just its own report.
        const std::size_t from = p.form.GridMemo.Count();
        p.form.ScoreGrid(p.form.Grid);
        p.form.ShowGrid(p.form.Grid);
        return p.LinesFrom(from);
    }
    Planner p;
};

// Setup's seven-team grid shifts each game by one team. Every team plays each colour once and
// meets each other team once, and the difficulties fall by about 0.17 per team.
TEST_F(Report, SevenTeamSetup) {
    p.Size(7, 3);
    EXPECT_EQ(p.Click(p.form.SetupButton), "");
    EXPECT_EQ(p.form.GridMemo.Lines(), (Lines{
        "01 02 04;  02 03 05;  03 04 06;  04 05 07;  05 06 01;  06 07 02;  07 01 03;  ",
        "GamesDifficulty   #  RBG  Who-plays-who",
        "R...G.B   4.50   1  111  \\111111",
        "BR...G.   4.33   2  111  1\\11111",
        ".BR...G   4.17   3  111  11\\1111",
        "G.BR...   4.00   4  111  111\\111",
        ".G.BR..   3.83   5  111  1111\\11",
        "..G.BR.   3.67   6  111  11111\\1",
        "...G.BR   3.50   7  111  111111\\",
        "",
    }));
}

// The host's decimal separator appears in the difficulty column, an empty slot prints as 00, and
// teams with no games show dots and a difficulty of -1.
TEST_F(Report, EmptySlotsTeamsWithoutGamesAndTheDecimalSeparator) {
    p.host.separator = ',';
    Prepare(4, 1, {{1, 2, 0}, {0, 1, 2}});
    EXPECT_EQ(Show(), (Lines{
        "01 02 00;  00 01 02;  ",
        "GamesDifficulty   #  RBG  Who-plays-who",
        "RB   1,00   1  110  \\2..",
        "BG   0,50   2  011  2\\..",
        "..  -1,00   3  000  ..\\.",
        "..  -1,00   4  000  ...\\",
    }));
}

// The cases pair each session string with the header padding and team 1's row spacing that result.
TEST_F(Report, SessionSpacesAndHeaderMarks) {
    // Team 1 plays R in every game, so its row shows where the sessions start.
    struct Case {
        const char* sessions;
        int games;
        std::string header;  // between "Games" and "Difficulty"
        std::string row;     // team 1's games and the space after them
    } cases[] = {
        {"", 10, "  ", "RRRRRRRRRR "},
        // 5 lies outside the marked games 6 … 7.
        {"5;5", 10, "  ", "RRRRR RRRRR "},
        {"4,4", 12, "   ; ", "RRRR RRRR RRRR "},
        {"8,8;8", 30, "   ," + std::string(7, ' ') + " ;" + std::string(7, ' ') + " ;" + std::string(3, ' '),
         "RRRRRRRR RRRRRRRR RRRRRRRR RRRRRR "},
    };
    for (const Case& c : cases) {
        Games games(static_cast<std::size_t>(c.games), std::vector<int>{1, 2, 3});
        Prepare(3, c.games, games, c.sessions);
        const Lines lines = Show();
        EXPECT_EQ(lines[1], "Games" + c.header + "Difficulty   #  RBG  Who-plays-who") << c.sessions;
        EXPECT_EQ(lines[2].substr(0, c.row.size()), c.row) << c.sessions;
    }
}

// With nine or more games a space separates "Games" from "Difficulty".
TEST_F(Report, FewerThanNineGamesHaveABareHeader) {
    Prepare(3, 1, {{1, 2, 3}});
    EXPECT_EQ(Show()[1], "GamesDifficulty   #  RBG  Who-plays-who");
    Games nine(9, std::vector<int>{1, 2, 3});
    Prepare(3, 9, nine);
    EXPECT_EQ(Show()[1], "Games Difficulty   #  RBG  Who-plays-who");
}

TEST_F(Report, TeamsInSeveralSlotsOfAGame) {
    Prepare(4, 1, {{1, 2, 1, 3}, {1, 1, 1, 2}, {4, 4, 4, 4}, {3, 2, 2, 1}, {2, 3, 4, 2}});
    const Lines lines = Show();
    // Slots 0 and 2 give "2", 0 to 2 "3", all four "4", 1 and 2 "2"; slots 0 and 3 are no pair:
    // the later slot's colour wins.
    EXPECT_EQ(lines[2].substr(0, 5), "23.Y.");
    EXPECT_EQ(lines[3].substr(0, 5), "BY.2Y");
    EXPECT_EQ(lines[5].substr(0, 5), "..4.G");
    // Four slots add Y to the colour list in the header.
    EXPECT_EQ(lines[1], "GamesDifficulty   #  RBGY  Who-plays-who");
}

// Counts past 9 use one character each: 10 is a and 35 is z, then 36 is @, 37 is A and 61 is Y,
// and 62 shows ?.
TEST_F(Report, CountDigits) {
    struct Case {
        int meetings;
        char digit;
    } cases[] = {{9, '9'}, {10, 'a'}, {35, 'z'}, {36, '@'}, {37, 'A'}, {61, 'Y'}, {62, '?'}};
    for (const Case& c : cases) {
        Games games(static_cast<std::size_t>(c.meetings), std::vector<int>{1, 2, 3});
        Prepare(3, c.meetings, games);
        const std::string row = Show()[2];
        // Colour counts R, B, G of team 1, then who-plays-who with teams 1, 2, 3.
        EXPECT_EQ(row.substr(row.size() - 8), std::string(1, c.digit) + "00  \\" + c.digit + c.digit) << c.meetings;
    }
}

// Fifty-two slots use every colour letter shown in the header, and a fifty-third slot makes Setup
// fail with a range check error.
TEST_F(Report, FiftyTwoColoursAtMost) {
    Planner q;
    q.Size(52, 1, 52);
    EXPECT_EQ(q.Click(q.form.SetupButton), "");
    EXPECT_NE(q.form.GridMemo.Line(1).find("RBGYCMPOWADEFHIJKLNQSTUVXZabcdefghijklmnopqrstuvwxyz  Who"),
              std::string::npos);
    Planner r;
    r.Size(53, 1, 53);
    EXPECT_EQ(r.Click(r.form.SetupButton), "Range check error");
}

TEST_F(Report, ScoreLines) {
    Prepare(7, 3, {{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7}, {5, 6, 1}, {6, 7, 2}, {7, 1, 3}});
    const std::size_t from = p.form.GridMemo.Count();
    // ShowScore prints the given tries and shuffle counts on the line after the score.
    p.form.ShowScore(p.form.ScoreGrid(p.form.Grid), 12, 88);
    EXPECT_EQ(p.LinesFrom(from), (Lines{
        "Score: 1585 (TimesPlayed 0, PlaySelf 0, TimeOnSite 73, TeamsOnSite 2, MaxOnSite 3).",
        "Tries to match: 12 (shuffled 88)",
        "Back-to-backs: 2, 3, 4, 5, 6, 7, ",
        "Timestamp: TIME",
    }));
}

TEST_F(Report, LongDaysAndShortNightsWhenShown) {
    // A six-game day with team 1 at games 0 and 5, a night of one game, then game 6.
    Prepare(2, 1, {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}}, "6;1");
    p.form.ShowLongAndShort.SetChecked(true);
    const int32_t score = p.form.ScoreGrid(p.form.Grid);
    // 30 × (5 - 2)^2 / 8 + 3 × 16^2 + 2 one-game days × 2 - 2 empty days = 803.75
    EXPECT_EQ(p.form.TimeOnSiteScore, 804);
    const std::size_t from = p.form.GridMemo.Count();
    p.form.ShowScore(score, 1, 100);
    EXPECT_EQ(p.LinesFrom(from), (Lines{
        "Score: " + std::to_string(score) +
            " (TimesPlayed 0, PlaySelf 0, TimeOnSite 804, TeamsOnSite 0, MaxOnSite 1). Longest day: 5. Shortest night: 1.",
        "",
        "T 1 g   6 to   7: 16\t",
        "",
        "T 1 G   1 to   6: 6\t",
        "",
        "Tries to match: 1 (shuffled 100)",
        "Back-to-backs: ",
        "Timestamp: TIME",
    }));
}

}  // namespace
