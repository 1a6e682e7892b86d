// A spin edit with the planners' semantics, bound to a common::SpinEdit model: any text may be
// typed and each edit runs the model's change handler on it; leaving the field brings the value
// into range; the arrows step by one within the range (without limit when unbounded). The field
// is as wide as the widest value its range allows, and wider while it holds a longer number.
#pragma once

#include <QAbstractSpinBox>

#include "common/controls.h"
#include "common/host.h"

namespace gui {

class SpinEditWidget : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinEditWidget(common::SpinEdit& model, common::Host& host, QWidget* parent = nullptr);
    ~SpinEditWidget() override;

    common::SpinEdit& Model() { return model_; }
    // Mirrors the model's text, enabled state, visibility, hint and font.
    void SyncFromModel();

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void UserEdited(const QString& text);
    void Leave();

    common::SpinEdit& model_;
    common::Host& host_;
    int shownDigits_ = 0;  // the characters the field is sized for
};

}  // namespace gui
