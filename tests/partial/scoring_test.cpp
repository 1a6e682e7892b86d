#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using partial_test::Planner;
using Games = std::vector<std::vector<int>>;

const Games kSevenTeams = {{1, 2, 4}, {2, 3, 5}, {3, 4, 6}, {4, 5, 7}, {5, 6, 1}, {6, 7, 2}, {7, 1, 3}};

class Scoring : public ::testing::Test {
protected:
    // Sizes the arrays for a grid, puts the grid in and leaves the weights at their defaults.
    void Prepare(int teams, int gamesPerTeam, const Games& games, const char* sessions = "") {
        p.Prepare(teams, gamesPerTeam, games, sessions);
    }
    // Every multiplier 0 but the ones given.
    void ZeroWeights() {
        auto& f = p.form;
        for (int32_t* w : {&f.PlaySelfWeight, &f.TimesPlayedWeight, &f.DayLengthWeight, &f.NightLengthWeight,
                           &f.NoGamesWeight, &f.OneGameWeight, &f.TeamsOnSiteWeight, &f.DifficultyWeight,
                           &f.Difficulty2Weight, &f.PerfectColourWeight, &f.BackToBackWeight})
            *w = 0;
    }
    int32_t Score() { return p.form.ScoreGrid(p.form.Grid); }

    Planner p;
};

TEST_F(Scoring, SevenTeamsMeetingOnceEach) {
    Prepare(7, 3, kSevenTeams);
    auto& f = p.form;
    // Colour 7 (every team on each colour once), back to back 6 × 250, time on site
    // round(30 × (9 + 4 + 4) / 7) = 73, teams on site 21 / 10 = 2, at most 3 on site, and
    // difficulty round(0.15) = 0.
    EXPECT_EQ(Score(), 7 + 1500 + 73 + 2 + 3);
    EXPECT_EQ(f.TimesPlayedScore, 0);
    EXPECT_EQ(f.PlaySelfScore, 0);
    EXPECT_EQ(f.TimeOnSiteScore, 73);
    EXPECT_EQ(f.TeamsOnSiteScore, 2);
    EXPECT_EQ(f.MaxOnSite, 3);
    EXPECT_EQ(f.BackToBackText, "2, 3, 4, 5, 6, 7, ");
    for (int a = 0; a < 7; ++a)
        for (int b = 0; b < 7; ++b) EXPECT_EQ(f.Plays(a, b), a == b ? 0 : 1);
    EXPECT_DOUBLE_EQ(f.Difficulties[0], 4.5);
    EXPECT_DOUBLE_EQ(f.Difficulties[6], 3.5);
    EXPECT_EQ(f.LongestDay, 0);
    EXPECT_EQ(f.ShortestNight, 2147483647);
}

TEST_F(Scoring, RepeatedMeetingsCostTheFourthPowerOfTheExcess) {
    // 11 teams, 3 games each: 0.6 meetings expected per pair; teams 1 and 2 meet twice.
    Prepare(11, 3, {{1, 2, 3}, {1, 2, 4}, {5, 6, 7}});
    Score();
    EXPECT_EQ(p.form.TimesPlayedScore, 192);  // round(1.4^4 × 50) = round(192.08)
    p.form.TimesPlayedWeight = 3;
    Score();
    EXPECT_EQ(p.form.TimesPlayedScore, 12);  // round(11.52)
}

TEST_F(Scoring, ATeamTwiceInAGamePlaysItself) {
    Prepare(3, 2, {{1, 2, 1}, {2, 3, 3}});
    Score();
    EXPECT_EQ(p.form.Plays(0, 0), 2);
    EXPECT_EQ(p.form.Plays(2, 2), 2);
    EXPECT_EQ(p.form.Plays(0, 1), 2);
    EXPECT_EQ(p.form.PlaySelfScore, 4000);
}

