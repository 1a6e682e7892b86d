/*
 * Emits doubleClicked for a left double-click; QLabel still handles every double-click.
 */
#include "clickable_label.h"

#include <QMouseEvent>

namespace gui {

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace gui
