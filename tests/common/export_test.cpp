// The exports read back by parsers that are not ours: the CSV by Python's csv module, the
// iCalendar file by libical and by python3-icalendar, over schedules of every time shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "common/errors.h"
#include "common/export_csv.h"
#include "common/export_ics.h"
#include "common/safe_file.h"
#include "common/schedule_text.h"

namespace {

using namespace common;
using Rows = std::vector<std::vector<std::string>>;

// Partial-like: four slots, two sessions on day 1 and one on day 2, a bye in the last game.
Schedule SessionsSchedule() {
    // Each game gives its number, day, session, three fields left at 0, and its teams in slot
    // order. kByeSlot shows as "Bye".
    Schedule schedule;
    schedule.shape = TimeShape::kDaysAndSessions;
    schedule.teams = 6;
    schedule.slots = AlphabetColours(4);
    schedule.games = {{1, 1, 1, 0, 0, 0, {1, 2, 3, 4}},
                      {2, 1, 1, 0, 0, 0, {5, 6, 1, 2}},
                      {3, 1, 2, 0, 0, 0, {3, 4, 5, 6}},
                      {4, 2, 1, 0, 0, 0, {2, 4, 6, kByeSlot}}};
    return schedule;
}

// Circle-like: players in games of three, two rings a round.
Schedule RingsSchedule() {
    // The fifth and sixth fields are round and ring. The two games of a round share a start time.
    Schedule schedule;
    schedule.shape = TimeShape::kRoundsOnRings;
    schedule.teams = 6;
    schedule.teamWord = "Player";
    schedule.slots = ThreeSlotColours();
    schedule.games = {{1, 0, 0, 0, 1, 1, {1, 2, 3}},
                      {2, 0, 0, 0, 1, 2, {4, 5, 6}},
                      {3, 0, 0, 0, 2, 1, {1, 4, 5}},
                      {4, 0, 0, 0, 2, 2, {2, 3, 6}}};
    return schedule;
}

// Minutes from midnight: games start at 09:00 and last 15 minutes. A break of 30 minutes comes
// between sessions or stretches, and each later day starts at 10:00.
EventTimes Times() {
    EventTimes times;
    times.year = 2026;
    times.month = 12;
    times.day = 17;
    times.firstStart = 9 * 60;
    times.gameMinutes = 15;
    times.breakMinutes = 30;
    times.dayStart = 10 * 60;
    return times;
}

TeamNames Names(std::vector<std::string> lines) {
    TeamNames names;
    names.SetLines(lines);
    return names;
}

class ExportReadBack : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("export_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The file is written through WriteFileSafely and its path is returned for the reader script.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        WriteFileSafely(path, text);
        return path;
    }

    // What read_back.py found, one row a record; a failed check fails the test.
    static Rows ReadBack(const std::string& mode, const std::string& path) {
        // The path is put in single quotes. stderr goes into the same pipe, so a failing script's
        // complaint is printed with the failed EXPECT.
        const std::string command =
            std::string(PLANNERS_PYTHON3) + " " + READ_BACK_SCRIPT + " " + mode + " '" + path + "' 2>&1";
        std::FILE* pipe = ::popen(command.c_str(), "r");
        std::string output;
        char piece[4096];
        while (std::size_t got = std::fread(piece, 1, sizeof piece, pipe)) output.append(piece, got);
        const int status = ::pclose(pipe);
        EXPECT_EQ(status, 0) << output;
        Rows rows;
        std::size_t at = 0;
        // Each output line is one row. Cells are separated by single spaces, and each cell is the
        // hex of its bytes, two digits a byte, so "4142" reads back as "AB". A "-" gives an empty
        // cell.
        while (at < output.size()) {
            const std::size_t end = output.find('\n', at);
            const std::string line = output.substr(at, end - at);
            // A last line without a newline is still taken as a row.
            at = end == std::string::npos ? output.size() : end + 1;
            std::vector<std::string> row;
            std::size_t from = 0;
            // Because the loop runs while `from` is no greater than the line length, an empty line
            // still gives one empty cell.
            while (from <= line.size()) {
                const std::size_t space = std::min(line.find(' ', from), line.size());
                const std::string hex = line.substr(from, space - from);
                std::string cell;
                if (hex != "-")
                    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
                        cell += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
                row.push_back(cell);
                from = space + 1;
            }
            rows.push_back(row);
        }
        return rows;
    }

