// Paints a table cell as its colour and one line of text, elided: the schedule tables repaint
// their changed rows while a search runs, and the style's full item painting (a text layout
// per cell) costs several times as much. A selected cell keeps its colour inside a frame of
// the palette's highlight, so a selected row still shows its slots.
#pragma once

#include <QStyledItemDelegate>

namespace gui {

class ColourCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace gui
