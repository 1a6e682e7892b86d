// The best schedule as CSV (RFC 4180: a header row, CRLF line ends, UTF-8 as the names are):
// the games, one row a game, or each team's games, one row a game of the team. A spreadsheet
// reads either without settings; the columns follow the planner's time shape.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "schedule.h"

namespace common {

// One field: quoted, with its quotes doubled, when it holds a comma, a quote, CR or LF.
std::string CsvField(std::string_view text);

// game, date, start, end, then the planner's places in time (day and session, stretch, round
// and ring), then one column per slot named by its colour, holding the team names.
std::string GamesCsv(const Schedule& schedule, const TeamNames& names, const EventTimes& times);

// team, game, date, start, end, ring (where there are rings), colour, opponents: the games of
// `team` (1-based), or of every team in turn when `team` is 0. The opponents are one field,
// "Tigers (blue); Bears (yellow)".
std::string TeamGamesCsv(const Schedule& schedule, const TeamNames& names, const EventTimes& times,
                         int32_t team = 0);

}  // namespace common