TEST_F(Scoring, ShortNightsOneGameDaysAndEmptyDays) {
    // Days of three games; team 1 plays games 2 and 3 only, so its night lasts one game.
    const Games games = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    struct Case {
        int32_t partial::TMainForm::*weight;
        int32_t value;
        int32_t timeOnSite;
    } cases[] = {
        {&partial::TMainForm::NightLengthWeight, 3, 256 * 3},  // 17 - 1 = 16, squared
        {&partial::TMainForm::OneGameWeight, 2, 2 * 2},        // both of team 1's days
        {&partial::TMainForm::NoGamesWeight, -1, -4},          // team 1's third day, team 2's three
    };
    for (const Case& c : cases) {
        Prepare(2, 2, games, "3;3");
        p.form.ShowLongAndShort.SetChecked(true);
        ZeroWeights();
        p.form.*c.weight = c.value;
        Score();
        EXPECT_EQ(p.form.TimeOnSiteScore, c.timeOnSite) << c.value;
        EXPECT_EQ(p.form.ShortNightsText, "T 1 g   3 to   4: 16\t");
        EXPECT_EQ(p.form.ShortestNight, 1);
    }
    p.form.ShowLongAndShort.SetChecked(false);
    Score();
    EXPECT_EQ(p.form.ShortNightsText, "");
}

TEST_F(Scoring, TheDayWalkAlwaysEnds) {
    // Team 1 plays the first game, team 2 the last; each empty day earns the no-games weight.
    struct Case {
        const char* sessions;
        int games;
        int sessionGames;  // the number of games when the sessions were read
        int emptyDays;
    } cases[] = {
        {"5;0;5", 15, 15, 6},  // a day of no games between two others, walked once for each team
        {"5;8", 10, 10, 2},    // the second day runs past the last game
        {"5", 15, 10, 3},      // the number of games changed since the sessions were read
    };
    for (const Case& c : cases) {
        Games games(static_cast<std::size_t>(c.games), std::vector<int>{0, 0, 0});
        games.front()[0] = 1;
        games.back()[0] = 2;
        Prepare(2, 1, games, c.sessions);
        p.Type(p.form.TotalGamesEdit, std::to_string(c.sessionGames));
        p.form.ReadSessionsAndWeights();
        ZeroWeights();
        p.form.NoGamesWeight = -1;
        Score();
        EXPECT_EQ(p.form.TimeOnSiteScore, -c.emptyDays) << c.sessions;
    }
}

TEST_F(Scoring, ShortWaitsBetweenGamesCountAsOnSite) {
    struct Case {
        int firstGame, secondGame;
        std::vector<int> onSite;
        int32_t timeOnSite;
    } cases[] = {
        {10, 13, {10, 11, 12, 13}, 2},  // the walk ends on the last game: a one-game penalty
        {10, 11, {10, 11}, 0},          // it steps past the last game: none
        {2, 10, {2, 3, 4, 5, 6, 7, 8, 9, 10}, 2},  // a wait of up to eight games is filled
        {2, 11, {2, 11}, 2},  // a longer one is not, but the walk still lands on the last game
        {3, 4, {3, 4}, 0},
        {5, 5, {5}, 2},
    };
    for (const Case& c : cases) {
        Games games(20, std::vector<int>{0, 0, 0});
        games[std::size_t(c.firstGame)][0] = 1;
        games[std::size_t(c.secondGame)][1] = 1;
        Prepare(2, 2, games, "20");
        ZeroWeights();
        p.form.OneGameWeight = 2;
        p.form.TeamsOnSiteWeight = 10;
        Score();
        std::vector<int> onSite;
        for (int g = 0; g < 20; ++g)
            if (p.form.OnSite(g, 0)) onSite.push_back(g);
        EXPECT_EQ(onSite, c.onSite) << c.firstGame << " & " << c.secondGame;
        EXPECT_EQ(p.form.TimeOnSiteScore, c.timeOnSite) << c.firstGame << " & " << c.secondGame;
        EXPECT_EQ(p.form.TeamsOnSiteScore, int(c.onSite.size())) << "filled games count as on site";
    }
}

TEST_F(Scoring, ASessionBreakInsideADayCountsAs32Games) {
    Games games(20, std::vector<int>{0, 0, 0});
    games[1][0] = 1;
    games[6][0] = 1;
    Prepare(2, 1, games, "4,4");
    p.form.ShowLongAndShort.SetChecked(true);
    ZeroWeights();
    p.form.DayLengthWeight = 2;
    Score();
    EXPECT_EQ(p.form.LongestDay, 37);
    // (37 - 2)^2 / 20 = 61.25, twice 122.5, rounded to the even 122.
    EXPECT_EQ(p.form.TimeOnSiteScore, 122);
    EXPECT_EQ(p.form.LongDaysText, "T 1 G   2 to   7: 38\t\r\n");
}

