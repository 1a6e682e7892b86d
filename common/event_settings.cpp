#include "event_settings.h"

#include <chrono>
#include <ctime>

#include "errors.h"

namespace common {

namespace {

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

// A quoted field value, short enough for a message.
std::string Quoted(const std::string& text) {
    constexpr std::size_t kShown = 40;
    return "'" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "'";
}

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
    const bool ok = ReadNumber(text, at, 2, hours) && at < text.size() && text[at++] == ':' &&
                    ReadNumber(text, at, 2, minutes) && at == text.size() && hours < 24 && minutes < 60;
    if (!ok)
        throw RuntimeError("The " + field + " " + Quoted(text) +
                           " is no time of day: type it as HH:MM, for example 09:00.");
    return hours * 60 + minutes;
}

}  // namespace

EventSettings::EventSettings() {
    EventDate.SetText(TodayText());
    EventStart.SetText("09:00");
    DayStart.SetText("09:00");
    controls_ = {&EventDate, &EventStart, &GameMinutes, &BreakMinutes, &DayStart, &TeamNamesMemo};
}

EventTimes EventSettings::Times() const {
    EventTimes times;
    const std::string& date = EventDate.Text();
    std::size_t at = 0;
    int32_t year = 0, month = 0, day = 0;
    bool ok = ReadNumber(date, at, 4, year) && at == 4 && at < date.size() && date[at++] == '-' &&
              ReadNumber(date, at, 2, month) && at < date.size() && date[at++] == '-' &&
              ReadNumber(date, at, 2, day) && at == date.size();
    if (ok) {
        const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                              std::chrono::day{static_cast<unsigned>(day)}};
        ok = ymd.ok() && year >= 1900;
    }
    if (!ok)
        throw RuntimeError("The event date " + Quoted(date) +
                           " is no date: type it as YYYY-MM-DD, for example 2026-12-17.");
    times.year = year;
    times.month = month;
    times.day = day;
    times.firstStart = ReadTime("first game's start", EventStart.Text());
    times.dayStart = ReadTime("start of each further day", DayStart.Text());
    times.gameMinutes = GameMinutes.Value();
    times.breakMinutes = BreakMinutes.Value();
    return times;
}

TeamNames EventSettings::Names() const {
    TeamNames names;
    names.SetLines(TeamNamesMemo.Lines());
    return names;
}

}  // namespace common
