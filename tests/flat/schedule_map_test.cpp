/*
 * Checks how the planner's grid is handed on as a common::Schedule through BestSchedule. The Teams
 * helper reduces each scheduled game to its list of teams, so whole schedules compare as nested
 * vectors. The first test runs one trial of Go, then raises Teams, and checks that the number used
 * as the bye in that run still becomes kBye in the schedule. The second test checks that the tidy
 * done by Show plays is what the schedule shows, and that games wider than the colour alphabet
 * still get a named slot each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/schedule.h"
#include "test_host.h"

namespace {

using flat_test::Planner;

constexpr int32_t kBye = common::kByeSlot;

// Copies only the team lists, so a comparison ignores any other fields a game carries.
std::vector<std::vector<int32_t>> Teams(const common::Schedule& schedule) {
    std::vector<std::vector<int32_t>> teams;
    for (const common::ScheduledGame& game : schedule.games) teams.push_back(game.teams);
    return teams;
}

TEST(FlatSchedule, ThePlacesLeftOverHoldTheBye) {
    Planner p;
    EXPECT_TRUE(p.form.BestSchedule().Empty()) << "before Go";
    // 5 teams of 2 games each fill 10 places; 4 games of 3 hold 12, so the 2 places left over take
    // the bye number 5 + 1 = 6.
    p.Size(5, 2, 3);  // 10 places in 4 games of 3: two byes, number 6
    p.StopAfter(1);
    p.Click(p.form.GoButton);
    p.Type(p.form.Teams, "7");  // raised since Go: 6 is still the bye

    const common::Schedule schedule = p.form.BestSchedule();
    EXPECT_EQ(schedule.shape, common::TimeShape::kOneAfterAnother);
    EXPECT_EQ(schedule.teams, 5);
    ASSERT_EQ(schedule.slots.size(), 3u);
    EXPECT_EQ(schedule.slots[2].name, "green");
    std::vector<std::vector<int32_t>> expected;
    for (int32_t g = 0; g < p.form.Grid.Games(); ++g) {
        expected.emplace_back();
        // The expected schedule is the grid itself, with every 6 replaced by kBye.
        for (int32_t s = 0; s < 3; ++s) expected.back().push_back(p.form.Grid(g, s) == 6 ? kBye : p.form.Grid(g, s));
    }
    EXPECT_EQ(Teams(schedule), expected);
    int byes = 0;
    // Counts kBye places across all games; with the sizes above this must come to 12 - 10 = 2.
    for (const auto& game : expected) byes += static_cast<int>(std::count(game.begin(), game.end(), kBye));
    EXPECT_EQ(byes, 2);
    EXPECT_EQ(common::MeetingCounts(schedule).Rows(), 6) << "the bye meets no one";
}

TEST(FlatSchedule, ShowPlaysTidiesTheGridTheScheduleShows) {
    Planner p;
    p.Size(4, 3, 3);  // 12 places in 4 games: no bye
    p.StopAfter(20);
    p.Click(p.form.GoButton);
    ASSERT_EQ(p.Click(p.form.ShowButton), "");
    const common::Schedule schedule = p.form.BestSchedule();
    EXPECT_EQ(schedule.teams, 4);
    EXPECT_EQ(schedule.games[0].teams, (std::vector<int32_t>{1, 2, 3})) << "renumbered and sorted";
    for (const auto& game : Teams(schedule))
        for (int32_t team : game) EXPECT_TRUE(team >= 1 && team <= 4);

    // Games of more places than the colour alphabet has letters still get a colour each.
    Planner wide;
    wide.Size(60, 1, 60);
    wide.StopAfter(1);
    wide.Click(wide.form.GoButton);
    const common::Schedule large = wide.form.BestSchedule();
    ASSERT_EQ(large.slots.size(), 60u);
    EXPECT_EQ(large.slots[59].letter, '?');
    EXPECT_FALSE(large.slots[59].name.empty());
}

}  // namespace
