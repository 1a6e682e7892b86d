// The schedule outside the report: a planner's best grid as games in playing order, each with
// its slots (colour and team) and its place in time as the planner structures time. The views,
// the exports and the plan files read only this model, the team names and the event times;
// each planner maps its own grid to it in its own folder. Nothing here touches the report text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table.h"

namespace common {

// How a planner lays its games out in time.
enum class TimeShape {
    kOneAfterAnother,  // LadderPlanner, EvenPlanner: games one after another
    kDaysAndSessions,  // PartialPlanner with session lengths: sessions of games, days of sessions
                       // (without them its games follow one another)
    kBreaks,           // FullPlanner: stretches of games with a break after each but the last
    kRoundsOnRings,    // CirclePlanner: a round's games, one per ring, are played at once
};

// A colour slot of a game: its letter in the report, its name, and the colour a view paints it
// in (0xRRGGBB).
struct SlotColour {
    char letter = '?';
    std::string name;
    uint32_t rgb = 0;
    bool operator==(const SlotColour&) const = default;
};

// Slot colours of three-team games as FullPlanner, CirclePlanner and LadderPlanner name them:
// red, blue, yellow.
std::vector<SlotColour> ThreeSlotColours();
// Slot colours of games with `slots` slots as the colour alphabet names them: red, blue, green,
// yellow, cyan, magenta, purple, orange, white, then the alphabet's further letters.
std::vector<SlotColour> AlphabetColours(int32_t slots);

// What a slot holds besides a team (team numbers are 1-based, 1 to Schedule::teams: a grid cell
// no team has is mapped to an empty slot).
inline constexpr int32_t kEmptySlot = 0;
inline constexpr int32_t kByeSlot = -1;

struct ScheduledGame {
    int32_t number = 0;   // 1-based, in playing order
    int32_t day = 0;      // 1-based where the planner has days, else 0
    int32_t session = 0;  // 1-based within its day, where the planner has sessions, else 0
    int32_t stretch = 0;  // 1-based stretch between breaks (FullPlanner), else 0
    int32_t round = 0;    // 1-based round (CirclePlanner), else 0
    int32_t ring = 0;     // 1-based ring: where the game is played (CirclePlanner), else 0
    std::vector<int32_t> teams;  // one per slot: a team, kEmptySlot or kByeSlot
    bool operator==(const ScheduledGame&) const = default;
};

struct Schedule {
    TimeShape shape = TimeShape::kOneAfterAnother;
    int32_t teams = 0;                // the teams are numbered 1 to teams
    std::string teamWord = "Team";    // "Player" where the planner speaks of players
    std::vector<SlotColour> slots;    // one per slot of every game
    std::vector<ScheduledGame> games; // in playing order
    bool Empty() const { return games.empty(); }
    bool operator==(const Schedule&) const = default;
};

// The names of the teams, one a line; a blank or missing line keeps the team's number.
class TeamNames {
public:
    // One name a line, as typed; surrounding white space is dropped and control characters
    // become spaces. A name longer than kMaxLength is cut to it.
    void SetLines(const std::vector<std::string>& lines);
    const std::vector<std::string>& Lines() const { return names_; }
    // The name of team `team` (1-based), or "Team 7" (with the schedule's word) where it has
    // none; "Bye" for kByeSlot and "" for kEmptySlot.
    std::string Name(int32_t team, const std::string& teamWord = "Team") const;
    bool HasName(int32_t team) const;

    static constexpr std::size_t kMaxLength = 200;

private:
    std::vector<std::string> names_;
};

// When the event happens. Minutes count from midnight.
struct EventTimes {
    int32_t year = 2026, month = 1, day = 1;  // the first game's date
    int32_t firstStart = 9 * 60;              // the first game's start
    int32_t gameMinutes = 15;                 // one game, changeover included
    int32_t breakMinutes = 30;                // between sessions, at a break
    int32_t dayStart = 9 * 60;                // when each further day starts
};

// A moment in local time, as minutes since 1970-01-01 00:00 (no time zone).
struct LocalMinute {
    int64_t minutes = 0;
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const;
    int32_t Minute() const;
    std::string DateText() const;  // "2026-12-17"
    std::string TimeText() const;  // "09:15"
    auto operator<=>(const LocalMinute&) const = default;
};

struct GameTime {
    LocalMinute start;
    LocalMinute end;
};

// Every game's start and end: one game after another; a day's sessions separated by a break
// and each further day starting at dayStart on its date (days fall on consecutive dates, a day
// without games keeps its date), or right after the day before when that ran so late; a break
// after each stretch; a round's games all at once. Minutes out of range count as the nearest
// in range (a game at least 1 minute, a break at least 0, times of day 00:00 to 23:59).
std::vector<GameTime> ScheduleTimes(const Schedule& schedule, const EventTimes& times);

// One team's games and what a view or an export says about them.
struct TeamGame {
    int32_t game = 0;  // index into Schedule::games
    int32_t slot = 0;
    std::vector<int32_t> opponents;  // the other teams (and byes) of the game, by slot
};
struct TeamSummary {
    std::vector<TeamGame> games;
    std::vector<int32_t> colourCounts;  // one per slot
    int32_t firstGame = 0, lastGame = 0;  // 1-based game numbers, 0 without games
    // Games (rounds) right after one of its own with no session break, break or night between.
    int32_t backToBacks = 0;
    // Games (rounds) it sits out between two of its own on the same day and in the same stretch.
    int32_t waits = 0;
};
TeamSummary SummariseTeam(const Schedule& schedule, int32_t team);

// How often each pair of teams meets: (teams + 1) × (teams + 1), row and column 0 unused.
Matrix<int32_t> MeetingCounts(const Schedule& schedule);

}  // namespace common
