// Creates the widgets for a form's control models and keeps the two in step: each model's
// changes reach its widget, and what the user does reaches the model, through the host's
// dispatch whenever a handler may run. Widgets are created without a parent; the window places
// them in its layouts. Destroying the bindings (before the widgets) unhooks every model.
//
// Every button gets a mnemonic (Alt and a letter of its caption) that no other button of the
// bindings has, chosen as the buttons are created and kept while the caption still holds it;
// the models' captions stay as they are. Enter presses the button that has the focus.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "clickable_label.h"
#include "common/controls.h"
#include "common/host.h"
#include "editable_output_view.h"
#include "memo_view.h"
#include "output_view.h"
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
    // A memo the user edits (the logic may append to it too), the planner's output memo when
    // the user also edits it (its menu offers the output commands too), and a read-only output
    // memo.
    MemoView* Memo(common::Memo& model);
    EditableOutputView* EditableOutput(common::Memo& model);
    OutputView* Output(common::Memo& model);
    // The tabs are the model's pages, in order; each page widget gets its caption.
    QTabWidget* PageControl(common::PageControl& model, const std::vector<QWidget*>& pages);

    QWidget* WidgetFor(const common::Control& model) const;

    // A caption with its mnemonic marked ("&Go"), any '&' of its own doubled.
    static QString MarkMnemonic(const QString& caption, QChar mnemonic);
    // The caption's letter or digit to mark: the one it has when still free, else the first
    // free one, preferring the starts of words; a null QChar when every one is taken.
    static QChar ChooseMnemonic(const QString& caption, QChar current, const QString& taken);

private:
    void Track(common::Control& model, QWidget* widget, bool hooked);
    void ShowButton(QPushButton& widget, const common::Button& model);

    common::Host& host_;
    std::map<const common::Control*, QWidget*> widgets_;
    std::vector<common::Control*> hooked_;  // models whose view hook these bindings installed
    std::map<const QPushButton*, QChar> mnemonics_;  // each button's letter, in lower case
    std::unique_ptr<QObject> enterPresses_;
};

}  // namespace gui