TEST_F(Scoring, WithoutSessionsTheWholeTournamentIsOneDay) {
    Games games(20, std::vector<int>{0, 0, 0});
    games[1][0] = 1;
    games[6][0] = 1;
    Prepare(2, 1, games);
    ZeroWeights();
    p.form.DayLengthWeight = 5;
    Score();
    EXPECT_EQ(p.form.TimeOnSiteScore, 4);  // 5 × (5 - 1)^2 / 20
    EXPECT_EQ(p.form.LongestDay, 0);
    EXPECT_EQ(p.form.LongDaysText, "");
}

TEST_F(Scoring, BackToBackOnlyWithinASession) {
    Games games(8, std::vector<int>{1, 2, 3});
    for (int g = 0; g < 8; ++g) games[std::size_t(g)] = {g % 2 ? 4 : 5, g % 2 ? 6 : 7, g % 2 ? 8 : 2};
    games[5] = {1, 3, 9};
    games[6] = {9, 4, 0};
    games[7] = {0, 5, 6};
    struct Case {
        const char* sessions;
        const char* backToBack;
    } cases[] = {{"", "9, "}, {"4", "9, "}, {"6", ""}, {"3,3", ""}};
    for (const Case& c : cases) {
        Prepare(9, 3, games, c.sessions);
        ZeroWeights();
        p.form.BackToBackWeight = 250;
        Score();
        EXPECT_EQ(p.form.BackToBackText, c.backToBack) << c.sessions;
    }
}

TEST_F(Scoring, EmptySlotsAreNeverBackToBack) {
    Prepare(4, 1, {{0, 0, 1}, {0, 0, 2}, {3, 0, 4}});
    ZeroWeights();
    p.form.BackToBackWeight = 250;
    Score();
    EXPECT_EQ(p.form.BackToBackText, "");
}

TEST_F(Scoring, ATeamInTwoSlotsOfTheNextGameIsListedTwice) {
    Prepare(3, 2, {{1, 2, 3}, {1, 1, 2}});
    ZeroWeights();
    p.form.BackToBackWeight = 10;
    p.form.TeamsOnSiteWeight = 0;
    Score();
    EXPECT_EQ(p.form.BackToBackText, "1, 1, 2, ");
}

TEST_F(Scoring, ScoreFromBeyondTheLastGameKeepsOnlyTheWholeGridTerms) {
    Prepare(7, 3, kSevenTeams, "3");
    const int32_t all = Score();
    p.form.ScoreFrom.SetText("9");
    const int32_t late = Score();
    auto& f = p.form;
    EXPECT_EQ(f.TimeOnSiteScore, 0);
    EXPECT_EQ(f.TeamsOnSiteScore, 0);
    EXPECT_EQ(f.MaxOnSite, 0);
    EXPECT_EQ(f.BackToBackText, "");
    EXPECT_EQ(f.Plays(0, 1), 1);
    EXPECT_EQ(late, 7) << "colour balance still counts";
    EXPECT_GT(all, late);
}

TEST_F(Scoring, ScoreFromSkipsTheEarlyGames) {
    Prepare(7, 3, kSevenTeams);
    p.form.ScoreFrom.SetText("3");
    ZeroWeights();
    p.form.BackToBackWeight = 1;
    p.form.TeamsOnSiteWeight = 10;
    EXPECT_EQ(Score(), 4 /* back to back from game 3 on */ + 15 /* 5 games × 3 */ + 3);
    EXPECT_EQ(p.form.BackToBackText, "4, 5, 6, 7, ");
}

TEST_F(Scoring, DifficultyCascadeAndColourTerms) {
    // Three teams in a Latin square: each plays each colour once; mean opponents 2.5, 2, 1.5.
    const Games latin = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
    struct Case {
        int32_t difficulty, difficulty2, perfectColour;
        int32_t score;
    } cases[] = {
        {8, 0, 0, 1},      // 8 × 2 × 0.5^4
        {0, 4, 0, 805},    // 4 × (10 × 2 × 0.5^4 + 100 + 100)
        {0, 0, -1, 3},     // every team's colours are equal
        {0, 0, 5, -15},
    };
    for (const Case& c : cases) {
        Prepare(3, 3, latin);
        ZeroWeights();
        p.form.TargetDifficulties.Fill(2.0);
        p.form.DifficultyWeight = c.difficulty;
        p.form.Difficulty2Weight = c.difficulty2;
        p.form.PerfectColourWeight = c.perfectColour;
        p.form.ScoreFrom.SetText("4");
        EXPECT_EQ(Score(), c.score) << c.difficulty << " " << c.difficulty2 << " " << c.perfectColour;
    }
    EXPECT_DOUBLE_EQ(p.form.Difficulties[0], 2.5);
    EXPECT_DOUBLE_EQ(p.form.Difficulties[2], 1.5);
}

