// The team names and event times every planner's form holds beside its own controls: they
// feed the schedule views, the exports and the plan files, never the report text. They are
// controls like the rest, so planner-cli sets them by name and lists them in its help, but
// they are not among the form's own controls (the window lays those out as they always were).
#pragma once

#include <string>
#include <vector>

#include "controls.h"
#include "schedule.h"

namespace common {

class EventSettings {
public:
    EventSettings();

    // The first game's date as YYYY-MM-DD (today by default) and start as HH:MM.
    Edit EventDate{"EventDate"};
    Edit EventStart{"EventStart"};
    SpinEdit GameMinutes{"GameMinutes", 1, 1440, 15};
    SpinEdit BreakMinutes{"BreakMinutes", 0, 1440, 30};
    Edit DayStart{"DayStart"};
    Memo TeamNamesMemo{"TeamNames"};

    const std::vector<Control*>& Controls() const { return controls_; }

    // The event times as typed; a date that does not exist or a time that is no HH:MM is a
    // RuntimeError saying which field and what to type. Minutes typed out of range and not yet
    // left count as the nearest in range.
    EventTimes Times() const;
    // Raises the message Times() would give if `text` were typed into `field` (the date or a
    // time of day); any other field takes any text.
    void Check(const Control& field, const std::string& text) const;
    TeamNames Names() const;

    // For whatever changes the settings to call afterwards (the views follow); the controls
    // themselves do not call it.
    std::function<void()> OnChange;

private:
    std::vector<Control*> controls_;
};

}  // namespace common
