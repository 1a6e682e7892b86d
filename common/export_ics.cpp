/*
 * Writes the schedule as an iCalendar text through libical: a VCALENDAR with the product id,
 * version, calendar scale and a calendar name, then one VEVENT per game, skipping games without
 * the chosen team. The calendar is held by a unique_ptr that frees it, and with it the events
 * added to it, on every way out. ExportStampNow supplies the DTSTAMP seconds the caller passes in
 * CalendarInfo.
 */
#include "export_ics.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <libical/ical.h>

#include "errors.h"
#include "schedule_text.h"

namespace common {

namespace {

// Lets a unique_ptr free a libical component with icalcomponent_free.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Frees a string libical allocated for the caller.
struct BufferFree {
    void operator()(char* buffer) const { icalmemory_free_buffer(buffer); }
};

// A local time with no time zone: a floating DATE-TIME.
icaltimetype Floating(const LocalMinute& at) {
    // With zone null and is_date 0 the time is written as a DATE-TIME with neither TZID nor Z.
    icaltimetype time = icaltime_null_time();
    time.year = at.Year();
    time.month = at.Month();
    time.day = at.Day();
    time.hour = at.Hour();
    time.minute = at.Minute();
    time.second = 0;
    time.is_date = 0;
    time.zone = nullptr;
    return time;
}

// Drops the hyphens: "2026-12-17" becomes "20261217", for the UIDs.
std::string Compact(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (c != '-') digits += c;
    return digits;
}

// The value is set when the X-property is made and its name afterwards.
void AddX(icalcomponent* component, const char* name, const std::string& value) {
    icalproperty* property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

}  // namespace

std::string CalendarIcs(const Schedule& schedule, const TeamNames& names, const EventTimes& times,
                        const CalendarInfo& info, int32_t team) {
    const std::vector<GameTime> when = ScheduleTimes(schedule, times);
    // With no games there is no first start, so the date is empty in the calendar name and the
    // UIDs.
    const std::string eventDate = when.empty() ? std::string() : when.front().start.DateText();
    const icaltimetype stamp =
        icaltime_from_timet_with_zone(static_cast<time_t>(info.stampSeconds), 0, icaltimezone_get_utc_timezone());

    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(("-//Planners//" + info.planner + "//EN").c_str()));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    std::string calendarName = info.planner + " " + eventDate;
    if (team != 0) calendarName = names.Name(team, schedule.teamWord) + ": " + calendarName;
    // The name most calendar programs show for a subscribed or imported calendar.
    AddX(calendar.get(), "X-WR-CALNAME", calendarName);

    const std::string uidStem = info.planner + "-" + Compact(eventDate) + "-game-";
    for (std::size_t g = 0; g < schedule.games.size(); ++g) {
        const ScheduledGame& game = schedule.games[g];
        // For one team only the games whose slots hold that team's number are written.
        if (team != 0 && std::find(game.teams.begin(), game.teams.end(), team) == game.teams.end()) continue;
        icalcomponent* event = icalcomponent_new_vevent();
        // The UID is built from the planner, the first game's date and the game's number, none of
        // which hold the times, so it does not change when the times do.
        icalcomponent_add_property(event, icalproperty_new_uid((uidStem + std::to_string(game.number)).c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(Floating(when[g].start)));
        icalcomponent_add_property(event, icalproperty_new_dtend(Floating(when[g].end)));
        icalcomponent_add_property(event, icalproperty_new_summary(GameTitle(schedule, names, game).c_str()));
        if (schedule.shape == TimeShape::kRoundsOnRings)
            icalcomponent_add_property(event, icalproperty_new_location(("Ring " + std::to_string(game.ring)).c_str()));
        if (const std::string place = GamePlace(schedule, game); !place.empty())
            icalcomponent_add_property(event, icalproperty_new_description(place.c_str()));
        // From here the calendar owns the event and frees it with itself.
        icalcomponent_add_component(calendar.get(), event);
    }

    // The _r variant hands the caller a buffer of its own, freed by BufferFree once it has been
    // copied into the returned string.
    std::unique_ptr<char, BufferFree> text(icalcomponent_as_ical_string_r(calendar.get()));
    if (!text) throw RuntimeError("The calendar could not be written: " + std::string(icalerror_strerror(icalerrno)));
    return text.get();
}

int64_t ExportStampNow() {
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(fixed, &end, 10);
        // Only a text wholly made of a decimal number, 0 or more, is taken; anything else falls
        // back to the clock.
        if (end != fixed && *end == '\0' && seconds >= 0) return seconds;
    }
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace common
