// The Teams view's model: one team's games in order, each with its place and start, the slot
// colour it plays in and its opponents; and the summary line of the team's games.
#pragma once

#include <QAbstractTableModel>

#include "schedule_data.h"

namespace gui {

class TeamGamesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kGame, kPlace, kStart, kColour, kOpponents, kColumns };

    explicit TeamGamesModel(QObject* parent = nullptr);

    // The team's games in `data`; a team outside the schedule shows none. Resets the model
    // only when the rows change shape, else repaints them.
    void Show(ScheduleSnapshot data, int32_t team);
    int32_t Team() const { return team_; }
    const common::TeamSummary& Summary() const { return summary_; }
    // "10 games (red 4, blue 3, yellow 3); first game 2 at 09:15, last game 398; 1 back-to-back;
    // 12 waits"; "" for a team without games.
    QString SummaryText() const;
    // Whether the place column says anything: days and sessions, parts between breaks, rounds.
    bool HasPlaces() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString PlaceOf(int game) const;
    QString OpponentsOf(const common::TeamGame& entry) const;

    ScheduleSnapshot data_;
    int32_t team_ = 0;
    common::TeamSummary summary_;
};

}  // namespace gui
