/*
 * Prepares a schedule for the views. ReadScheduleInputs gathers the form's best schedule, team
 * name lines and event text fields. ScheduleData builds from them the names by team number, each
 * game's times, and whether the games span several dates. For at most kMaxMeetingTeams teams it
 * also builds the meeting counts with their scale. Its text methods format these for display.
 */
#include "schedule_data.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QDate>
#include <QLocale>
#include <QTime>

namespace gui {

namespace {

QDate DateOf(const common::LocalMinute& at) { return QDate(at.Year(), at.Month(), at.Day()); }
QTime TimeOf(const common::LocalMinute& at) { return QTime(at.Hour(), at.Minute()); }

// Sums the counts over pairs a < b of teams 1 to teams; low and high are the mean rounded down and
// up: 4 teams, 6 pairs and 9 meetings give 1 and 2. With fewer than two teams the scale stays
// zero.
MeetingScale ScaleOf(const common::Matrix<int32_t>& meetings, int32_t teams) {
    MeetingScale scale;
    int64_t total = 0;
    for (int32_t a = 1; a <= teams; ++a)
        for (int32_t b = a + 1; b <= teams; ++b) {
            total += meetings(a, b);
            scale.most = std::max(scale.most, meetings(a, b));
        }
    const int64_t pairs = int64_t{teams} * (teams - 1) / 2;
    if (pairs > 0) {
        scale.low = static_cast<int32_t>(total / pairs);
        scale.high = static_cast<int32_t>((total + pairs - 1) / pairs);
    }
    return scale;
}

}  // namespace

ScheduleInputs ReadScheduleInputs(const common::PlannerForm& form) {
    ScheduleInputs inputs;
    inputs.schedule = form.BestSchedule();
    const common::EventSettings& event = form.Event();
    inputs.names = event.TeamNamesMemo.Lines();
    inputs.eventTexts = {event.EventDate.Text(), event.EventStart.Text(), event.GameMinutes.Text(),
                         event.BreakMinutes.Text(), event.DayStart.Text()};
    return inputs;
}

ScheduleData::ScheduleData(ScheduleInputs inputs, const common::EventSettings& event)
    : inputs_(std::move(inputs)) {
    common::TeamNames names;
    names.SetLines(inputs_.names);
    names_.reserve(static_cast<std::size_t>(std::max(0, Teams())) + 1);
    // Slot 0 stays empty, so names_ is indexed by team number.
    names_.emplace_back();
    for (int32_t team = 1; team <= Teams(); ++team)
        names_.push_back(QString::fromStdString(names.Name(team, inputs_.schedule.teamWord)));
    namedTeams_ = names;
    // A failure to work out the times is kept as its message in timesProblem_ instead of leaving
    // the constructor; times_ then keeps its initial value.
    try {
        times_ = common::ScheduleTimes(inputs_.schedule, event.Times());
    } catch (const std::exception& error) {
        timesProblem_ = QString::fromStdString(error.what());
    }
    if (!times_.empty())
        manyDates_ = DateOf(times_.front().start) != DateOf(times_.back().start);
    // Above kMaxMeetingTeams teams the counts are not made, and meetings_ and scale_ keep their
    // initial values.
    if (Teams() <= kMaxMeetingTeams) {
        meetings_ = common::MeetingCounts(inputs_.schedule);
        scale_ = ScaleOf(meetings_, Teams());
    }
}

QString ScheduleData::Name(int32_t team) const {
    if (team == common::kByeSlot) return QStringLiteral("bye");
    if (team < 1 || team >= static_cast<int32_t>(names_.size())) return {};
    return names_[static_cast<std::size_t>(team)];
}

QString ScheduleData::Label(int32_t team) const {
    // Teams with a name of their own show their number, two spaces and the name; the rest show
    // Name alone.
    if (!namedTeams_.HasName(team)) return Name(team);
    return QStringLiteral("%1  %2").arg(team).arg(Name(team));
}

QString ScheduleData::StartText(int game) const {
    if (game < 0 || game >= static_cast<int>(times_.size())) return {};
    const common::LocalMinute& start = times_[static_cast<std::size_t>(game)].start;
    const QString time = TimeOf(start).toString(QStringLiteral("HH:mm"));
    // The weekday, day and month come before the time only when the games span more than one date.
    if (!manyDates_) return time;
    return QLocale::system().toString(DateOf(start), QStringLiteral("ddd d MMM")) + QLatin1Char(' ') + time;
}

QString ScheduleData::TimeSpanText(int game) const {
    if (game < 0 || game >= static_cast<int>(times_.size())) return {};
    const common::GameTime& time = times_[static_cast<std::size_t>(game)];
    return QStringLiteral("%1, %2 to %3")
        .arg(QLocale::system().toString(DateOf(time.start), QStringLiteral("ddd d MMM yyyy")),
             TimeOf(time.start).toString(QStringLiteral("HH:mm")), TimeOf(time.end).toString(QStringLiteral("HH:mm")));
}

QString ScheduleData::PlaceText(int game) const {
    // Unlike the time texts, a game out of range throws here, through at().
    const common::ScheduledGame& g = inputs_.schedule.games.at(static_cast<std::size_t>(game));
    QString text = QStringLiteral("Game %1").arg(g.number);
    switch (inputs_.schedule.shape) {
    case common::TimeShape::kDaysAndSessions:
        text += QStringLiteral(", day %1, session %2").arg(g.day).arg(g.session);
        break;
    case common::TimeShape::kBreaks: text += QStringLiteral(", part %1").arg(g.stretch); break;
    case common::TimeShape::kRoundsOnRings:
        text += QStringLiteral(", round %1, ring %2").arg(g.round).arg(g.ring);
        break;
    case common::TimeShape::kOneAfterAnother: break;
    }
    return text;
}

}  // namespace gui
