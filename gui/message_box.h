// The message box every window shows: the warning icon, the planner's name as its title, and
// wide enough that the title bar shows that name in full.
#pragma once

#include <memory>

#include <QMessageBox>
#include <QString>

namespace gui {

std::unique_ptr<QMessageBox> MakeWarningBox(QWidget* parent, const QString& title, const QString& text);

// Shows the box modally with the ordinary arrow cursor, even when a search left it busy.
void ShowWarning(QWidget* parent, const QString& title, const QString& text);

}  // namespace gui
