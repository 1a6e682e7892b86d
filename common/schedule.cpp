/*
 * Turns a Schedule into what views and exports show: slot colours, team names, each game's clock
 * times, a team's games with back-to-backs and waits, and how often each pair meets. Times are
 * counts of minutes since 1970-01-01 with no time zone; ScheduleTimes makes them and LocalMinute
 * splits them through the std::chrono civil calendar. TeamNames holds cleaned lines, and team t
 * reads line t - 1.
 */
#include "schedule.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace common {

namespace {

// The colour alphabet's first slots have colour names; the rest are named by their letter.
constexpr std::string_view kAlphabet = "RBGYCMPOWADEFHIJKLNQSTUVXZabcdefghijklmnopqrstuvwxyz";

struct NamedColour {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColour kNamedColours[] = {
    {"red", 0xE53935},    {"blue", 0x1E88E5},    {"green", 0x43A047},
    {"yellow", 0xFDD835}, {"cyan", 0x00ACC1},    {"magenta", 0xD81B60},
    {"purple", 0x8E24AA}, {"orange", 0xFB8C00},  {"white", 0xF5F5F5},
};
// Further slots cycle through muted tones a view can still tell apart.
constexpr uint32_t kFurtherTones[] = {0x8D6E63, 0x78909C, 0x9CCC65, 0x4DB6AC, 0xBA68C8, 0xFFB74D, 0x7986CB, 0xA1887F};

// Days since 1970-01-01 of a civil date, through sys_days; ScheduleTimes multiplies it by 1440 to
// get the minute count of that date's midnight.
int64_t DaysFromCivil(int32_t year, int32_t month, int32_t day) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::day{static_cast<unsigned>(day)}}
        .time_since_epoch()
        .count();
}

std::chrono::year_month_day CivilFromMinutes(int64_t minutes) {
    // Rounds down toward minus infinity so minutes before 1970 fall on the earlier date: -1 gives
    // day -1, 1969-12-31, where plain division would give day 0.
    int64_t days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days}}};
}

// The double modulo keeps negative counts in 0 to 1439: -1 gives 1439, that is 23:59.
int32_t MinuteOfDay(int64_t minutes) { return static_cast<int32_t>(((minutes % 1440) + 1440) % 1440); }

}  // namespace

std::vector<SlotColour> ThreeSlotColours() {
    // Takes the red, blue and yellow entries of the named table, so the third slot is Y and
    // yellow, unlike AlphabetColours(3), whose third is G and green.
    return {{'R', "red", kNamedColours[0].rgb}, {'B', "blue", kNamedColours[1].rgb}, {'Y', "yellow", kNamedColours[3].rgb}};
}

std::vector<SlotColour> AlphabetColours(int32_t slots) {
    std::vector<SlotColour> colours;
    for (int32_t k = 0; k < slots; ++k) {
        SlotColour colour;
        if (k < static_cast<int32_t>(kAlphabet.size())) colour.letter = kAlphabet[static_cast<std::size_t>(k)];
        if (k < static_cast<int32_t>(std::size(kNamedColours))) {
            colour.name = kNamedColours[k].name;
            colour.rgb = kNamedColours[k].rgb;
        } else {
            // The tenth slot, k = 9, gets letter A, name "A" and kFurtherTones[9 % 8 = 1]; a slot
            // past the alphabet, still lettered '?', is named by its 1-based number.
            colour.name = colour.letter != '?' ? std::string(1, colour.letter) : "slot " + std::to_string(k + 1);
            colour.rgb = kFurtherTones[static_cast<std::size_t>(k) % std::size(kFurtherTones)];
        }
        colours.push_back(std::move(colour));
    }
    return colours;
}

// Replaces every name; line i names team i + 1, and a blank line stays as an empty entry, which
// HasName treats as no name.
void TeamNames::SetLines(const std::vector<std::string>& lines) {
    names_.clear();
    names_.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string name = line;
        for (char& c : name)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
        if (name.size() > kMaxLength) {
            // Cut at a character boundary of UTF-8.
            std::size_t cut = kMaxLength;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
            // If the byte at kMaxLength continues a UTF-8 character, the loop steps back to that
            // character's lead byte, so the cut drops the whole character rather than splitting
            // it.
            name.resize(cut);
        }
        names_.push_back(std::move(name));
    }
}

bool TeamNames::HasName(int32_t team) const {
    return team >= 1 && static_cast<std::size_t>(team) <= names_.size() &&
           !names_[static_cast<std::size_t>(team) - 1].empty();
}

// Bye and empty slots are checked first; any other number without a name, including one below 1 or
// past the list, falls back to the word and number, such as "Player 12".
std::string TeamNames::Name(int32_t team, const std::string& teamWord) const {
    if (team == kByeSlot) return "Bye";
    if (team == kEmptySlot) return "";
    if (HasName(team)) return names_[static_cast<std::size_t>(team) - 1];
    return teamWord + " " + std::to_string(team);
}

int32_t LocalMinute::Year() const { return static_cast<int>(CivilFromMinutes(minutes).year()); }
int32_t LocalMinute::Month() const { return static_cast<int32_t>(static_cast<unsigned>(CivilFromMinutes(minutes).month())); }
int32_t LocalMinute::Day() const { return static_cast<int32_t>(static_cast<unsigned>(CivilFromMinutes(minutes).day())); }
int32_t LocalMinute::Hour() const { return MinuteOfDay(minutes) / 60; }
int32_t LocalMinute::Minute() const { return MinuteOfDay(minutes) % 60; }

