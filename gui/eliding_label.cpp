/*
 * Shows plain text on one line, painted cut off with a trailing ellipsis to fit inside its frame
 * and margins; SetNote also puts the whole text in the tooltip.
 */
#include "eliding_label.h"

#include <QPainter>
#include <QStyle>

namespace gui {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidingLabel::SetNote(const QString& text) {
    setText(text);
    setToolTip(text);
}

QRect ElidingLabel::TextRect() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

QSize ElidingLabel::minimumSizeHint() const {
    // Room for the ellipsis alone.
    const QMargins frame = contentsMargins();
    // The margin on both sides plus the frame's left and right content margins.
    const int around = 2 * margin() + frame.left() + frame.right();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + around, QLabel::minimumSizeHint().height()};
}

// Draws the elided text rather than QLabel's full text, in the label's alignment mirrored for
// right-to-left layouts.
void ElidingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, TextRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

}  // namespace gui
