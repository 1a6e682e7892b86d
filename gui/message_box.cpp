#include "message_box.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace gui {

std::unique_ptr<QMessageBox> MakeWarningBox(QWidget* parent, const QString& title, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // A message quotes what the user typed: "<b>" in it is text, never markup.
    box->setTextFormat(Qt::PlainText);
    // A short message would leave the box narrower than its title. The title bar's font is the
    // window manager's, so leave room beyond the text for its icon and buttons.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int titleWidth = std::max(metrics.horizontalAdvance(title), box->fontMetrics().horizontalAdvance(title));
    const int width = titleWidth * 5 / 4 + 160;
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

void ShowWarning(QWidget* parent, const QString& title, const QString& text) {
    const std::unique_ptr<QMessageBox> box = MakeWarningBox(parent, title, text);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box->exec();
    QApplication::restoreOverrideCursor();
}

}  // namespace gui
