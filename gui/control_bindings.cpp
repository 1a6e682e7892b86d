/*
 * Builds one widget per control model and links them both ways. A hooking creator connects the
 * widget's user signal to a model setter run through common::Dispatch, sets OnViewUpdate to copy
 * the model into the widget, and calls it once so the two start in step. It then Tracks the pair.
 * Spin edits, radio groups and memo views take the model themselves and are only tracked. Buttons
 * share one Enter filter and a map of distinct lower-case mnemonics.
 */
#include "control_bindings.h"

#include <QKeyEvent>

#include "push_button.h"
#include "widget_sync.h"

namespace gui {

namespace {

QString Qt(const std::string& text) { return QString::fromStdString(text); }

// A widget that shows its model's common properties and caption.
template <class Widget, class Model>
void ShowWithCaption(Widget& widget, const Model& model) {
    SyncCommon(widget, model);
    widget.setText(Qt(model.Caption()));
}

// Enter and Return press the button they reach, as the space bar does.
class EnterPresses : public QObject {
public:
    // Returning false lets every other event through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Only the keypad flag may accompany the key, so Shift+Enter or Ctrl+Enter pass on.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button) return false;
        // Returning true consumes the key even when the button is disabled and nothing is clicked.
        if (button->isEnabled()) button->click();
        return true;
    }
};

bool IsMnemonicCharacter(QChar c) { return c.isLetterOrNumber(); }

}  // namespace

// Example: "Save & Go" with 'g' gives "Save && &Go". Every '&' is doubled so it shows as itself,
// and only the first character matching the mnemonic in lower case is marked; a null mnemonic only
// doubles.
QString ControlBindings::MarkMnemonic(const QString& caption, QChar mnemonic) {
    QString text;
    bool marked = mnemonic.isNull();
    for (const QChar c : caption) {
        if (c == QLatin1Char('&')) text += QLatin1Char('&');
        if (!marked && c.toLower() == mnemonic) {
            text += QLatin1Char('&');
            marked = true;
        }
        text += c;
    }
    return text;
}

// Example: "Stop search" with "s" taken. Both word starts are 's', so the last pass returns 't',
// shown as "S&top search". The result is lower case, as taken holds letters.
QChar ControlBindings::ChooseMnemonic(const QString& caption, QChar current, const QString& taken) {
    const auto free = [&](QChar c) { return IsMnemonicCharacter(c) && !taken.contains(c.toLower()); };
    if (!current.isNull() && caption.contains(current, Qt::CaseInsensitive) && free(current)) return current;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A word starts at the caption's first character or after any character that is not a
        // letter or digit.
        const bool wordStart = i == 0 || !IsMnemonicCharacter(caption[i - 1]);
        if (wordStart && free(caption[i])) return caption[i].toLower();
    }
    for (const QChar c : caption)
        if (free(c)) return c.toLower();
    return {};
}

// Other buttons' letters count as taken. This button's entry starts null on its first update, and
// later updates keep its letter while the new caption still contains it and it stays free.
void ControlBindings::ShowButton(QPushButton& widget, const common::Button& model) {
    SyncCommon(widget, model);
    const QString caption = Qt(model.Caption());
    QString taken;
    for (const auto& [button, letter] : mnemonics_)
        if (button != &widget && !letter.isNull()) taken += letter;
    QChar& mnemonic = mnemonics_[&widget];
    mnemonic = ChooseMnemonic(caption, mnemonic, taken);
    const QString text = MarkMnemonic(caption, mnemonic);
    if (widget.text() != text) widget.setText(text);
}

// Each installed hook captures its widget, and a button's also captures this.
ControlBindings::~ControlBindings() {
    for (common::Control* model : hooked_) model->OnViewUpdate = nullptr;
}

// The widget is named after the model, and WidgetFor finds it by the model's address; only hooked
// models are unhooked on destruction.
void ControlBindings::Track(common::Control& model, QWidget* widget, bool hooked) {
    widget->setObjectName(Qt(model.Name()));
    widgets_[&model] = widget;
    if (hooked) hooked_.push_back(&model);
}

SpinEditWidget* ControlBindings::SpinEdit(common::SpinEdit& model) {
    auto* widget = new SpinEditWidget(model, host_);
    Track(model, widget, false);
    return widget;
}

QPushButton* ControlBindings::Button(common::Button& model) {
    auto* widget = new PushButton;
    QObject::connect(widget, &QPushButton::clicked, widget,
                     [this, &model] { common::Dispatch(host_, [&] { model.Click(); }); });
    if (!enterPresses_) enterPresses_ = std::make_unique<EnterPresses>();
    widget->installEventFilter(enterPresses_.get());
    // With the bindings' filter as context, the connection ends with them. Dropping the entry
    // frees the dead button's letter for the others.
    QObject::connect(widget, &QObject::destroyed, enterPresses_.get(), [this, widget] { mnemonics_.erase(widget); });
    model.OnViewUpdate = [this, widget, &model] { ShowButton(*widget, model); };
    model.OnViewUpdate();
    Track(model, widget, true);
    return widget;
}

