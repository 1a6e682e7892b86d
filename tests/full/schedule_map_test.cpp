/*
 * Tests of BestSchedule, which turns the form's grid into a common::Schedule. They cover stretch
 * numbers between the breaks read at Setup, the slot letters, the teams in each game, and game
 * start times taken from the event settings. Before Setup the schedule is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/schedule.h"
#include "test_host.h"

namespace {

using full_test::Games;
using full_test::Planner;

// Six teams, each in three of the six games.
const Games kSixGames = {{1, 2, 3}, {4, 5, 6}, {1, 4, 2}, {3, 6, 5}, {2, 6, 4}, {5, 3, 1}};

// Each game's stretch number, in game order.
std::vector<int32_t> Stretches(const common::Schedule& schedule) {
    std::vector<int32_t> stretches;
    for (const common::ScheduledGame& game : schedule.games) stretches.push_back(game.stretch);
    return stretches;
}

TEST(FullSchedule, StretchesBetweenTheBreaksListedAtSetup) {
    struct Case {
        const char* breaks;
        std::vector<int32_t> stretches;
    } cases[] = {
        {"", {1, 1, 1, 1, 1, 1}},
        {"2,4", {1, 1, 2, 2, 3, 3}},
        {"4, 2", {1, 1, 2, 2, 3, 3}},
        // Repeated, no number, before the first or after the last game: nothing to divide.
        {"2,2,x,0,-1,6,9", {1, 1, 2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Prepare(6, 3, kSixGames, c.breaks);
        const common::Schedule schedule = p.form.BestSchedule();
        EXPECT_EQ(schedule.shape, common::TimeShape::kBreaks);
        EXPECT_EQ(Stretches(schedule), c.stretches) << c.breaks;
    }
}

TEST(FullSchedule, SlotsTeamsAndTimes) {
    Planner p;
    p.Prepare(6, 3, kSixGames, "2,4");
    // Team 5 then holds slots R and B of game 5, so its colour counts are R 1, B 2, Y 1.
    p.form.Grid(5, 1) = 5;            // a team in two slots of one game stands in both
    p.form.BreakAfter.SetText("1");  // read by the next Setup
    p.Type(p.form.Teams, "3");       // the grid keeps its six teams
    p.form.Event().GameMinutes.SetText("20");
    const common::Schedule schedule = p.form.BestSchedule();

    EXPECT_EQ(schedule.teams, 6);
    ASSERT_EQ(schedule.slots.size(), 3u);
    const std::string letters{schedule.slots[0].letter, schedule.slots[1].letter, schedule.slots[2].letter};
    EXPECT_EQ(letters, "RBY");
    EXPECT_EQ(schedule.games[5].teams, (std::vector<int32_t>{5, 5, 1}));
    // Stretches still follow the "2,4" read at Setup, not the "1" typed afterwards.
    EXPECT_EQ(Stretches(schedule), (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
    const common::TeamSummary five = common::SummariseTeam(schedule, 5);
    EXPECT_EQ(five.colourCounts, (std::vector<int32_t>{1, 2, 1}));

    std::vector<std::string> starts;
    for (const common::GameTime& time : common::ScheduleTimes(schedule, p.form.Event().Times()))
        starts.push_back(time.start.TimeText());
    // Games last 20 minutes from 09:00. Each break adds 30 minutes: 09:20 + 20 = 09:40, but the
    // next game starts at 10:10.
    EXPECT_EQ(starts, (std::vector<std::string>{"09:00", "09:20", "10:10", "10:30", "11:20", "11:40"}));
}

// Typed breaks alone give no schedule without a grid from Setup.
TEST(FullSchedule, EmptyBeforeSetup) {
    Planner p;
    p.form.BreakAfter.SetText("2");
    EXPECT_TRUE(p.form.BestSchedule().Empty());
}

}  // namespace
