// What the exports and the printout say about a schedule's games, in one place: who holds a
// slot, where a game stands in the planner's time, a game's title and a team's opponents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule.h"

namespace common {

// A slot's holder as the exports write it: the team's name, "Bye", or nothing for an empty slot.
std::string SlotHolder(const Schedule& schedule, const TeamNames& names, int32_t holder);

// A colour's name with a capital, for a column title ("Red").
std::string ColourTitle(const SlotColour& colour);

// The columns that place a game in the planner's time, beyond its number and times: day and
// session, the stretch between breaks, round and ring, or none.
struct PlaceColumn {
    const char* title;
    int32_t ScheduledGame::*field;
};
const std::vector<PlaceColumn>& PlaceColumns(TimeShape shape);

// "Game 12: Lions (red) v Tigers (blue) v Bears (yellow)" (empty slots left out).
std::string GameTitle(const Schedule& schedule, const TeamNames& names, const ScheduledGame& game);
// "Day 1, session 2", "Stretch 3", "Round 4, ring 2", or "" one game after another.
std::string GamePlace(const Schedule& schedule, const ScheduledGame& game);
// "Tigers (blue); Bears (yellow)": the other holders of the game, by slot.
std::string OpponentsText(const Schedule& schedule, const TeamNames& names, const TeamGame& entry);

// The schedule an export writes, or a RuntimeError when there is none yet.
void RequireSchedule(const Schedule& schedule);
// A team of the schedule (1-based), or a RuntimeError naming the teams there are.
void RequireTeam(const Schedule& schedule, int32_t team);

}  // namespace common