TEST_F(Scoring, CascadeNeighboursThatFallOrTie) {
    struct Case {
        Games games;
        int32_t score;
    } cases[] = {
        // Means 4, 3, 2, 1 against targets 0: three falls of 100 and 10 × 1^4 each, plus
        // colour round(2.99).
        {{{1, 4}, {2, 3}}, 330 + 3},
        // Means 3, 3, 1.5 and -1 (no games): a tie of 11, two falls, 10 × (1.5^4 + 2.5^4),
        // plus colour round(4.39).
        {{{1, 3}, {2, 3}}, 11 + 200 + 441 + 4},
    };
    for (const Case& c : cases) {
        Prepare(4, 1, c.games);
        ZeroWeights();
        p.form.TargetDifficulties.Fill(0.0);
        p.form.Difficulty2Weight = 1;
        p.form.ScoreFrom.SetText("5");
        EXPECT_EQ(Score(), c.score);
    }
    EXPECT_DOUBLE_EQ(p.form.Difficulties[3], -1.0);
}

TEST_F(Scoring, TeamsOnSiteIsTruncatedTowardZero) {
    Prepare(7, 3, kSevenTeams);
    ZeroWeights();
    p.form.TeamsOnSiteWeight = -1;
    Score();
    EXPECT_EQ(p.form.TeamsOnSiteScore, -2);  // -21 / 10
    EXPECT_EQ(p.form.MaxOnSite, 3);
}

TEST_F(Scoring, OneTeamDividesByZero) {
    Planner q;
    q.Size(1, 9);
    EXPECT_EQ(q.Click(q.form.SetupButton),
              "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more and press Setup.");
    EXPECT_TRUE(q.form.GridMemo.Lines().empty());
}

TEST_F(Scoring, TeamsOutsideTheTablesAreRangeErrors) {
    Prepare(3, 1, {{1, 2, 4}});
    EXPECT_EQ(p.Run([&] { Score(); }), "Range check error");
    Prepare(3, 1, {{1, 2, -1}});
    EXPECT_EQ(p.Run([&] { Score(); }), "Range check error");
}

// Teams or Teams per game typed since the arrays were sized: more have no room in them, fewer
// teams would leave the others' games unscored.
TEST_F(Scoring, SizesChangedSinceTheArraysWereSizedAreRangeErrors) {
    struct Case {
        common::SpinEdit partial::TMainForm::*field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {&partial::TMainForm::Teams, "9",
         "Range check error: the number of teams is now 9, but the grid was set up for 7; set it back to 7 or press "
         "Setup again."},
        {&partial::TMainForm::Teams, "5",
         "Range check error: the number of teams is now 5, but the grid was set up for 7; set it back to 7 or press "
         "Setup again."},
        {&partial::TMainForm::TeamsPerGame, "4",
         "Range check error: the number of teams per game is now 4, but the grid was set up for 3; set it back to 3 "
         "or press Setup again."},
    };
    for (const Case& c : cases) {
        Planner q;
        q.Size(7, 3);
        q.Click(q.form.SetupButton);
        const std::size_t lines = q.form.GridMemo.Count();
        q.Type(q.form.*c.field, c.value);
        EXPECT_EQ(q.Click(q.form.GoButton), c.message);
        EXPECT_EQ(q.form.GridMemo.Count(), lines);
        EXPECT_FALSE(q.host.Busy());
    }
}

TEST_F(Scoring, ATotalBeyond32BitsIsARangeError) {
    Prepare(3, 1, {{1, 1, 1}, {1, 1, 1}});
    ZeroWeights();
    p.form.PlaySelfWeight = 1000000000;
    p.form.BackToBackWeight = 0;
    // 12 on the diagonal times 10^9 overflows the play-self sum itself.
    EXPECT_EQ(p.Run([&] { Score(); }), "Integer overflow");
    p.form.PlaySelfWeight = 0;
    p.form.BackToBackWeight = 200000000;
    p.form.TimesPlayedWeight = 0;
    p.form.DifficultyWeight = 2000000000;
    p.form.Difficulty2Weight = 2000000000;
    EXPECT_EQ(p.Run([&] { Score(); }),
              "Range check error: the score passes 2147483647, the largest it can hold; lower the multipliers on the "
              "Settings page, or plan fewer teams or games.");
}

}  // namespace
