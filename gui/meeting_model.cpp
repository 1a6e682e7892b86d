#include "meeting_model.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>
#include <QPalette>

namespace gui {

namespace {

// Long names are cut in the headers; the tooltips carry them whole.
constexpr int kHeaderLength = 24;

QString Shortened(const QString& text) {
    return text.size() <= kHeaderLength ? text : text.left(kHeaderLength - 1) + QChar(0x2026);
}

}  // namespace

MeetingModel::MeetingModel(QObject* parent) : QAbstractTableModel(parent), data_(std::make_shared<ScheduleData>()) {}

void MeetingModel::SetData(ScheduleSnapshot data) {
    const bool sameShape = data->Teams() == data_->Teams();
    if (!sameShape) beginResetModel();
    data_ = std::move(data);
    if (!sameShape) endResetModel();
    else if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, 0, std::max(0, rowCount() - 1));
}

int MeetingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : data_->Teams(); }
int MeetingModel::columnCount(const QModelIndex& parent) const { return rowCount(parent); }

QVariant MeetingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const int32_t a = index.row() + 1, b = index.column() + 1;
    const int32_t count = data_->Meetings()(a, b);
    if (a == b) {
        if (role == Qt::BackgroundRole) return QApplication::palette().brush(QPalette::Mid);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return count;
    case Qt::BackgroundRole:
        return QBrush(MeetingColour(count, data_->Scale(), QApplication::palette().color(QPalette::Base)));
    case Qt::ForegroundRole:
        return QBrush(ReadableText(MeetingColour(count, data_->Scale(), QApplication::palette().color(QPalette::Base))));
    case Qt::ToolTipRole: {
        const QString times = count == 0 ? QStringLiteral("never meet")
                              : count == 1 ? QStringLiteral("meet once")
                                           : QStringLiteral("meet %1 times").arg(count);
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
    if (teams < 2) return {};
    int64_t never = 0, most = 0;
    const MeetingScale& scale = data_->Scale();
    for (int32_t a = 1; a <= teams; ++a)
        for (int32_t b = a + 1; b <= teams; ++b) {
            const int32_t count = data_->Meetings()(a, b);
            if (count == 0) ++never;
            if (count == scale.most) ++most;
        }
    const QString spread = scale.low == scale.high ? QString::number(scale.low)
                                                   : QStringLiteral("%1 or %2").arg(scale.low).arg(scale.high);
    return QStringLiteral("An even spread meets each pair %1 times: blue cells meet fewer times, red cells more. "
                          "%2 pairs never meet; the most is %3 meetings (%4 pairs).")
        .arg(spread)
        .arg(never)
        .arg(scale.most)
        .arg(most);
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
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

}  // namespace gui
