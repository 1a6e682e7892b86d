/*
 * Reads the event's date, start times and minutes from their controls, throwing a RuntimeError
 * that names the field and shows the form to type when a text is no date or time. The constructor
 * fills in today's date and 09:00 starts and lists the six controls. Check runs the same parsers
 * as Times on a candidate text, so a field can be refused before its text is stored. Names turns
 * the memo's lines into team names.
 */
#include "event_settings.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "errors.h"
#include "text.h"

namespace common {

namespace {

// The local date, through the reentrant localtime variant each platform offers; the buffer holds
// the ten characters of YYYY-MM-DD and the terminator.
std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Reads at most `digits` digits from `at`, moving `at` past them; false when not even one digit is
// there, with `value` reset to 0 either way.
bool ReadNumber(const std::string& text, std::size_t& at, std::size_t digits, int32_t& value) {
    value = 0;
    std::size_t read = 0;
    while (at < text.size() && read < digits && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++read;
    }
    return read > 0;
}

// "HH:MM" (or "H:MM") as minutes from midnight, 00:00 to 23:59.
int32_t ReadTime(const std::string& field, const std::string& text) {
    std::size_t at = 0;
    int32_t hours = 0, minutes = 0;
    // Each step runs only if the one before passed, and `at` must reach the end, so trailing text
    // fails; "9:05" gives 9 * 60 + 5 = 545.
    const bool ok = ReadNumber(text, at, 2, hours) && at < text.size() && text[at++] == ':' &&
                    ReadNumber(text, at, 2, minutes) && at == text.size() && hours < 24 && minutes < 60;
    if (!ok)
        throw RuntimeError("The " + field + " " + QuotedItem(text) +
                           " is no time of day: type it as HH:MM, for example 09:00.");
    return hours * 60 + minutes;
}

// "YYYY-MM-DD" (month and day may have one digit) of a date that exists, 1900 to 9999.
void ReadDate(const std::string& text, EventTimes& times) {
    std::size_t at = 0;
    int32_t year = 0, month = 0, day = 0;
    // at == 4 demands a four-digit year; month and day may have one or two digits.
    bool ok = ReadNumber(text, at, 4, year) && at == 4 && at < text.size() && text[at++] == '-' &&
              ReadNumber(text, at, 2, month) && at < text.size() && text[at++] == '-' &&
              ReadNumber(text, at, 2, day) && at == text.size() && year >= 1900;
    // std::chrono rejects dates that do not exist, such as 2025-02-30 or month 0, which the digit
    // checks let through.
    ok = ok && std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}}
                   .ok();
    if (!ok)
        throw RuntimeError("The event date " + QuotedItem(text) +
                           " is no date: type it as YYYY-MM-DD, for example 2026-12-17.");
    // The fields of `times` are written only after the whole date is accepted.
    times.year = year;
    times.month = month;
    times.day = day;
}

}  // namespace

EventSettings::EventSettings() {
    EventDate.SetText(TodayText());
    EventStart.SetText("09:00");
    DayStart.SetText("09:00");
    EventDate.SetHint("YYYY-MM-DD: the first game's date (today)");
    EventStart.SetHint("HH:MM: the first game's start (09:00)");
    GameMinutes.SetHint("the minutes a game takes, changeover included");
    BreakMinutes.SetHint("the minutes of a break, between sessions or at a break");
    DayStart.SetHint("HH:MM: when each further day starts (09:00)");
    TeamNamesMemo.SetHint("one name a line for teams 1, 2, ...; a blank line keeps the number");
    // The order here is the order Controls() hands them out.
    controls_ = {&EventDate, &EventStart, &GameMinutes, &BreakMinutes, &DayStart, &TeamNamesMemo};
}

void EventSettings::Check(const Control& field, const std::string& text) const {
    EventTimes times;
    // The field is matched by address; the parsed times are thrown away, only the throw matters.
    if (&field == &EventDate) ReadDate(text, times);
    else if (&field == &EventStart) ReadTime("first game's start", text);
    else if (&field == &DayStart) ReadTime("start of each further day", text);
}

EventTimes EventSettings::Times() const {
    EventTimes times;
    // The date is read first, then the two times, so the first bad field in that order is the one
    // reported.
    ReadDate(EventDate.Text(), times);
    times.firstStart = ReadTime("first game's start", EventStart.Text());
    times.dayStart = ReadTime("start of each further day", DayStart.Text());
    // A value typed and not yet left counts as the nearest in range, as leaving would make it.
    times.gameMinutes = std::clamp(GameMinutes.Value(), GameMinutes.Minimum(), GameMinutes.Maximum());
    // std::clamp takes the value into the control's own Minimum to Maximum.
    times.breakMinutes = std::clamp(BreakMinutes.Value(), BreakMinutes.Minimum(), BreakMinutes.Maximum());
    return times;
}

TeamNames EventSettings::Names() const {
    TeamNames names;
    names.SetLines(TeamNamesMemo.Lines());
    return names;
}

}  // namespace common