    std::filesystem::path dir_;
};

TEST_F(ExportReadBack, GamesCsvHasTheTimeShapesColumnsAndNamesThatSurviveQuoting) {
    // The fourth name is empty, and there is no sixth, so those teams read back as "Team 4" and
    // "Team 6".
    const TeamNames names = Names({"Lions, Tigers", "The \"Bears\"", "\xC3\x89meraude", "", "Wolves"});
    const Rows games = ReadBack("csv", Write("games.csv", GamesCsv(SessionsSchedule(), names, Times())));
    // Times worked through Times(): game 2 ends 09:30, the session break of 30 minutes puts game 3
    // at 10:00, and game 4 starts the next day at dayStart, 10:00.
    const Rows expected = {
        {"Game", "Date", "Start", "End", "Day", "Session", "Red", "Blue", "Green", "Yellow"},
        {"1", "2026-12-17", "09:00", "09:15", "1", "1", "Lions, Tigers", "The \"Bears\"", "\xC3\x89meraude", "Team 4"},
        {"2", "2026-12-17", "09:15", "09:30", "1", "1", "Wolves", "Team 6", "Lions, Tigers", "The \"Bears\""},
        {"3", "2026-12-17", "10:00", "10:15", "1", "2", "\xC3\x89meraude", "Team 4", "Wolves", "Team 6"},
        {"4", "2026-12-18", "10:00", "10:15", "2", "1", "The \"Bears\"", "Team 4", "Team 6", "Bye"},
    };
    EXPECT_EQ(games, expected);

    // Rings: round and ring columns, players; breaks: the stretch column; one after another: none.
    const Rows rings = ReadBack("csv", Write("rings.csv", GamesCsv(RingsSchedule(), {}, Times())));
    ASSERT_EQ(rings.size(), 5u);
    EXPECT_EQ(rings[0], (std::vector<std::string>{"Game", "Date", "Start", "End", "Round", "Ring", "Red", "Blue", "Yellow"}));
    EXPECT_EQ(rings[4], (std::vector<std::string>{"4", "2026-12-17", "09:15", "09:30", "2", "2", "Player 2", "Player 3", "Player 6"}));
    Schedule breaks = RingsSchedule();
    breaks.shape = TimeShape::kBreaks;
    breaks.teamWord = "Team";
    // Games 1 and 2 form stretch 1 at 09:00 and 09:15. Stretch 2 starts after the 30-minute break,
    // so game 3 starts at 10:00.
    for (ScheduledGame& game : breaks.games) game.stretch = game.number <= 2 ? 1 : 2;
    const Rows stretches = ReadBack("csv", Write("breaks.csv", GamesCsv(breaks, {}, Times())));
    EXPECT_EQ(stretches[0], (std::vector<std::string>{"Game", "Date", "Start", "End", "Stretch", "Red", "Blue", "Yellow"}));
    EXPECT_EQ(stretches[3], (std::vector<std::string>{"3", "2026-12-17", "10:00", "10:15", "2", "Team 1", "Team 4", "Team 5"}));
    breaks.shape = TimeShape::kOneAfterAnother;
    const Rows plain = ReadBack("csv", Write("plain.csv", GamesCsv(breaks, {}, Times())));
    EXPECT_EQ(plain[0], (std::vector<std::string>{"Game", "Date", "Start", "End", "Red", "Blue", "Yellow"}));
}

