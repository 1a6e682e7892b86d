/*
 * Builds the CSV exports: CsvWriter joins fields with commas, quoting each through CsvField, and
 * ends rows with CRLF. GamesCsv and TeamGamesCsv walk the schedule with the start and end
 * ScheduleTimes gives each game, indexed like the games. Both write a header row whose place
 * columns come from PlaceColumns for the schedule's shape, and each row then reads those columns
 * from the game through the member pointer each column holds.
 */
#include "export_csv.h"

#include "schedule_text.h"

namespace common {

namespace {

// Rows of fields, each row ended by CRLF.
class CsvWriter {
public:
    CsvWriter& operator<<(std::string_view field) {
        // A comma goes before every field but the first of a row; EndRow starts the next row
        // afresh.
        if (!rowStarted_) rowStarted_ = true;
        else text_ += ',';
        text_ += CsvField(field);
        return *this;
    }
    CsvWriter& operator<<(int32_t number) { return *this << std::string_view(std::to_string(number)); }
    void EndRow() {
        text_ += "\r\n";
        rowStarted_ = false;
    }
    // Callable only on an rvalue writer, since it moves the text out and leaves the writer empty.
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
    bool rowStarted_ = false;
};

}  // namespace

std::string CsvField(std::string_view text) {
    // A field with none of the four characters is written as it is; He said "hi", ok becomes "He
    // said ""hi"", ok".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field + '"';
}

std::string GamesCsv(const Schedule& schedule, const TeamNames& names, const EventTimes& times) {
    const std::vector<GameTime> when = ScheduleTimes(schedule, times);
    const auto& places = PlaceColumns(schedule.shape);
    CsvWriter csv;
    csv << "Game" << "Date" << "Start" << "End";
    for (const PlaceColumn& place : places) csv << place.title;
    for (const SlotColour& colour : schedule.slots) csv << ColourTitle(colour);
    csv.EndRow();
    for (std::size_t g = 0; g < schedule.games.size(); ++g) {
        const ScheduledGame& game = schedule.games[g];
        csv << game.number << when[g].start.DateText() << when[g].start.TimeText() << when[g].end.TimeText();
        for (const PlaceColumn& place : places) csv << game.*place.field;
        // A game with fewer teams than slots gets empty fields, so every row has as many fields as
        // the header.
        for (std::size_t s = 0; s < schedule.slots.size(); ++s)
            csv << (s < game.teams.size() ? SlotHolder(schedule, names, game.teams[s]) : std::string());
        csv.EndRow();
    }
    return std::move(csv).Text();
}

std::string TeamGamesCsv(const Schedule& schedule, const TeamNames& names, const EventTimes& times, int32_t team) {
    const std::vector<GameTime> when = ScheduleTimes(schedule, times);
    const auto& places = PlaceColumns(schedule.shape);
    CsvWriter csv;
    csv << schedule.teamWord << "Game" << "Date" << "Start" << "End";
    for (const PlaceColumn& place : places) csv << place.title;
    csv << "Colour" << "Opponents";
    csv.EndRow();
    // Team 0 widens the loop to every team from 1 to schedule.teams; any other number runs it for
    // that team alone.
    const int32_t first = team == 0 ? 1 : team, last = team == 0 ? schedule.teams : team;
    for (int32_t t = first; t <= last; ++t) {
        const std::string name = names.Name(t, schedule.teamWord);
        for (const TeamGame& entry : SummariseTeam(schedule, t).games) {
            // entry.game indexes both the games and their times, which ScheduleTimes gives in the
            // games' order.
            const auto g = static_cast<std::size_t>(entry.game);
            const ScheduledGame& game = schedule.games[g];
            csv << name << game.number << when[g].start.DateText() << when[g].start.TimeText()
                << when[g].end.TimeText();
            for (const PlaceColumn& place : places) csv << game.*place.field;
            const auto slot = static_cast<std::size_t>(entry.slot);
            // A slot past the schedule's slots leaves the colour field empty.
            csv << (slot < schedule.slots.size() ? schedule.slots[slot].name : std::string())
                << OpponentsText(schedule, names, entry);
            csv.EndRow();
        }
    }
    return std::move(csv).Text();
}

}  // namespace common
