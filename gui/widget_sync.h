// Mirrors the properties every control model has (enabled, visible, hint, font size) into
// its widget.
#pragma once

#include <QWidget>

#include "common/controls.h"
#include "fonts.h"

namespace gui {

// Shows or hides a widget without ever turning a widget that has no parent yet into a
// window of its own.
inline void ApplyVisible(QWidget& widget, bool visible) {
    if (!visible) {
        widget.hide();  // also marks a widget without a parent to stay hidden once placed
    } else if (widget.isHidden() && widget.parentWidget()) {
        widget.show();
    }
}

inline void SyncCommon(QWidget& widget, const common::Control& model) {
    widget.setEnabled(model.Enabled());
    ApplyVisible(widget, model.Visible());
    const QString hint = QString::fromStdString(model.Hint());
    if (widget.toolTip() != hint) widget.setToolTip(hint);
    SetPointSize(widget, model.FontSize());
}

// A memo's widget also shows the memo font at the model's size.
inline void SyncMemo(QWidget& widget, const common::Memo& model) {
    SyncCommon(widget, model);
    if (widget.font().pointSize() != model.FontSize()) widget.setFont(MemoFont(model.FontSize()));
}

}  // namespace gui
