#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/schedule.h"
#include "test_host.h"

namespace {

using partial_test::Planner;

// "day.session" of every game, space-separated ("0.0" without days).
std::string Places(const common::Schedule& schedule) {
    std::string text;
    for (const common::ScheduledGame& game : schedule.games)
        text += (text.empty() ? "" : " ") + std::to_string(game.day) + "." + std::to_string(game.session);
    return text;
}

const std::vector<std::vector<int>> kSixGames = {{1, 2, 3}, {4, 5, 6}, {1, 4, 2}, {3, 6, 5}, {2, 6, 4}, {5, 3, 1}};

TEST(PartialSchedule, DaysAndSessionsFollowTheSessionLengths) {
    struct Case {
        const char* lengths;
        common::TimeShape shape;
        const char* places;
    } cases[] = {
        {"", common::TimeShape::kOneAfterAnother, "0.0 0.0 0.0 0.0 0.0 0.0"},
        {"2,2;2", common::TimeShape::kDaysAndSessions, "1.1 1.1 1.2 1.2 2.1 2.1"},
        {"2,2,2", common::TimeShape::kDaysAndSessions, "1.1 1.1 1.2 1.2 1.3 1.3"},
        // An empty day keeps its date; an empty session its place in the day.
        {"2;0;2", common::TimeShape::kDaysAndSessions, "1.1 1.1 3.1 3.1 4.1 4.1"},
        {"1,0,1", common::TimeShape::kDaysAndSessions, "1.1 1.3 2.1 2.1 2.1 2.1"},
        // Lengths past the last game: the sessions beyond hold nothing.
        {"4,4", common::TimeShape::kDaysAndSessions, "1.1 1.1 1.1 1.1 1.2 1.2"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Prepare(6, 3, kSixGames, c.lengths);
        const common::Schedule schedule = p.form.BestSchedule();
        EXPECT_EQ(schedule.shape, c.shape) << c.lengths;
        EXPECT_EQ(Places(schedule), c.places) << c.lengths;
    }
}

TEST(PartialSchedule, SlotsTeamsNamesAndTimes) {
    Planner p;
    p.Prepare(6, 3, kSixGames, "2,2;2");
    p.form.Grid(1, 2) = 0;  // a slot Read left empty
    p.form.Event().EventDate.SetText("2027-03-06");
    p.form.Event().DayStart.SetText("08:00");
    p.form.Event().TeamNamesMemo.SetText("Ants\n\nCats");
    const common::Schedule schedule = p.form.BestSchedule();

    EXPECT_EQ(schedule.teams, 6);
    ASSERT_EQ(schedule.slots.size(), 3u);
    EXPECT_EQ(schedule.slots[2].letter, 'G');
    EXPECT_EQ(schedule.slots[2].name, "green");
    ASSERT_EQ(schedule.games.size(), 6u);
    EXPECT_EQ(schedule.games[0].number, 1);
    EXPECT_EQ(schedule.games[0].teams, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(schedule.games[1].teams, (std::vector<int32_t>{4, 5, common::kEmptySlot}));

    const common::TeamNames names = p.form.Event().Names();
    EXPECT_EQ(names.Name(schedule.games[0].teams[0]), "Ants");
    EXPECT_EQ(names.Name(schedule.games[0].teams[1]), "Team 2");

    const auto times = common::ScheduleTimes(schedule, p.form.Event().Times());
    EXPECT_EQ(times[2].start.TimeText(), "10:00") << "after two games and a break";
    EXPECT_EQ(times[4].start.DateText() + " " + times[4].start.TimeText(), "2027-03-07 08:00");
}

TEST(PartialSchedule, TheGridAsItStandsWhateverTheFieldsSay) {
    Planner p;
    EXPECT_TRUE(p.form.BestSchedule().Empty()) << "before Setup";

    p.Prepare(6, 3, kSixGames, "2");
    p.Type(p.form.Teams, "4");         // lowered since Setup: the grid keeps its teams 5 and 6
    p.Type(p.form.TeamsPerGame, "4");  // the grid keeps its three slots
    p.form.SessionLengths.SetText("1,1,1");  // read by the next Go, not yet
    p.form.Grid(0, 0) = 99;                  // no team has this number
    p.form.Grid(0, 1) = -2;
    p.form.Grid.Resize(8, 3);  // more games than the sessions read cover
    p.form.Grid(7, 0) = 6;
    const std::size_t lines = p.form.GridMemo.Count();

    const common::Schedule schedule = p.form.BestSchedule();
    EXPECT_EQ(schedule.teams, 6);
    EXPECT_EQ(schedule.slots.size(), 3u);
    EXPECT_EQ(schedule.games[0].teams, (std::vector<int32_t>{0, 0, 3}));
    EXPECT_EQ(schedule.games[3].teams, (std::vector<int32_t>{3, 6, 5}));
    EXPECT_EQ(schedule.games[7].teams, (std::vector<int32_t>{6, 0, 0}));
    EXPECT_EQ(Places(schedule), "1.1 1.1 2.1 2.1 2.1 2.1 2.1 2.1");
    EXPECT_EQ(p.form.GridMemo.Count(), lines);
}

// During a search the schedule shows the grid the reports show, every time the pump runs.
TEST(PartialSchedule, DuringASearchItIsTheBestGrid) {
    Planner p;
    p.Size(12, 4);
    p.Type(p.form.TotalGamesEdit, "16");
    p.form.SessionLengths.SetText("4,4;4");
    p.Click(p.form.SetupButton);
    int checked = 0;
    p.host.onPump = [&] {
        const common::Schedule schedule = p.form.BestSchedule();
        ASSERT_EQ(schedule.games.size(), 16u);
        for (int32_t g = 0; g < 16; ++g)
            for (int32_t s = 0; s < 3; ++s) ASSERT_EQ(schedule.games[g].teams[s], p.form.Grid(g, s));
        EXPECT_EQ(schedule.games[15].day, 3);
        if (++checked == 300) p.form.StopButton.Click();
    };
    EXPECT_EQ(p.Click(p.form.GoButton), "");
    EXPECT_EQ(checked, 300);
}

}  // namespace
