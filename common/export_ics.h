// The best schedule as an iCalendar file (RFC 5545), written by libical: one event per game,
// for the whole event or for one team's games. Times are floating local times: a calendar shows
// a game at the time the event settings give, wherever it is opened.
#pragma once

#include <cstdint>
#include <string>

#include "schedule.h"

namespace common {

struct CalendarInfo {
    std::string planner;        // "PartialPlanner": the product id and the events' UIDs
    int64_t stampSeconds = 0;   // DTSTAMP, seconds since 1970-01-01 UTC
};

// One VEVENT per game (of `team` only, 1-based, or of every team when 0): SUMMARY "Game 12:
// Lions (red) v Tigers (blue)", DTSTART and DTEND, LOCATION "Ring 2" where there are rings, and
// a UID "PartialPlanner-20261217-game-12" that stays the same whenever the same plan is exported
// again, so a calendar that imports the file twice updates its events instead of doubling them.
std::string CalendarIcs(const Schedule& schedule, const TeamNames& names, const EventTimes& times,
                        const CalendarInfo& info, int32_t team = 0);

// The moment an export is made, for DTSTAMP: SOURCE_DATE_EPOCH when set (reproducible files),
// else now.
int64_t ExportStampNow();

}  // namespace common
