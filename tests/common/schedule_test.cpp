/*
 * Tests that turn a schedule's places into start and end times for each time shape, summarise one
 * team's games, waits and back-to-backs, count how often pairs of teams meet, and read team names
 * and event settings into range. Each test builds a Schedule through MakeSchedule, which numbers
 * games from 1 and sets the team count to the highest team number given. Times are built through
 * Times, which fixes the event date at 2026-12-31 so that a next day also crosses into a new year.
 * Table-driven tests name each case, so a failing expectation reports which case failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/event_settings.h"
#include "common/schedule.h"

namespace {

using common::EventTimes;
using common::Schedule;
using common::ScheduledGame;
using common::TimeShape;

// A game's place in time: day, session, stretch, round (0 where the shape has none).
struct Place {
    int day = 0, session = 0, stretch = 0, round = 0;
};

// Game g gets number g + 1 and the place at index g; games past the end of teams are left with no
// teams.
Schedule MakeSchedule(TimeShape shape, const std::vector<Place>& places, const std::vector<std::vector<int>>& teams = {}) {
    Schedule schedule;
    schedule.shape = shape;
    schedule.slots = common::ThreeSlotColours();
    for (std::size_t g = 0; g < places.size(); ++g) {
        ScheduledGame game;
        game.number = static_cast<int32_t>(g) + 1;
        game.day = places[g].day;
        game.session = places[g].session;
        game.stretch = places[g].stretch;
        game.round = places[g].round;
        if (g < teams.size()) game.teams.assign(teams[g].begin(), teams[g].end());
        // The team count is the largest team number seen, so numbers need not come in order or all
        // be used.
        for (int32_t team : game.teams) schedule.teams = std::max(schedule.teams, team);
        schedule.games.push_back(game);
    }
    return schedule;
}

// Both starts default to 9 * 60, which the cases read as 09:00 in minutes after midnight; only the
// tests of several days set dayStart apart from firstStart.
EventTimes Times(int gameMinutes, int breakMinutes, int firstStart = 9 * 60, int dayStart = 9 * 60) {
    EventTimes times;
    times.year = 2026, times.month = 12, times.day = 31;
    times.gameMinutes = gameMinutes;
    times.breakMinutes = breakMinutes;
    times.firstStart = firstStart;
    times.dayStart = dayStart;
    return times;
}

// Formats each game's start as "YYYY-MM-DD HH:MM", the form the cases list, in the order
// ScheduleTimes returns them.
std::vector<std::string> Starts(const Schedule& schedule, const EventTimes& times) {
    std::vector<std::string> starts;
    for (const common::GameTime& time : common::ScheduleTimes(schedule, times))
        starts.push_back(time.start.DateText() + " " + time.start.TimeText());
    return starts;
}

// With 20-minute games and 30-minute breaks, the breaks case plays stretch 1 at 09:00 and 09:20
// and ends it at 09:40. Stretch 2 then starts at 09:40 + 30 = 10:10, and stretch 3 at 10:30 + 30 =
// 11:00. Day 2 of the sessions case starts at its own dayStart of 08:30 on the next date. The late
// case ends day 1 at 01:00, past its dayStart of 00:30, so day 2 begins at 01:00.
TEST(ScheduleTimes, EachShapePlacesItsGamesInTime) {
    struct Case {
        const char* what;
        TimeShape shape;
        std::vector<Place> places;
        EventTimes times;
        std::vector<std::string> starts;
    } cases[] = {
        {"one after another", TimeShape::kOneAfterAnother, {{}, {}, {}}, Times(15, 30),
         {"2026-12-31 09:00", "2026-12-31 09:15", "2026-12-31 09:30"}},
        {"a break between two stretches", TimeShape::kBreaks,
         {{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 2, 0}, {0, 0, 3, 0}}, Times(20, 30),
         {"2026-12-31 09:00", "2026-12-31 09:20", "2026-12-31 10:10", "2026-12-31 11:00"}},
        {"a round's games at once", TimeShape::kRoundsOnRings,
         {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 2}}, Times(15, 30),
         {"2026-12-31 09:00", "2026-12-31 09:00", "2026-12-31 09:15", "2026-12-31 09:15"}},
        {"sessions and a further day on the next date", TimeShape::kDaysAndSessions,
         {{1, 1}, {1, 1}, {1, 2}, {2, 1}, {2, 1}}, Times(15, 30, 9 * 60, 8 * 60 + 30),
         {"2026-12-31 09:00", "2026-12-31 09:15", "2026-12-31 10:00", "2027-01-01 08:30", "2027-01-01 08:45"}},
        {"a day without games keeps its date", TimeShape::kDaysAndSessions, {{1, 1}, {3, 1}}, Times(15, 30),
         {"2026-12-31 09:00", "2027-01-02 09:00"}},
        {"a day running late pushes the next day's start", TimeShape::kDaysAndSessions, {{1, 1}, {1, 1}, {2, 1}},
         Times(60, 30, 23 * 60, 30), {"2026-12-31 23:00", "2027-01-01 00:00", "2027-01-01 01:00"}},
        {"minutes out of range count as the nearest in range", TimeShape::kBreaks,
         {{0, 0, 1, 0}, {0, 0, 2, 0}}, Times(0, -10, 5000), {"2026-12-31 23:59", "2027-01-01 00:00"}},
    };
    // Out of range, game minutes of 0 count as 1, a break of -10 counts as 0, and a first start of
    // 5000 counts as 23:59. The second stretch therefore starts one minute later, at midnight of
    // the next date.
    for (const Case& c : cases)
        EXPECT_EQ(Starts(MakeSchedule(c.shape, c.places), c.times), c.starts) << c.what;
}

// 25 minutes from 09:00 ends at 09:25; the end is checked both as a minute count and as text.
TEST(ScheduleTimes, GameEndsAfterItsMinutes) {
    const auto times = common::ScheduleTimes(MakeSchedule(TimeShape::kOneAfterAnother, {{}}), Times(25, 0));
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].end.minutes - times[0].start.minutes, 25);
    EXPECT_EQ(times[0].end.TimeText(), "09:25");
}

// In the first case team 1 plays games 1, 2 and 4: games 1 and 2 are one back-to-back, and the one
// game it sits out before game 4 is one wait. In the rounds case it plays rounds 1, 2 and 4, again
// one of each. In the last case its two games of round 1 make no back-to-back with each other, and
// its two slots in game 3 count as one step from round 1.
TEST(SummariseTeam, BackToBacksAndWaitsFollowTheEventsTime) {
    struct Case {
        const char* what;
        TimeShape shape;
        std::vector<Place> places;
        std::vector<std::vector<int>> teams;
        int backToBacks, waits;
    } cases[] = {
        {"one after another", TimeShape::kOneAfterAnother, {{}, {}, {}, {}, {}},
         {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}, {5, 4, 1}, {2, 3, 4}}, 1, 1},
        {"a session break ends a run, the wait through it counts", TimeShape::kDaysAndSessions,
         {{1, 1}, {1, 2}, {1, 2}, {1, 2}}, {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}, {1, 2, 3}}, 0, 1},
        {"a night is no wait", TimeShape::kDaysAndSessions, {{1, 1}, {1, 1}, {2, 1}},
         {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, 0, 0},
        {"a break ends a run and is no wait", TimeShape::kBreaks, {{0, 0, 1}, {0, 0, 2}, {0, 0, 2}, {0, 0, 3}},
         {{1, 2, 3}, {1, 4, 5}, {2, 3, 4}, {1, 2, 3}}, 0, 0},
        {"rounds are the steps", TimeShape::kRoundsOnRings,
         {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}},
         {{1, 2, 3}, {4, 5, 6}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, 1, 1},
        {"two games of one round or one game twice are no back-to-back", TimeShape::kRoundsOnRings,
         {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}}, {{1, 2, 3}, {1, 5, 6}, {1, 1, 4}}, 1, 0},
    };
    for (const Case& c : cases) {
        // Every case summarises team 1.
        const common::TeamSummary summary = common::SummariseTeam(MakeSchedule(c.shape, c.places, c.teams), 1);
        EXPECT_EQ(summary.backToBacks, c.backToBacks) << c.what;
        EXPECT_EQ(summary.waits, c.waits) << c.what;
    }
}

// Team 1 plays games 2, 3 and 4, twice in game 4, so it has four entries. Its slots are 1, 0, 1
// and 2, which gives colour counts of 1, 2 and 1. Games 2 to 3 and 3 to 4 are its two
// back-to-backs.
TEST(SummariseTeam, GamesSlotsOpponentsAndColourCounts) {
    Schedule schedule = MakeSchedule(TimeShape::kOneAfterAnother, {{}, {}, {}, {}},
                                     {{2, 3, 4}, {3, 1, 2}, {1, common::kByeSlot, 0}, {4, 1, 1}});
    const common::TeamSummary summary = common::SummariseTeam(schedule, 1);
    ASSERT_EQ(summary.games.size(), 4u);  // game 4 holds it twice: once per slot
    EXPECT_EQ(summary.games[0].game, 1);
    EXPECT_EQ(summary.games[0].slot, 1);
    // The first entry lists the other two slots of game 2, in slot order.
    EXPECT_EQ(summary.games[0].opponents, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(summary.games[1].opponents, (std::vector<int32_t>{common::kByeSlot})) << "the empty slot is no opponent";
    // Each of team 1's entries in game 4 lists the other two slots, one of which holds team 1
    // itself.
    EXPECT_EQ(summary.games[2].opponents, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(summary.colourCounts, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(summary.firstGame, 2);
    EXPECT_EQ(summary.lastGame, 4);
    EXPECT_EQ(summary.backToBacks, 2);
    EXPECT_EQ(summary.waits, 0);

    // Team 5 is in no game, so it has no entries and both its first and last game are 0.
    const common::TeamSummary none = common::SummariseTeam(schedule, 5);
    EXPECT_TRUE(none.games.empty());
    EXPECT_EQ(none.firstGame, 0);
    EXPECT_EQ(none.lastGame, 0);
}

// Games 1 and 2 each put teams 1 and 2 together, so that pair counts 2 from either side; game 3's
// doubled team 3 and its empty slot add nothing. The table has one row per team number from 0 to
// the team count of 3, so 4 rows.
TEST(MeetingCounts, CountsEachPairOfTeamsBothWays) {
    Schedule schedule = MakeSchedule(TimeShape::kOneAfterAnother, {{}, {}, {}},
                                     {{1, 2, 3}, {2, 1, common::kByeSlot}, {3, 3, 0}});
    const auto counts = common::MeetingCounts(schedule);
    ASSERT_EQ(counts.Rows(), 4);
    EXPECT_EQ(counts(1, 2), 2);
    EXPECT_EQ(counts(2, 1), 2);
    EXPECT_EQ(counts(1, 3), 1);
    EXPECT_EQ(counts(3, 2), 1);
    EXPECT_EQ(counts(3, 3), 0) << "a team twice in a game does not meet itself";
    EXPECT_EQ(counts(0, 1), 0) << "byes and empty slots meet no one";

    schedule.teams = 2;  // a slot past the count is left out, not counted out of range
    EXPECT_EQ(common::MeetingCounts(schedule)(1, 2), 2);
}

TEST(TeamNames, BlankOrMissingLinesKeepTheNumber) {
    common::TeamNames names;
    // The lines name teams 1 to 4 in order. Leading and trailing whitespace is dropped, and a line
    // that is empty or only spaces leaves its team the default name. In the third line the control
    // character between words becomes a space and the one at the end is dropped.
    names.SetLines({"  Red Lions ", "", "\tTabby\x01" "Cats\x7f", "   "});
    struct Case {
        int32_t team;
        std::string name;
    } cases[] = {{1, "Red Lions"}, {2, "Team 2"}, {3, "Tabby Cats"}, {4, "Team 4"}, {5, "Team 5"},
                 {0, ""},          {common::kByeSlot, "Bye"}};
    // Team 5 has no line and keeps "Team 5"; team 0 is named "" and kByeSlot is named "Bye".
    for (const Case& c : cases) EXPECT_EQ(names.Name(c.team), c.name) << c.team;
    // The second argument replaces the word put before the number in a default name.
    EXPECT_EQ(names.Name(2, "Player"), "Player 2");
    // HasName is true only for a team whose line gave a name.
    EXPECT_TRUE(names.HasName(1));
    EXPECT_FALSE(names.HasName(2));
}

TEST(TeamNames, ALongNameIsCutAtACharacterBoundary) {
    common::TeamNames names;
    std::string umlauts;
    for (int i = 0; i < 5000; ++i) umlauts += "\xC3\xBC";  // 10,000 bytes of "ü"
    // The second line is one byte followed by two-byte characters, so any cut on a character
    // boundary leaves an odd length.
    names.SetLines({std::string(10000, 'x'), "a" + umlauts});
    EXPECT_EQ(names.Name(1), std::string(common::TeamNames::kMaxLength, 'x'));
    const std::string cut = names.Name(2);
    EXPECT_LE(cut.size(), common::TeamNames::kMaxLength);
    EXPECT_EQ(cut.size() % 2, 1u) << "no half of a two-byte character is left";
}

// Each case sets a date and a first start, then expects Times() either to return or to throw a
// RuntimeError whose text contains the message. 2024-02-29 is read because 2024 is a leap year,
// and 2025-02-29 is not. One-digit months, days and hours are read. A trailing space, a two-digit
// year, hour 24, minute 60 and a missing colon are refused.
TEST(EventSettings, DatesAndTimesThatCannotBeReadSayWhatToType) {
    struct Case {
        const char* date;
        const char* start;
        const char* message;  // "" when the settings are read
    } cases[] = {
        {"2024-02-29", "09:00", ""},
        {"2026-2-3", "9:05", ""},
        {"2026-02-30", "09:00", "The event date '2026-02-30' is no date"},
        {"2025-02-29", "09:00", "is no date"},
        {"2026-13-01", "09:00", "is no date"},
        {"1899-12-31", "09:00", "is no date"},
        {"26-01-01", "09:00", "is no date"},
        {"", "09:00", "The event date '' is no date: type it as YYYY-MM-DD"},
        {"2026-01-01 ", "09:00", "is no date"},
        {"2026-01-01", "24:00", "The first game's start '24:00' is no time of day: type it as HH:MM"},
        {"2026-01-01", "9:60", "is no time of day"},
        {"2026-01-01", "0900", "is no time of day"},
        {"2026-01-01", "-1:00", "is no time of day"},
        {"2026-01-01", "\x01:\x02", "'\\x01:\\x02' is no time of day"},
    };
    for (const Case& c : cases) {
        common::EventSettings settings;
        settings.EventDate.SetText(c.date);
        // The last case expects control characters to appear in the message as escapes, not as
        // they are.
        settings.EventStart.SetText(c.start);
        std::string message;
        try {
            settings.Times();
        } catch (const common::RuntimeError& error) {
            message = error.what();
        }
        // An empty message means no error was expected, so any thrown text fails the case;
        // otherwise only a part of the message must match.
        if (*c.message == '\0') EXPECT_EQ(message, "") << c.date << " " << c.start;
        else EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Times() brings minutes into range while the text stays as typed. Leave() writes the in-range
// value back to the text, so "0" becomes "1" and 99999 becomes 1440, the minutes in one day.
TEST(EventSettings, MinutesAndLongTextsAreBroughtIntoRange) {
    common::EventSettings settings;
    // With no date set, the field holds today's date as ten characters, YYYY-MM-DD.
    EXPECT_EQ(settings.EventDate.Text().size(), 10u) << "today's date";
    settings.GameMinutes.SetText("0");
    settings.BreakMinutes.SetText("-30");
    EXPECT_EQ(settings.Times().gameMinutes, 1) << "typed and not yet left";
    EXPECT_EQ(settings.Times().breakMinutes, 0);
    settings.GameMinutes.Leave();
    EXPECT_EQ(settings.GameMinutes.Text(), "1");
    settings.GameMinutes.SetText("99999");
    settings.GameMinutes.Leave();
    EXPECT_EQ(settings.Times().gameMinutes, 1440);

    // A date of 10,000 characters is refused with a message of one short line.
    settings.EventDate.SetText(std::string(10000, '7'));
    try {
        settings.Times();
        ADD_FAILURE() << "a date of 10,000 digits was read";
    } catch (const common::RuntimeError& error) {
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }

    // The memo is split into lines, and the first line's 10,000 characters are cut to kMaxLength.
    settings.TeamNamesMemo.SetText(std::string(10000, 'n') + "\nSecond");
    const common::TeamNames names = settings.Names();
    EXPECT_EQ(names.Name(1).size(), common::TeamNames::kMaxLength);
    EXPECT_EQ(names.Name(2), "Second");
}

}  // namespace
