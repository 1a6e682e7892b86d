// What the schedule views show, read from a form once per change: the best schedule, the team
// names, every game's time (when the event times are valid) and who meets whom. The inputs are
// kept apart so a refresh can tell cheaply whether anything changed; the views share one
// snapshot and never read the form themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "common/planner_form.h"
#include "common/schedule.h"
#include "common/table.h"
#include "schedule_colours.h"

namespace gui {

// What a snapshot is built from: equal inputs show the same views.
struct ScheduleInputs {
    common::Schedule schedule;
    std::vector<std::string> names;       // the team names memo's lines
    std::vector<std::string> eventTexts;  // the event times' fields as typed
    bool operator==(const ScheduleInputs&) const = default;
};

ScheduleInputs ReadScheduleInputs(const common::PlannerForm& form);

class ScheduleData {
public:
    ScheduleData() = default;
    // The event times come from the form's settings; an invalid one leaves the games untimed
    // and says why in TimesProblem().
    ScheduleData(ScheduleInputs inputs, const common::EventSettings& event);

    const common::Schedule& Schedule() const { return inputs_.schedule; }
    const ScheduleInputs& Inputs() const { return inputs_; }
    bool HasTimes() const { return !times_.empty(); }
    const QString& TimesProblem() const { return timesProblem_; }
    // Who meets whom, (teams + 1) squared; empty above kMaxMeetingTeams teams.
    const common::Matrix<int32_t>& Meetings() const { return meetings_; }
    bool HasMeetings() const { return meetings_.Rows() > 0; }
    static constexpr int32_t kMaxMeetingTeams = 1000;
    const MeetingScale& Scale() const { return scale_; }
    int Games() const { return static_cast<int>(inputs_.schedule.games.size()); }
    int Teams() const { return inputs_.schedule.teams; }

    // A team's name ("Team 7" without one), "bye" for a bye and "" for an empty slot.
    QString Name(int32_t team) const;
    // "7  Eagles", or "Team 7" where the team has no name.
    QString Label(int32_t team) const;
    // The start of a game (an index into the games): "09:15", with the day where the event
    // spans more than one date; "" without times.
    QString StartText(int game) const;
    // "Thu 17 Dec 2026, 09:15 to 09:30"; "" without times.
    QString TimeSpanText(int game) const;
    // "Game 12", with its day and session, stretch, or round and ring.
    QString PlaceText(int game) const;

private:
    ScheduleInputs inputs_;
    std::vector<QString> names_;  // each team's name, from 1
    common::TeamNames namedTeams_;
    std::vector<common::GameTime> times_;
    QString timesProblem_;
    bool manyDates_ = false;
    common::Matrix<int32_t> meetings_;
    MeetingScale scale_;
};

using ScheduleSnapshot = std::shared_ptr<const ScheduleData>;

}  // namespace gui
