/*
 * Checks how the form's best grid becomes a common::Schedule. A prepared six-team grid must map to
 * three coloured slots and games numbered from 1, with start times and per-team summaries. During
 * Go Team, the schedule taken at each message pump must match the form's current grid game by
 * game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/schedule.h"
#include "test_host.h"

namespace {

using cascade_test::Games;
using cascade_test::Planner;

TEST(CascadeSchedule, GamesOneAfterAnotherInRedBlueAndYellow) {
    Planner p;
    p.Prepare(6, 3, {{1, 2, 3}, {4, 5, 6}, {1, 4, 2}, {3, 6, 5}, {2, 6, 4}, {5, 3, 3}});
    // Teams is typed after Setup, yet the schedule still reports the six teams the grid was built
    // for.
    p.Type(p.form.Teams, "9");  // raised since Setup: the grid still holds six teams
    const common::Schedule schedule = p.form.BestSchedule();
    EXPECT_EQ(schedule.shape, common::TimeShape::kOneAfterAnother);
    EXPECT_EQ(schedule.teams, 6);
    ASSERT_EQ(schedule.slots.size(), 3u);
    EXPECT_EQ(schedule.slots[1].letter, 'B');
    ASSERT_EQ(schedule.games.size(), 6u);
    EXPECT_EQ(schedule.games[5].number, 6);
    EXPECT_EQ(schedule.games[5].teams, (std::vector<int32_t>{5, 3, 3}));
    const auto times = common::ScheduleTimes(schedule, p.form.Event().Times());
    EXPECT_EQ(times[5].start.TimeText(), "10:15");
    const common::TeamSummary three = common::SummariseTeam(schedule, 3);
    // Team 3 is yellow in game 1, red in game 4, and blue and yellow in game 6, which gives one,
    // one and two.
    EXPECT_EQ(three.colourCounts, (std::vector<int32_t>{1, 1, 2})) << "game 6 holds it in blue and yellow";
    // Three waits match the two games between its games 1 and 4 and the one between 4 and 6.
    EXPECT_EQ(three.waits, 3);
    EXPECT_EQ(three.backToBacks, 0);
}

TEST(CascadeSchedule, DuringGoTeamItIsTheBestGrid) {
    Planner p;
    p.Size(9, 4);
    p.Click(p.form.SetupButton);
    int checked = 0;
    p.host.onPump = [&] {
        const common::Schedule schedule = p.form.BestSchedule();
        ASSERT_EQ(static_cast<int32_t>(schedule.games.size()), p.form.Grid.Games());
        for (int32_t g = 0; g < p.form.Grid.Games(); ++g)
            for (int32_t s = 0; s < 3; ++s) ASSERT_EQ(schedule.games[g].teams[s], p.form.Grid(g, s));
        // Stop at the 200th pump; the count checked after the run shows that no pump came after
        // the click.
        if (++checked == 200) p.form.StopButton.Click();
    };
    p.Click(p.form.GoTeamButton);
    EXPECT_EQ(checked, 200);
}

}  // namespace
