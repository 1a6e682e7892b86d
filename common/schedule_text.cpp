/*
 * Shared text pieces for exports and printouts, built from the Schedule and TeamNames without
 * changing them. Holders go through TeamNames::Name with the schedule's team word, and Labelled
 * adds the slot's colour name in brackets; GameTitle and OpponentsText join such labels, GamePlace
 * reads the fields PlaceColumns lists, and the Require functions throw RuntimeError before an
 * export runs.
 */
#include "schedule_text.h"

#include "errors.h"

namespace common {

std::string SlotHolder(const Schedule& schedule, const TeamNames& names, int32_t holder) {
    return names.Name(holder, schedule.teamWord);
}

std::string ColourTitle(const SlotColour& colour) {
    std::string title = colour.name;
    // Only an ASCII lower-case first byte is raised; a name starting with any other character
    // comes back unchanged.
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') title[0] = static_cast<char>(title[0] - 'a' + 'A');
    return title;
}

const std::vector<PlaceColumn>& PlaceColumns(TimeShape shape) {
    // Function-local statics, so the returned references stay valid for the rest of the program.
    static const std::vector<PlaceColumn> kNone;
    static const std::vector<PlaceColumn> kSessions = {{"Day", &ScheduledGame::day},
                                                       {"Session", &ScheduledGame::session}};
    static const std::vector<PlaceColumn> kStretches = {{"Stretch", &ScheduledGame::stretch}};
    static const std::vector<PlaceColumn> kRings = {{"Round", &ScheduledGame::round}, {"Ring", &ScheduledGame::ring}};
    switch (shape) {
        case TimeShape::kDaysAndSessions: return kSessions;
        case TimeShape::kBreaks: return kStretches;
        case TimeShape::kRoundsOnRings: return kRings;
        case TimeShape::kOneAfterAnother: break;
    }
    return kNone;
}

namespace {

// "Team" as a word inside a sentence: "team".
std::string InSentence(std::string word) {
    if (!word.empty() && word[0] >= 'A' && word[0] <= 'Z') word[0] = static_cast<char>(word[0] - 'A' + 'a');
    return word;
}

std::string Labelled(const Schedule& schedule, const TeamNames& names, int32_t holder, std::size_t slot) {
    std::string text = SlotHolder(schedule, names, holder);
    // A slot with no colour entry gets no bracket.
    if (slot < schedule.slots.size()) text += " (" + schedule.slots[slot].name + ")";
    return text;
}

}  // namespace

std::string GameTitle(const Schedule& schedule, const TeamNames& names, const ScheduledGame& game) {
    std::string title = "Game " + std::to_string(game.number) + ":";
    // The first holder follows the colon after one space, each later one follows " v ".
    const char* separator = " ";
    for (std::size_t s = 0; s < game.teams.size(); ++s) {
        if (game.teams[s] == kEmptySlot) continue;
        title += separator + Labelled(schedule, names, game.teams[s], s);
        separator = " v ";
    }
    return title;
}

std::string GamePlace(const Schedule& schedule, const ScheduledGame& game) {
    std::string place;
    for (const PlaceColumn& column : PlaceColumns(schedule.shape)) {
        std::string word = column.title;
        if (!place.empty()) {
            place += ", ";
            // Titles after the first are lowered: Day and Session give "Day 1, session 2".
            word = InSentence(word);
        }
        // The member pointer reads the column's field from this game.
        place += word + " " + std::to_string(game.*column.field);
    }
    return place;
}

std::string OpponentsText(const Schedule& schedule, const TeamNames& names, const TeamGame& entry) {
    // at() throws std::out_of_range for an index outside the games.
    const ScheduledGame& game = schedule.games.at(static_cast<std::size_t>(entry.game));
    std::string text;
    for (std::size_t s = 0; s < game.teams.size(); ++s) {
        if (static_cast<int32_t>(s) == entry.slot || game.teams[s] == kEmptySlot) continue;
        if (!text.empty()) text += "; ";
        text += Labelled(schedule, names, game.teams[s], s);
    }
    return text;
}

void RequireSchedule(const Schedule& schedule) {
    if (schedule.Empty()) throw RuntimeError("There is no schedule to export yet: make a grid first.");
}

void RequireTeam(const Schedule& schedule, int32_t team) {
    // With teamWord "Player" and 8 teams, team 9 gives "There is no player 9: the schedule has
    // players 1 to 8."
    if (team < 1 || team > schedule.teams) {
        const std::string word = InSentence(schedule.teamWord);
        throw RuntimeError("There is no " + word + " " + std::to_string(team) + ": the schedule has " + word +
                           "s 1 to " + std::to_string(schedule.teams) + ".");
    }
}

}  // namespace common