QCheckBox* ControlBindings::CheckBox(common::CheckBox& model) {
    auto* widget = new QCheckBox;
    // clicked comes from the user, not from setChecked, so the hook below does not send its own
    // change back to the model.
    QObject::connect(widget, &QCheckBox::clicked, widget, [this, &model](bool checked) {
        common::Dispatch(host_, [&] { model.SetChecked(checked); });
    });
    model.OnViewUpdate = [widget, &model] {
        ShowWithCaption(*widget, model);
        if (widget->isChecked() != model.Checked()) widget->setChecked(model.Checked());
    };
    model.OnViewUpdate();
    Track(model, widget, true);
    return widget;
}

RadioGroupBox* ControlBindings::RadioGroup(common::RadioGroup& model, int columns) {
    auto* widget = new RadioGroupBox(model, host_, columns);
    Track(model, widget, false);
    return widget;
}

QLineEdit* ControlBindings::Edit(common::Edit& model) {
    auto* widget = new QLineEdit;
    // textEdited, unlike textChanged, is not emitted by setText, so showing the model's text never
    // feeds back into it.
    QObject::connect(widget, &QLineEdit::textEdited, widget, [this, &model](const QString& text) {
        common::Dispatch(host_, [&] { model.SetText(text.toStdString()); });
    });
    model.OnViewUpdate = [widget, &model] {
        SyncCommon(*widget, model);
        const QString text = Qt(model.Text());
        if (widget->text() != text) widget->setText(text);
    };
    model.OnViewUpdate();
    Track(model, widget, true);
    return widget;
}

ClickableLabel* ControlBindings::Label(common::Label& model) {
    auto* widget = new ClickableLabel;
    QObject::connect(widget, &ClickableLabel::doubleClicked, widget, [this, &model] {
        if (model.OnDblClick) common::Dispatch(host_, model.OnDblClick);
    });
    model.OnViewUpdate = [widget, &model] { ShowWithCaption(*widget, model); };
    model.OnViewUpdate();
    Track(model, widget, true);
    return widget;
}

MemoView* ControlBindings::Memo(common::Memo& model) {
    auto* widget = new MemoView(model);
    // Messages from the view go to the host; the read-only Output view gets no host.
    widget->SetMessageFunction([this](const QString& text) { host_.ShowMessage(text.toStdString()); });
    widget->SetHost(&host_);
    Track(model, widget, false);
    return widget;
}

EditableOutputView* ControlBindings::EditableOutput(common::Memo& model) {
    auto* widget = new EditableOutputView(model);
    widget->SetMessageFunction([this](const QString& text) { host_.ShowMessage(text.toStdString()); });
    widget->SetHost(&host_);
    Track(model, widget, false);
    return widget;
}

OutputView* ControlBindings::Output(common::Memo& model) {
    auto* widget = new OutputView(model);
    widget->SetMessageFunction([this](const QString& text) { host_.ShowMessage(text.toStdString()); });
    Track(model, widget, false);
    return widget;
}

QTabWidget* ControlBindings::PageControl(common::PageControl& model, const std::vector<QWidget*>& pages) {
    auto* widget = new QTabWidget;
    for (std::size_t i = 0; i < pages.size(); ++i)
        widget->addTab(pages[i], i < model.Pages().size() ? Qt(model.Pages()[i]) : QString());
    QObject::connect(widget, &QTabWidget::currentChanged, widget, [this, &model](int index) {
        // setCurrentIndex in the hook below also emits currentChanged; comparing with ActivePage
        // stops that echo, and -1 (no tabs) is ignored.
        if (index >= 0 && index != model.ActivePage())
            common::Dispatch(host_, [&] { model.SetActivePage(index); });
    });
    model.OnViewUpdate = [widget, &model] {
        SyncCommon(*widget, model);
        // An unchanged caption is left alone: setting it lays out the tab bar and repaints the
        // whole page with the memo on it, and Go shows its page at every press.
        for (std::size_t i = 0; i < model.Pages().size() && static_cast<int>(i) < widget->count(); ++i) {
            const QString caption = Qt(model.Pages()[i]);
            if (widget->tabText(static_cast<int>(i)) != caption) widget->setTabText(static_cast<int>(i), caption);
        }
        if (widget->currentIndex() != model.ActivePage()) widget->setCurrentIndex(model.ActivePage());
    };
    model.OnViewUpdate();
    Track(model, widget, true);
    return widget;
}

QWidget* ControlBindings::WidgetFor(const common::Control& model) const {
    const auto found = widgets_.find(&model);
    return found == widgets_.end() ? nullptr : found->second;
}

}  // namespace gui
