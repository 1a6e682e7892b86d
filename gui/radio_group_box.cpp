/*
 * Shows a common::RadioGroup as radio buttons and keeps both sides in step. A click that picks
 * another item sets the model's index through the host's Dispatch, and the model's OnViewUpdate
 * hook runs SyncFromModel, which copies the caption, item texts and chosen index back into the
 * buttons. The destructor clears the hook.
 */
#include "radio_group_box.h"

#include <algorithm>

#include <QGridLayout>

#include "widget_sync.h"

namespace gui {

RadioGroupBox::RadioGroupBox(common::RadioGroup& model, common::Host& host, int columns, QWidget* parent)
    : QGroupBox(QString::fromStdString(model.Caption()), parent), model_(model), host_(host) {
    setObjectName(QString::fromStdString(model.Name()));
    const int count = static_cast<int>(model.Items().size());
    // Rows are the item count over the columns, rounded up, with fewer than one column taken as
    // one: 7 items in 3 columns give 3 rows, so item 4 sits at row 1, column 1.
    const int rows = (count + std::max(columns, 1) - 1) / std::max(columns, 1);
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(this);
        group_.addButton(button, i);
        layout->addWidget(button, rows > 0 ? i % rows : 0, rows > 0 ? i / rows : 0);
        buttons_.push_back(button);
    }
    layout->setRowStretch(rows, 1);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id != model_.ItemIndex()) common::Dispatch(host_, [&] { model_.SetItemIndex(id); });
    });
    model_.OnViewUpdate = [this] { SyncFromModel(); };
    SyncFromModel();
}

RadioGroupBox::~RadioGroupBox() { model_.OnViewUpdate = nullptr; }

void RadioGroupBox::SyncFromModel() {
    SyncCommon(*this, model_);
    const QString caption = QString::fromStdString(model_.Caption());
    if (title() != caption) setTitle(caption);
    const auto& items = model_.Items();
    // Buttons are made once, in the constructor; items beyond them get no button.
    for (std::size_t i = 0; i < buttons_.size() && i < items.size(); ++i) {
        const QString text = QString::fromStdString(items[i]);
        if (buttons_[i]->text() != text) buttons_[i]->setText(text);
    }
    const int index = model_.ItemIndex();
    // An index outside the buttons, such as -1, counts as no item chosen.
    if (index >= 0 && index < Count()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
    } else if (QAbstractButton* checked = group_.checkedButton()) {
        // No item chosen: an exclusive group cannot uncheck its last button.
        group_.setExclusive(false);
        checked->setChecked(false);
        group_.setExclusive(true);
    }
}

}  // namespace gui
