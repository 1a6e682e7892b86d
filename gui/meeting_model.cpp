/*
 * Presents a schedule snapshot to a table view as a square team-by-team grid and paints its cells.
 * Row and column are team number minus one. SetData compares the new snapshot with the old one to
 * pick the smallest signal: a full reset when the team count or the presence of meetings changes;
 * header and all-cell changes when names or the colour scale change; otherwise one changed range
 * per row. data answers by role with colour, count, tooltip and alignment, and gives a diagonal
 * cell only a Mid background. The delegate fills the model's background, draws the count where it
 * fits, and outlines a selection.
 */
#include "meeting_model.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPalette>

#include <utility>

namespace gui {

namespace {

// Long names are cut in the headers; the tooltips carry them whole.
constexpr int kHeaderLength = 24;

// A 30-character name becomes its first 23 characters plus "…", 24 in all.
QString Shortened(const QString& text) {
    return text.size() <= kHeaderLength ? text : text.left(kHeaderLength - 1) + QChar(0x2026);
}

}  // namespace

MeetingModel::MeetingModel(QObject* parent) : QAbstractTableModel(parent), data_(std::make_shared<ScheduleData>()) {}

void MeetingModel::SetData(ScheduleSnapshot data) {
    // rowCount depends on both of these, so a change in either alters the grid's shape and needs a
    // reset.
    if (data->Teams() != data_->Teams() || data->HasMeetings() != data_->HasMeetings()) {
        beginResetModel();
        data_ = std::move(data);
        endResetModel();
        return;
    }
    // Names and scale are compared before data_ is replaced.
    const bool names = data->Inputs().names != data_->Inputs().names;
    const bool scale = data->Scale().low != data_->Scale().low || data->Scale().high != data_->Scale().high ||
                       data->Scale().most != data_->Scale().most;
    // The old snapshot stays alive for the per-cell comparison below.
    const ScheduleSnapshot old = std::exchange(data_, std::move(data));
    const int teams = rowCount();
    // No rows (no meetings or no teams) leaves nothing to signal.
    if (teams == 0) return;
    // Only the vertical headers show names; the horizontal ones show numbers.
    if (names) Q_EMIT headerDataChanged(Qt::Vertical, 0, teams - 1);
    if (names || scale) {
        // The names are in every tooltip, the scale in every colour.
        Q_EMIT dataChanged(index(0, 0), index(teams - 1, teams - 1));
        return;
    }
    // Only the pairs whose count changed, row by row.
    for (int32_t a = 1; a <= teams; ++a) {
        // One range per row, from the first to the last changed column, also spanning unchanged
        // cells between them. Changes in columns 2 and 7 give one signal for columns 2 to 7.
        int first = -1, last = -1;
        for (int32_t b = 1; b <= teams; ++b)
            if (old->Meetings()(a, b) != data_->Meetings()(a, b)) {
                if (first < 0) first = b - 1;
                last = b - 1;
            }
        if (first >= 0) Q_EMIT dataChanged(index(a - 1, first), index(a - 1, last));
    }
}

int MeetingModel::rowCount(const QModelIndex& parent) const {
    // A valid parent gets 0 rows, since the table is flat, as does a snapshot without meetings.
    return parent.isValid() || !data_->HasMeetings() ? 0 : data_->Teams();
}
int MeetingModel::columnCount(const QModelIndex& parent) const { return rowCount(parent); }

QVariant MeetingModel::data(const QModelIndex& index, int role) const {
    // An index outside the current size, for example from a view that has not caught up, gets
    // nothing.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    // Meetings() and Label() are 1-based, the model's indexes 0-based.
    const int32_t a = index.row() + 1, b = index.column() + 1;
    const int32_t count = data_->Meetings()(a, b);
    if (a == b) {
        if (role == Qt::BackgroundRole) return QApplication::palette().brush(QPalette::Mid);
        return {};
    }
    switch (role) {
    // A pair that never meets shows its colour alone: a map of mostly zeros reads as noise.
    case Qt::DisplayRole: return count > 0 ? QVariant(count) : QVariant();
    case Qt::BackgroundRole:
        return QBrush(MeetingColour(count, data_->Scale(), QApplication::palette().color(QPalette::Base)));
    case Qt::ForegroundRole:
        // The text colour is derived from the same background colour, so the count stays readable
        // on it.
        return QBrush(ReadableText(MeetingColour(count, data_->Scale(), QApplication::palette().color(QPalette::Base))));
    case Qt::ToolTipRole: {
        const QString times = count == 0 ? QStringLiteral("never meet")
                              : count == 1 ? QStringLiteral("meet once")
                                           : QStringLiteral("meet %1 times").arg(count);
        // For example, "Ann and Bob meet 3 times".
        return QStringLiteral("%1 and %2 %3").arg(data_->Label(a), data_->Label(b), times);
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

QVariant MeetingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0 || section >= rowCount()) return {};
    const int32_t team = section + 1;
    switch (role) {
    // Across the top only the numbers fit; down the side the names too.
    case Qt::DisplayRole: return orientation == Qt::Horizontal ? QString::number(team) : Shortened(data_->Label(team));
    case Qt::ToolTipRole: return data_->Label(team);
    default: return {};
    }
}

QString MeetingModel::SummaryText() const {
    const int32_t teams = data_->Teams();
    // When teams exist but the snapshot holds no meetings, the line explains the size limit
    // instead of giving a summary.
    if (!data_->HasMeetings() && teams > 0)
        return QStringLiteral("The map shows events of up to %1 teams; this one has %2.")
            .arg(ScheduleData::kMaxMeetingTeams)
            .arg(teams);
    // Fewer than two teams have no pairs and get an empty line.
    if (teams < 2) return {};
    int64_t never = 0, most = 0;
    const MeetingScale& scale = data_->Scale();
    // Each unordered pair is counted once, using only b > a.
    for (int32_t a = 1; a <= teams; ++a)
        for (int32_t b = a + 1; b <= teams; ++b) {
            const int32_t count = data_->Meetings()(a, b);
            if (count == 0) ++never;
            if (count == scale.most) ++most;
        }
    // Low 2 and high 3 give "2 or 3 times"; low and high both 1 give "once".
    const QString spread = scale.low == scale.high
                               ? (scale.low == 1 ? QStringLiteral("once") : QStringLiteral("%1 times").arg(scale.low))
                               : QStringLiteral("%1 or %2 times").arg(scale.low).arg(scale.high);
    auto pairs = [](int64_t count) { return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? "pair" : "pairs"); };
    return QStringLiteral("An even spread meets each pair %1: blue cells meet fewer times, red cells more. "
                          "%2 never meet; the most is %3 meetings (%4).")
        .arg(spread, pairs(never))
        .arg(scale.most)
        .arg(pairs(most));
}

void MeetingDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect cell = option.rect;
    painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
    const QVariant count = index.data(Qt::DisplayRole);
    if (count.isValid()) {
        const QString text = count.toString();
        // The count only where it fits whole.
        if (option.fontMetrics.horizontalAdvance(text) + 2 <= cell.width() && option.fontMetrics.height() <= cell.height()) {
            painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
            painter->drawText(cell, Qt::AlignCenter, text);
        }
    }
    // A 2-pixel outline inset by one pixel, so it stays inside the cell and the next cell's fill
    // does not cover it.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

}  // namespace gui
