// A captioned group of radio buttons laid out in columns, filled top to bottom and then left
// to right, bound to a common::RadioGroup.
#pragma once

#include <vector>

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include "common/controls.h"
#include "common/host.h"

namespace gui {

class RadioGroupBox : public QGroupBox {
    Q_OBJECT
public:
    RadioGroupBox(common::RadioGroup& model, common::Host& host, int columns, QWidget* parent = nullptr);
    ~RadioGroupBox() override;

    common::RadioGroup& Model() { return model_; }
    QRadioButton* Item(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    int Count() const { return static_cast<int>(buttons_.size()); }
    void SyncFromModel();

private:
    common::RadioGroup& model_;
    common::Host& host_;
    QButtonGroup group_;
    std::vector<QRadioButton*> buttons_;
};

}  // namespace gui