TEST_F(ExportReadBack, TeamCsvListsOneTeamsGamesOrEveryTeamsInTurn) {
    const TeamNames names = Names({"Lions, Tigers", "The \"Bears\""});
    const Schedule schedule = SessionsSchedule();
    // Only games 1 and 2 hold team 1. Each row gives its colour and the others as "name (colour)",
    // joined by "; ".
    const Rows one = ReadBack("csv", Write("team.csv", TeamGamesCsv(schedule, names, Times(), 1)));
    const Rows expected = {
        {"Team", "Game", "Date", "Start", "End", "Day", "Session", "Colour", "Opponents"},
        {"Lions, Tigers", "1", "2026-12-17", "09:00", "09:15", "1", "1", "red",
         "The \"Bears\" (blue); Team 3 (green); Team 4 (yellow)"},
        {"Lions, Tigers", "2", "2026-12-17", "09:15", "09:30", "1", "1", "green",
         "Team 5 (red); Team 6 (blue); The \"Bears\" (yellow)"},
    };
    EXPECT_EQ(one, expected);

    const Rows all = ReadBack("csv", Write("teams.csv", TeamGamesCsv(schedule, names, Times())));
    // Every team's games, team after team; the bye is no team.
    ASSERT_EQ(all.size(), 1u + 15u);
    EXPECT_EQ(all[1], expected[1]);
    EXPECT_EQ(all.back(), (std::vector<std::string>{"Team 6", "4", "2026-12-18", "10:00", "10:15", "2", "1", "green",
                                                    "The \"Bears\" (red); Team 4 (blue); Bye (yellow)"}));
}

TEST_F(ExportReadBack, CsvFieldsWithLineBreaksQuotesAndCommasReadBackWhole) {
    // Team names cannot hold line breaks, but the writer must quote any field right.
    const std::vector<std::string> fields = {"plain", "a,b", "say \"hi\"", "two\r\nlines", "lf\nonly", "cr\ronly", "", "\""};
    std::string text;
    // The fields are joined by commas, and the record ends in CRLF. The reader must return every
    // field whole, including the empty one.
    for (const std::string& field : fields) text += (text.empty() ? "" : ",") + CsvField(field);
    text += "\r\n";
    const Rows rows = ReadBack("csv", Write("fields.csv", text));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], fields);
    EXPECT_EQ(CsvField("plain"), "plain");
    // A field that needs quoting is wrapped in quotes, with each inner quote doubled. A plain
    // field stays bare.
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
}

// The events libical parses from a calendar file: UID, SUMMARY, start, end, LOCATION.
struct ParsedEvent {
    std::string uid, summary;
    icaltimetype start, end;
    std::string location;
};

// Besides the events, this checks that the calendar has VERSION 2.0 and a PRODID, and that every
// VEVENT has a DTSTAMP and no errors by libical's count.
std::vector<ParsedEvent> ParseWithLibical(const std::string& text) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    std::vector<ParsedEvent> events;
    // On a failed parse the EXPECT has already failed. No events are returned, so the callers'
    // size checks fail next.
    if (!calendar) return events;
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    EXPECT_STREQ(icalproperty_get_version(icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY)), "2.0");
    EXPECT_NE(icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY), nullptr);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // libical's own check of what a VEVENT must and may hold.
        EXPECT_EQ(icalcomponent_count_errors(event), 0);
        EXPECT_NE(icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY), nullptr);
        const char* location = icalcomponent_get_location(event);
        // The UID, summary and location are copied into strings here, before icalcomponent_free
        // releases the tree they point into.
        events.push_back({icalcomponent_get_uid(event), icalcomponent_get_summary(event),
                          icalcomponent_get_dtstart(event), icalcomponent_get_dtend(event), location ? location : ""});
    }
    icalcomponent_free(calendar);
    return events;
}

std::string HourMinute(const icaltimetype& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", time.year, time.month, time.day, time.hour, time.minute);
    return text;
}

