/*
 * Reports the label's size hints as its own. On a layout request or show, it calls updateGeometry
 * only when the label's hint differs from the last one reported. Each resize makes the label fill
 * the whole widget.
 */
#include "status_line.h"

#include <QEvent>

#include "status_label.h"

namespace gui {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent), label_(new StatusLabel(this)) {
    setSizePolicy(label_->sizePolicy());
    askedSize_ = label_->sizeHint();
}

QSize StatusLine::sizeHint() const { return label_->sizeHint(); }

QSize StatusLine::minimumSizeHint() const { return label_->minimumSizeHint(); }

bool StatusLine::event(QEvent* event) {
    // The label's texts, font and margins reach here as a request to lay out.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        const QSize asked = label_->sizeHint();
        // With an unchanged hint the request goes no further than here, though the base handler
        // still runs.
        if (asked != askedSize_) {
            askedSize_ = asked;
            updateGeometry();
        }
    }
    return QWidget::event(event);
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    label_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace gui
