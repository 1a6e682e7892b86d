#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_host.h"

namespace {

using full_test::Games;
using full_test::Planner;

// The colour and back-to-back terms: what the score holds beyond the five named terms.
int Unnamed(const Planner& p, int score) {
    const auto& f = p.form;
    return score - f.TimesPlayedScore - f.PlaySelfScore - f.TimeOnSiteScore - f.TeamsOnSiteScore - f.MaxOnSite;
}

TEST(ScoreGrid, PairsCostByHowOftenTheyMeet) {
    struct Case {
        int teams, perTeam;
        int meetings;  // of the pairs within the game (1, 2, 3); every other pair never meets
        int cost;      // of each of those three pairs
    } cases[] = {
        {24, 10, 1, 0}, {24, 10, 2, 65},              // avg = 20/23
        {21, 10, 1, 0}, {21, 10, 2, 40}, {21, 10, 3, 640},  // avg = 1
    };
    for (const Case& c : cases) {
        Planner p;
        p.Prepare(c.teams, c.perTeam, Games(static_cast<std::size_t>(c.meetings), {1, 2, 3}));
        p.form.ScoreGrid(p.form.Grid);
        const int pairs = c.teams * (c.teams - 1) / 2;
        EXPECT_EQ(p.form.TimesPlayedScore, 3 * c.cost + (pairs - 3) * 100) << c.teams << " teams, " << c.meetings;
    }
}

TEST(ScoreGrid, AGameWithARepeatedTeamCostsAThousandOnce) {
    Planner p;
    p.Prepare(6, 2, {{4, 4, 5}, {1, 2, 3}, {6, 6, 6}, {1, 5, 1}});
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_EQ(p.form.PlaySelfScore, 3000);
    EXPECT_EQ(p.form.Plays(3, 3), 2);  // team 4 meets itself in both directions
    EXPECT_EQ(p.form.Plays(5, 5), 6);
}

TEST(ScoreGrid, WithoutBreaksASpanBeyondThreeGamesPerGameCostsItsCube) {
    // One game per team: a span of 3 is free, each game more costs the cube of the excess.
    Planner p;
    Games games(12, {5, 6, 7});
    games[0] = {1, 6, 7};
    games[3] = {1, 6, 7};   // team 1: span 3, free
    games[1] = {2, 6, 7};
    games[11] = {2, 6, 7};  // team 2: span 10, (10 - 3)³ = 343
    games[2] = {3, 4, 7};
    games[8] = {3, 4, 7};   // teams 3 and 4: span 6, 27 each
    p.Prepare(7, 1, games);
    p.form.ScoreGrid(p.form.Grid);
    // Team 5 spans 4 to 10 (27), teams 6 and 7 every game (8³ each).
    EXPECT_EQ(p.form.TimeOnSiteScore, (343 + 27 + 27 + 27 + 512 + 512) / 25);
    // Without breaks no wait is filled: three teams on site in every game.
    EXPECT_EQ(p.form.TeamsOnSiteScore, 12 * 3 / 10);
    EXPECT_EQ(p.form.MaxOnSite, 3);
}

TEST(ScoreGrid, BreaksCutTheGamesIntoSegments) {
    // 30 games, a break after game 10: segments 0-9 and 10-28; game 29 lies in neither.
    // Teams 2 and 3 play every game, team 4 every game but one, team 1 only that one. With
    // 10 games per team every segment a team plays in costs the least charge, 1000.
    struct Case {
        int game;      // team 1's one game
        int onSite;    // the time-on-site term
    } cases[] = {
        {5, (6000 + 1000) / 25},   // within segment 0: charged
        {28, (6000 + 1000) / 25},  // the last game of segment 1: charged
        {0, 6000 / 25},            // a segment's first game alone is not charged
        {10, 6000 / 25},
        {29, 6000 / 25},           // in no segment
    };
    for (const Case& c : cases) {
        Games games(30, {4, 2, 3});
        games[std::size_t(c.game)] = {1, 2, 3};
        Planner p;
        p.Prepare(4, 10, games, "10");
        p.form.ScoreGrid(p.form.Grid);
        EXPECT_EQ(p.form.TimeOnSiteScore, c.onSite) << "team 1 at game " << c.game;
    }
}

TEST(ScoreGrid, ShortWaitsWithinASegmentAreSpentOnSite) {
    // Team 1 plays at 0 and 5 (a wait of four games: filled), then at 14 (nine after 5: not
    // filled), 15 and 23 (after two games in a row the look-ahead starts two on and misses 23),
    // and 31 (eight after a single game at 23: filled).
    std::vector<int> plays = {0, 5, 14, 15, 23, 31};
    Games games(40, {4, 2, 3});
    for (int g : plays) games[std::size_t(g)] = {1, 2, 3};
    Planner p;
    p.Prepare(4, 10, games, "35");
    const int score = p.form.ScoreGrid(p.form.Grid);
    std::string marks;
    for (int g = 0; g < 35; ++g) marks += p.form.OnSite(g, 0) ? '1' : '.';
    EXPECT_EQ(marks, "111111........11.......111111111...");
    // Filled waits count as teams on site.
    int onSite = 0;
    for (int g = 0; g < 40; ++g)
        for (int t = 0; t < 4; ++t) onSite += p.form.OnSite(g, t);
    EXPECT_EQ(p.form.TeamsOnSiteScore, onSite / 10);
    EXPECT_EQ(p.form.MaxOnSite, 4);
    EXPECT_GT(score, 0);

    // Without breaks nothing is filled.
    p.form.BreakAfter.SetText("");
    p.form.ScoreGrid(p.form.Grid);
    EXPECT_FALSE(p.form.OnSite(1, 0));
}

TEST(ScoreGrid, ColoursCostOnlyBeyondTheRoundedShare) {
    // Ten games, four teams: the share is 2.5, rounded to the even 2. Six colour counts of 3.
    const Games cycle = {{1, 2, 3}, {4, 1, 2}, {3, 4, 1}, {2, 3, 4}};
    Games games;
    for (int g = 0; g < 10; ++g) games.push_back(cycle[std::size_t(g % 4)]);
    Planner p;
    p.Prepare(4, 8, games);
    const int score = p.form.ScoreGrid(p.form.Grid);
    const int backToBacks = 250 * 2 * 9;  // two teams carry over from every game to the next
    EXPECT_EQ(Unnamed(p, score), 6 + backToBacks);
}

TEST(ScoreGrid, BackToBacksAreListedInTheSlotOrderOfTheFirstGame) {
    Planner p;
    p.Prepare(6, 1, {{1, 2, 3}, {3, 1, 5}});
    const int score = p.form.ScoreGrid(p.form.Grid);
    EXPECT_EQ(p.form.BackToBackText, "1, 3, ");
    // The share of 2 games among 6 teams rounds to 0: each of the six slots held costs 1.
    EXPECT_EQ(Unnamed(p, score), 500 + 6);
}

TEST(ScoreGrid, FailuresEndWithTheirMessage) {
    struct Case {
        const char* breaks;
        int teams;  // typed after Setup
        const char* message;
    } cases[] = {
        {"a", 6, "'a' is not a valid integer value"},
        {"5,x", 6, "'x' is not a valid integer value"},
        {"11", 6, "Range check error: the break 11 lies past the last game (10); type breaks from 0 to 10."},
        {"3,11", 6, "Range check error: the break 11 lies past the last game (10); type breaks from 0 to 10."},
        {"10", 6, ""},  // a break at the last game is valid
        {"0", 6, ""},
        {"-1", 6, "Range check error: the break -1 lies before the first game; type breaks from 0 to 10."},
        {"-3,-1", 6, "Range check error: the break -3 lies before the first game; type breaks from 0 to 10."},
        {"7,3", 6, ""},  // breaks that go back give an empty segment
        // Teams typed since Setup: more have no room in the tables, fewer would leave the
        // others' games unscored.
        {"", 7,
         "Range check error: the number of teams is now 7, but the grid was set up for 6; set it back to 6 or press "
         "Setup again."},
        {"", 5,
         "Range check error: the number of teams is now 5, but the grid was set up for 6; set it back to 6 or press "
         "Setup again."},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Size(6, 5);
        p.form.BreakAfter.SetText(c.breaks);
        p.Click(p.form.SetupButton);
        p.Type(p.form.Teams, std::to_string(c.teams));
        EXPECT_EQ(p.Run([&] { p.form.ScoreGrid(p.form.Grid); }), c.message) << c.breaks << " " << c.teams;
    }
    Planner one;
    one.Size(1, 3);
    one.Click(one.form.SetupButton);
    EXPECT_EQ(one.Run([&] { one.form.ScoreGrid(one.form.Grid); }),
              "Floating point division by zero: a single team has no one to meet; set Teams to 2 or more and press "
              "Setup.");
}

TEST(ScoreGrid, ALargeGridOfManyTeamsScoresWithoutOverflow) {
    // 120 teams in turn over 360 games: every team waits about 320 games, far beyond 32 bits
    // before the division by 25.
    Planner p;
    p.Size(120, 9);
    p.Click(p.form.SetupButton);
    int score = 0;
    EXPECT_EQ(p.Run([&] { score = p.form.ScoreGrid(p.form.Grid); }), "");
    EXPECT_GT(p.form.TimeOnSiteScore, 2147483647 / 25);
    EXPECT_GT(score, p.form.TimeOnSiteScore);
}

}  // namespace
