/*
 * Tests of how the ring form maps its grid to a common Schedule through BestSchedule. Game i goes
 * to round i div rings + 1 on ring i mod rings + 1, using the ring count as currently typed. The
 * schedule also carries the team count, the word "Player" and three slots, and it picks up names
 * from the event's team-name memo. The Schedule helpers turn it into start times and back-to-back
 * counts. After Tidy Up, the schedule shows the renumbered grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/schedule.h"
#include "test_host.h"

namespace {

using ring_test::Games;
using ring_test::Planner;

// Five games of three among nine players; the first game holds player 1 and the fourth holds it
// again.
const Games kFiveGames = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}};

// "round/ring" of every game.
std::string Places(const common::Schedule& schedule) {
    std::string text;
    for (const common::ScheduledGame& game : schedule.games)
        text += (text.empty() ? "" : " ") + std::to_string(game.round) + "/" + std::to_string(game.ring);
    return text;
}

TEST(RingSchedule, GameIIsPlayedInRoundIDivRingsOnRingIModRings) {
    struct Case {
        // Worked out for 2 rings, game 4 (0-based) goes to round 4 div 2 + 1 = 3 and ring 4 mod 2
        // + 1 = 1. With 9 rings all five games fall in round 1.
        const char* rings;  // typed after Setup (and not left: below 1 counts as one ring)
        const char* places;
    } cases[] = {
        {"2", "1/1 1/2 2/1 2/2 3/1"},
        {"3", "1/1 1/2 1/3 2/1 2/2"},
        {"1", "1/1 2/1 3/1 4/1 5/1"},
        {"0", "1/1 2/1 3/1 4/1 5/1"},
        {"9", "1/1 1/2 1/3 1/4 1/5"},
    };
    for (const Case& c : cases) {
        Planner p;
        p.Prepare(9, 2, 2, kFiveGames);
        // The ring count is typed after Prepare and never left, so the schedule reads the raw text
        // rather than a clamped value.
        p.form.Rings.SetText(c.rings);
        const common::Schedule schedule = p.form.BestSchedule();
        EXPECT_EQ(schedule.shape, common::TimeShape::kRoundsOnRings);
        EXPECT_EQ(Places(schedule), c.places) << c.rings;
    }
}

TEST(RingSchedule, PlayersInRedBlueAndYellowAndARoundsGamesAtOnce) {
    Planner p;
    p.Prepare(9, 2, 2, kFiveGames);
    // The first line of the memo is empty, so player 1 keeps the default name "Player 1", and the
    // second line names player 2.
    p.form.Event().TeamNamesMemo.SetText("\nBea");
    const common::Schedule schedule = p.form.BestSchedule();
    EXPECT_EQ(schedule.teams, 9);
    EXPECT_EQ(schedule.teamWord, "Player");
    ASSERT_EQ(schedule.slots.size(), 3u);
    EXPECT_EQ(schedule.slots[2].name, "yellow");
    EXPECT_EQ(schedule.games[3].teams, (std::vector<int32_t>{1, 4, 7}));
    const common::TeamNames names = p.form.Event().Names();
    EXPECT_EQ(names.Name(schedule.games[0].teams[0], schedule.teamWord), "Player 1");
    EXPECT_EQ(names.Name(schedule.games[0].teams[1], schedule.teamWord), "Bea");

    std::vector<std::string> starts;
    // With two rings, games 1–2, 3–4 and 5 form three rounds, which the event's times start 15
    // minutes apart.
    for (const common::GameTime& time : common::ScheduleTimes(schedule, p.form.Event().Times()))
        starts.push_back(time.start.TimeText());
    EXPECT_EQ(starts, (std::vector<std::string>{"09:00", "09:00", "09:15", "09:15", "09:30"}));
    // Player 1 plays in rounds 1 and 2: one back-to-back.
    EXPECT_EQ(common::SummariseTeam(schedule, 1).backToBacks, 1);
}

TEST(RingSchedule, FollowsTidyUp) {
    Planner p;
    // Tidy Up maps 4–9 to 1–6 and 1–3 to 7–9, so the first game becomes {1,2,3}, and every
    // schedule game must equal the tidied grid cell by cell.
    p.Prepare(9, 2, 2, {{4, 5, 6}, {7, 8, 9}, {1, 2, 3}, {4, 7, 1}, {5, 8, 2}});
    p.Click(p.form.TidyUpButton);
    const common::Schedule schedule = p.form.BestSchedule();
    for (int32_t g = 0; g < 5; ++g)
        for (int32_t s = 0; s < 3; ++s) EXPECT_EQ(schedule.games[g].teams[s], p.form.Grid(g, s));
    EXPECT_EQ(schedule.games[0].teams, (std::vector<int32_t>{1, 2, 3}));
}

}  // namespace
