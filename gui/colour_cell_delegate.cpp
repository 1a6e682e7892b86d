/*
 * Paints a cell in one pass: the model's background brush (or the palette highlight when the cell
 * is selected and has none), then the display text elided on the right in the cell's font and
 * alignment, then, for a selected coloured cell, a highlight frame so its colour stays visible.
 */
#include "colour_cell_delegate.h"

#include <QPainter>

namespace gui {

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // A model colour wins over the selection fill, and its foreground role, when set, replaces the
    // palette text colour.
    if (background.isValid()) {
        painter->fillRect(cell, background.value<QBrush>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (foreground.isValid()) text = foreground.value<QBrush>().color();
    } else if (selected) {
        painter->fillRect(cell, option.palette.brush(QPalette::Highlight));
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    if (!shown.isEmpty()) {
        painter->save();
        const QVariant font = index.data(Qt::FontRole);
        if (font.isValid()) painter->setFont(font.value<QFont>());
        const QFontMetrics metrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : option.fontMetrics;
        // Four pixels of padding on each side; the elided width is measured from this narrower
        // rect.
        const QRect room = cell.adjusted(4, 0, -4, 0);
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const int align = alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
        painter->setPen(text);
        painter->drawText(room, align, metrics.elidedText(shown, Qt::ElideRight, room.width()));
        painter->restore();
    }
    if (selected && background.isValid()) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->drawRect(cell.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

}  // namespace gui
