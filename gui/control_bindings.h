// Creates the widgets for a form's control models and keeps the two in step: each model's
// changes reach its widget, and what the user does reaches the model, through the host's
// dispatch whenever a handler may run. Widgets are created without a parent; the window places
// them in its layouts. Destroying the bindings (before the widgets) unhooks every model.
#pragma once

#include <map>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "clickable_label.h"
#include "common/controls.h"
#include "common/host.h"
#include "memo_view.h"
#include "radio_group_box.h"
#include "spin_edit_widget.h"

namespace gui {

class ControlBindings {
public:
    explicit ControlBindings(common::Host& host) : host_(host) {}
    ~ControlBindings();
    ControlBindings(const ControlBindings&) = delete;
    ControlBindings& operator=(const ControlBindings&) = delete;

    SpinEditWidget* SpinEdit(common::SpinEdit& model);
    QPushButton* Button(common::Button& model);
    QCheckBox* CheckBox(common::CheckBox& model);
    RadioGroupBox* RadioGroup(common::RadioGroup& model, int columns);
    QLineEdit* Edit(common::Edit& model);
    ClickableLabel* Label(common::Label& model);
    MemoView* Memo(common::Memo& model, MemoView::Mode mode);
    // The tabs are the model's pages, in order; each page widget gets its caption.
    QTabWidget* PageControl(common::PageControl& model, const std::vector<QWidget*>& pages);

    QWidget* WidgetFor(const common::Control& model) const;

private:
    void Track(common::Control& model, QWidget* widget, bool hooked);

    common::Host& host_;
    std::map<const common::Control*, QWidget*> widgets_;
    std::vector<common::Control*> hooked_;  // models whose view hook these bindings installed
};

}  // namespace gui
