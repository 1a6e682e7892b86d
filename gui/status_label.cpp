/*
 * Sets the label to plain text that the mouse can select, and sizes it from font metrics alone:
 * the text's advance and the font height, plus twice the margin and the contents margins.
 */
#include "status_label.h"

#include <QFontMetrics>

namespace gui {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

QSize StatusLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QMargins frame = contentsMargins();
    const int around = 2 * margin();
    return {metrics.horizontalAdvance(text()) + around + frame.left() + frame.right(),
            metrics.height() + around + frame.top() + frame.bottom()};
}

}  // namespace gui
