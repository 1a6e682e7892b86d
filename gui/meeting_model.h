// The Meetings view: who meets whom as a heat map, one cell per pair of teams coloured by how
// often they meet against the even spread (see MeetingColour), the count in the cell where it
// fits, and a tooltip naming both teams. The delegate paints a cell as a plain rectangle, so a
// map of 120 by 120 teams scrolls as fast as a small one.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "schedule_data.h"

namespace gui {

class MeetingModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MeetingModel(QObject* parent = nullptr);

    // Resets the model when the teams change, else only repaints the cells.
    void SetData(ScheduleSnapshot data);
    const ScheduleData& Data() const { return *data_; }
    // The line under the map: the spread, the pairs that never meet, the most meetings.
    QString SummaryText() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ScheduleSnapshot data_;
};

class MeetingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace gui