std::string LocalMinute::DateText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year(), Month(), Day());
    return text;
}

std::string LocalMinute::TimeText() const {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", Hour(), Minute());
    return text;
}

std::vector<GameTime> ScheduleTimes(const Schedule& schedule, const EventTimes& times) {
    std::vector<GameTime> result;
    result.reserve(schedule.games.size());
    // Clamps a time of day into 0 to 1439, so 1500 counts as 23:59.
    auto clockTime = [](int32_t minutes) { return int64_t{std::clamp(minutes, 0, 1439)}; };
    const int64_t firstDay = DaysFromCivil(times.year, times.month, times.day) * 1440;
    const int64_t length = std::max(1, times.gameMinutes);
    const int64_t pause = std::max(0, times.breakMinutes);
    int64_t start = firstDay + clockTime(times.firstStart);
    const ScheduledGame* previous = nullptr;
    for (const ScheduledGame& game : schedule.games) {
        if (previous) {
            const int64_t end = start + length;
            switch (schedule.shape) {
            case TimeShape::kOneAfterAnother: start = end; break;
            case TimeShape::kBreaks: start = game.stretch != previous->stretch ? end + pause : end; break;
            case TimeShape::kRoundsOnRings:
                // Games of one round keep the round's start, so all of them share one time; the
                // next round starts when that time's games end.
                if (game.round != previous->round) start = end;
                break;
            case TimeShape::kDaysAndSessions:
                // With dayStart 540, a game on day 3 starts at firstDay + 2 × 1440 + 540, unless
                // the previous game ended later than that; a day of 0 counts as day 1.
                if (game.day != previous->day) {
                    // A further day starts at its start time on its own date, or, when the day
                    // before ran that late, right after its last game.
                    start = std::max(firstDay + int64_t{std::max(game.day, 1) - 1} * 1440 + clockTime(times.dayStart), end);
                } else {
                    // Within a day a new session waits for the break, as a new stretch does under
                    // kBreaks.
                    start = game.session != previous->session ? end + pause : end;
                }
                break;
            }
        }
        result.push_back({{start}, {start + length}});
        previous = &game;
    }
    return result;
}

namespace {

// The playing order's steps: rounds where games are played at once, else games.
int32_t Step(const Schedule& schedule, const ScheduledGame& game) {
    return schedule.shape == TimeShape::kRoundsOnRings ? game.round : game.number;
}

// Two games with no session break, break or night between them.
bool SameSitting(const ScheduledGame& a, const ScheduledGame& b) {
    return a.day == b.day && a.session == b.session && a.stretch == b.stretch;
}

// Two games a team waits between on site: the same day and stretch (a session break is spent
// waiting, a night is not).
bool SameVisit(const ScheduledGame& a, const ScheduledGame& b) { return a.day == b.day && a.stretch == b.stretch; }

}  // namespace

// Walks every game and slot in playing order, so a team listed in two slots of one game gets two
// entries and two colour counts; firstGame and lastGame are game numbers, not indices.
TeamSummary SummariseTeam(const Schedule& schedule, int32_t team) {
    TeamSummary summary;
    summary.colourCounts.assign(schedule.slots.size(), 0);
    const ScheduledGame* previous = nullptr;  // the team's game before, at another step
    for (std::size_t g = 0; g < schedule.games.size(); ++g) {
        const ScheduledGame& game = schedule.games[g];
        for (std::size_t s = 0; s < game.teams.size(); ++s) {
            if (game.teams[s] != team) continue;
            TeamGame entry;
            entry.game = static_cast<int32_t>(g);
            entry.slot = static_cast<int32_t>(s);
            for (std::size_t o = 0; o < game.teams.size(); ++o)
                if (o != s && game.teams[o] != kEmptySlot) entry.opponents.push_back(game.teams[o]);
            if (s < summary.colourCounts.size()) ++summary.colourCounts[s];
            if (summary.games.empty()) summary.firstGame = game.number;
            summary.lastGame = game.number;
            summary.games.push_back(std::move(entry));
            // A second slot of one game, or a second game of one round, is no further step.
            const int32_t at = Step(schedule, game);
            // Skipping a repeat leaves previous at the step's first game, so gaps are measured
            // between steps.
            if (previous && at == Step(schedule, *previous)) continue;
            if (previous) {
                // Steps sat out between: games 4 and 7 give 2, added to waits when both share day
                // and stretch; games 4 and 5 give 0, a back-to-back only in one sitting.
                const int32_t gap = at - Step(schedule, *previous) - 1;
                if (gap == 0 && SameSitting(*previous, game)) ++summary.backToBacks;
                if (gap > 0 && SameVisit(*previous, game)) summary.waits += gap;
            }
            previous = &game;
        }
    }
    return summary;
}

Matrix<int32_t> MeetingCounts(const Schedule& schedule) {
    Matrix<int32_t> counts;
    const int64_t size = int64_t{std::max(0, schedule.teams)} + 1;
    counts.Resize(size, size);
    for (const ScheduledGame& game : schedule.games)
        for (std::size_t a = 0; a < game.teams.size(); ++a)
            for (std::size_t b = a + 1; b < game.teams.size(); ++b) {
                const int32_t x = game.teams[a], y = game.teams[b];
                // Byes, empty slots, numbers past the team count and a team with itself add
                // nothing; each other pair adds one at (x, y) and (y, x), so a three-team game
                // touches three pairs.
                if (x < 1 || y < 1 || x >= size || y >= size || x == y) continue;
                ++counts(x, y);
                ++counts(y, x);
            }
    return counts;
}

}  // namespace common
