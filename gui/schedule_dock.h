// The schedule views of a planner window: Schedule (every game and its teams), Teams (one
// team's games and summary) and Meetings (who meets whom), as tabs of a dock. The dock starts
// floating beside the window, which keeps the planner's own layout as it is, and can be docked
// into the window instead.
//
// While the dock is visible it reads the form a few times a second (the pace of the status
// bar; during a search the pump's event processing runs the timer), and updates the views only
// when the schedule, the names or the event times differ from what they show: a search costs
// the views nothing per trial, and nothing at all while they are hidden.
#pragma once

#include <chrono>

#include <QDockWidget>
#include <QTimer>

#include "colour_cell_delegate.h"
#include "meeting_model.h"
#include "schedule_data.h"
#include "schedule_table_model.h"
#include "team_games_model.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace gui {

class PlannerWindow;

class ScheduleDock : public QDockWidget {
    Q_OBJECT
public:
    enum class Page { kSchedule, kTeams, kMeetings };

    explicit ScheduleDock(PlannerWindow& window);

    // The window's dock, made (floating beside the window) the first time it is asked for.
    static ScheduleDock& Of(PlannerWindow& window);
    // Shows the dock on a page, up to date.
    void ShowPage(Page page);
    // Reads the form and updates the views when anything they show changed; while a search
    // runs, at most every kSearchRefreshInterval.
    void Refresh();
    // Shows a team on the Teams page.
    void ShowTeam(int32_t team);

    const ScheduleTableModel& ScheduleModel() const { return scheduleModel_; }
    const TeamGamesModel& TeamModel() const { return teamModel_; }
    const MeetingModel& Meetings() const { return meetingModel_; }
    // How many times the views took a new snapshot.
    int Updates() const { return updates_; }

    static constexpr std::chrono::milliseconds kRefreshInterval{200};
    // While a search runs: every other redraw of the status bar's line.
    static constexpr std::chrono::milliseconds kSearchRefreshInterval{500};

private:
    QWidget* BuildSchedulePage();
    QWidget* BuildTeamsPage();
    QWidget* BuildMeetingsPage();
    // Reads the form now.
    void Update();
    void Apply(ScheduleSnapshot data);
    void FillTeamChoice();
    void ShowChosenTeam();
    void SizeScheduleColumns();
    void SizeTeamColumns();

    using Clock = std::chrono::steady_clock;

    PlannerWindow& window_;
    QTimer refresh_;
    Clock::time_point lastRefresh_{};
    ScheduleSnapshot data_;
    bool shown_ = false;  // whether data_ holds what the form had at the last refresh
    int updates_ = 0;

    QLabel* note_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ColourCellDelegate cellDelegate_;
    ScheduleTableModel scheduleModel_;
    QTableView* scheduleView_ = nullptr;
    QComboBox* teamChoice_ = nullptr;
    QLabel* teamSummary_ = nullptr;
    TeamGamesModel teamModel_;
    QTableView* teamView_ = nullptr;
    MeetingModel meetingModel_;
    MeetingDelegate meetingDelegate_;
    QTableView* meetingView_ = nullptr;
    QLabel* meetingSummary_ = nullptr;
};

}  // namespace gui
