#include "push_button.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

namespace gui {

void PushButton::changeEvent(QEvent* event) {
    // A button held down as it is disabled is released by the base class; that is rare, and
    // repaints at once.
    if (event->type() != QEvent::EnabledChange || !painted_ || (!isEnabled() && isDown())) {
        QPushButton::changeEvent(event);
        return;
    }
    // What the base classes do for the change, but the repaint. (Without an assistive tool
    // listening, the event would only build the button's accessible interface.)
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessible::State state;
        state.disabled = true;
        QAccessibleStateChangeEvent change(this, state);
        QAccessible::updateAccessibility(&change);
    }
#endif
    if (checkQueued_) return;
    checkQueued_ = true;
    QTimer::singleShot(0, this, [this] { RepaintIfChanged(); });
}

void PushButton::RepaintIfChanged() {
    checkQueued_ = false;
    if (isEnabled() != paintedEnabled_) update();
}

void PushButton::paintEvent(QPaintEvent* event) {
    painted_ = true;
    paintedEnabled_ = isEnabled();
    QPushButton::paintEvent(event);
}

}  // namespace gui