TEST_F(ExportReadBack, CalendarHasOneFloatingEventPerGameWithStableUidsAndRings) {
    // A name with the characters iCalendar text escapes, and one long enough to fold, in
    // two-byte characters that a fold must not split.
    std::string folded = "x";
    // The 60 two-byte characters make the name long enough that the summary line must be folded.
    for (int i = 0; i < 60; ++i) folded += "\xC3\xA9";
    const TeamNames names = Names({"Lions; the \"big\" cats, of course", folded});
    const CalendarInfo info{"CirclePlanner", 1'800'000'000};
    const std::string text = CalendarIcs(RingsSchedule(), names, Times(), info);
    // The same inputs must give the same text, down to the byte.
    EXPECT_EQ(text, CalendarIcs(RingsSchedule(), names, Times(), info)) << "the same plan gives the same file";

    const std::vector<ParsedEvent> events = ParseWithLibical(text);
    ASSERT_EQ(events.size(), 4u);
    // The two games of a round start together, and rounds are 15 minutes apart.
    const char* starts[] = {"2026-12-17T09:00", "2026-12-17T09:00", "2026-12-17T09:15", "2026-12-17T09:15"};
    for (std::size_t g = 0; g < events.size(); ++g) {
        EXPECT_EQ(HourMinute(events[g].start), starts[g]);
        EXPECT_EQ(events[g].start.zone, nullptr) << "a floating time";
        EXPECT_FALSE(icaltime_is_utc(events[g].start));
        EXPECT_EQ(icaltime_as_timet(events[g].end) - icaltime_as_timet(events[g].start), 15 * 60);
        // The UID joins the planner name, the first day's date in digits and the game number, so
        // it stays the same each time the plan is exported.
        EXPECT_EQ(events[g].uid, "CirclePlanner-20261217-game-" + std::to_string(g + 1));
        // The games alternate between ring 1 and ring 2 within each round.
        EXPECT_EQ(events[g].location, "Ring " + std::to_string(g % 2 + 1));
    }
    EXPECT_EQ(events[0].summary, "Game 1: " + names.Name(1) + " (red) v " + names.Name(2) + " (blue) v Player 3 (yellow)");

    const Rows python = ReadBack("ics", Write("event.ics", text));
    ASSERT_EQ(python.size(), 4u);
    for (std::size_t g = 0; g < python.size(); ++g) {
        EXPECT_EQ(python[g][0], events[g].uid);
        EXPECT_EQ(python[g][1], events[g].summary);
        EXPECT_EQ(python[g][2], starts[g]);
        EXPECT_EQ(python[g][3], HourMinute(events[g].end));
        EXPECT_EQ(python[g][4], events[g].location);
        // Python's sixth column tells round and ring: games 0 and 1 belong to round 1, and games 2
        // and 3 to round 2.
        EXPECT_EQ(python[g][5], "Round " + std::to_string(g / 2 + 1) + ", ring " + std::to_string(g % 2 + 1));
    }
}

TEST_F(ExportReadBack, OneTeamsCalendarHoldsOnlyItsGamesUnderTheSameUids) {
    const Schedule schedule = SessionsSchedule();
    const CalendarInfo info{"PartialPlanner", 0};
    // This calendar is for team 2, which the names give as "Bears".
    const std::string text = CalendarIcs(schedule, Names({"", "Bears"}), Times(), info, 2);
    const std::vector<ParsedEvent> events = ParseWithLibical(text);
    ASSERT_EQ(events.size(), 3u);  // games 1, 2 and 4
    EXPECT_EQ(events[2].uid, "PartialPlanner-20261217-game-4");
    EXPECT_EQ(HourMinute(events[2].start), "2026-12-18T10:00");
    EXPECT_EQ(events[2].summary, "Game 4: Bears (red) v Team 4 (blue) v Team 6 (green) v Bye (yellow)");
    // A sessions schedule has no rings, so its events carry no LOCATION.
    EXPECT_EQ(events[2].location, "") << "no rings, no location";
    const Rows python = ReadBack("ics", Write("team.ics", text));
    ASSERT_EQ(python.size(), 3u);
    EXPECT_EQ(python[1][2], "2026-12-17T09:15");
    EXPECT_EQ(python[2][5], "Day 2, session 1");
    // The calendar name joins the team's name, the planner and the date, in a line ended by CRLF.
    EXPECT_NE(text.find("X-WR-CALNAME:Bears: PartialPlanner 2026-12-17\r\n"), std::string::npos);
}

TEST(ExportChecks, NoScheduleAndTeamsOutOfRangeSaySo) {
    auto message = [](auto check) -> std::string {
        try {
            check();
        } catch (const RuntimeError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(message([] { RequireSchedule(Schedule{}); }), "There is no schedule to export yet: make a grid first.");
    // The bounds come from the schedule's team count, 1 to 6, and its teamWord, here "player".
    EXPECT_EQ(message([] { RequireTeam(RingsSchedule(), 7); }), "There is no player 7: the schedule has players 1 to 6.");
    EXPECT_EQ(message([] { RequireTeam(SessionsSchedule(), 0); }), "There is no team 0: the schedule has teams 1 to 6.");
    // Team 6 is the last team, and it passes.
    EXPECT_EQ(message([] { RequireTeam(SessionsSchedule(), 6); }), "no error");
}

}  // namespace
