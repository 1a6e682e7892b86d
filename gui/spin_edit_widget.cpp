#include "spin_edit_widget.h"

#include <algorithm>
#include <limits>
#include <string>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include "widget_sync.h"

namespace gui {

namespace {

// Characters the field is sized for: its widest value in full, "-2147483648" for a field
// without bounds; and while the user types a number past the range ("5000" in a field up to
// 999, until leaving brings it back), that number too, up to the widest any field can hold.
int DisplayDigits(const common::SpinEdit& model) {
    const auto length = [](int32_t v) { return static_cast<int>(std::to_string(v).size()); };
    const int widestInteger = length(std::numeric_limits<int32_t>::min());
    if (!model.Bounded()) return widestInteger;
    const int typed = static_cast<int>(std::min<std::size_t>(model.Text().size(), widestInteger));
    return std::max({length(model.Minimum()), length(model.Maximum()), typed, 3});
}

}  // namespace

SpinEditWidget::SpinEditWidget(common::SpinEdit& model, common::Host& host, QWidget* parent)
    : QAbstractSpinBox(parent), model_(model), host_(host) {
    setObjectName(QString::fromStdString(model.Name()));
    setAccelerated(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textEdited, this, &SpinEditWidget::UserEdited);
    model_.OnViewUpdate = [this] { SyncFromModel(); };
    SyncFromModel();
}

SpinEditWidget::~SpinEditWidget() { model_.OnViewUpdate = nullptr; }

void SpinEditWidget::SyncFromModel() {
    const QString text = QString::fromStdString(model_.Text());
    if (lineEdit()->text() != text) lineEdit()->setText(text);
    SyncCommon(*this, model_);
    if (const int digits = DisplayDigits(model_); digits != shownDigits_) {
        shownDigits_ = digits;
        updateGeometry();
    }
    update();  // the arrows' enabled state follows the value
}

QValidator::State SpinEditWidget::validate(QString&, int&) const { return QValidator::Acceptable; }

void SpinEditWidget::fixup(QString&) const {}

void SpinEditWidget::UserEdited(const QString& text) {
    common::Dispatch(host_, [&] { model_.SetText(text.toStdString()); });
}

void SpinEditWidget::Leave() {
    common::Dispatch(host_, [&] { model_.Leave(); });
}

void SpinEditWidget::stepBy(int steps) {
    int64_t value = static_cast<int64_t>(model_.Value()) + steps;
    if (model_.Bounded()) value = std::clamp<int64_t>(value, model_.Minimum(), model_.Maximum());
    value = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    common::Dispatch(host_, [&] { model_.SetValue(static_cast<int32_t>(value)); });
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEditWidget::stepEnabled() const {
    if (!isEnabled()) return StepNone;
    const int32_t value = model_.Value();
    StepEnabled enabled = StepNone;
    if (model_.Bounded()) {
        if (value < model_.Maximum()) enabled |= StepUpEnabled;
        if (value > model_.Minimum()) enabled |= StepDownEnabled;
    } else {
        if (value < std::numeric_limits<int32_t>::max()) enabled |= StepUpEnabled;
        if (value > std::numeric_limits<int32_t>::min()) enabled |= StepDownEnabled;
    }
    return enabled;
}

void SpinEditWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Only moving to another control leaves the field; a message box or another window taking
    // the focus does not (that would re-run the change handler behind the box).
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) Leave();
}

void SpinEditWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Leave();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEditWidget::wheelEvent(QWheelEvent* event) {
    // Scrolling a page past a field must not change its value.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

QSize SpinEditWidget::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(QString(shownDigits_, QLatin1Char('9'))) + 8;
    const int height = lineEdit()->sizeHint().height();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, QSize(width, height), this);
}

QSize SpinEditWidget::minimumSizeHint() const { return sizeHint(); }

}  // namespace gui
