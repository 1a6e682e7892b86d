// The Schedule view's model: one row per game in playing order. The leading columns place the
// game (its number; day and session, part, or round and ring as the planner structures time;
// its start where the event times are valid), then one column per slot holding the team's name
// on the slot's colour.
#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "schedule_data.h"

namespace gui {

class ScheduleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Place { kGame, kDay, kSession, kPart, kRound, kRing, kStart };

    explicit ScheduleTableModel(QObject* parent = nullptr);

    // Resets the model when the rows or columns change shape, else only repaints the cells.
    void SetData(ScheduleSnapshot data);
    const ScheduleData& Data() const { return *data_; }
    int PlaceColumns() const { return static_cast<int>(places_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static std::vector<Place> PlacesOf(const ScheduleData& data);
    QVariant PlaceData(int game, Place place, int role) const;
    QVariant SlotData(int game, int slot, int role) const;

    ScheduleSnapshot data_;
    std::vector<Place> places_;
};

}  // namespace gui
