// What window tests read off the shared pieces: a button's caption as the form wrote it (the
// window adds a mnemonic '&' of its own), the search line of the status bar, the modal
// message box a handler shows, and what an editable output memo's menu offers.
#pragma once

#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "gui/editable_output_view.h"

namespace gui_test {

// The caption without the window's mnemonic marker ("S&top Team" reads "Stop Team", "&&" "&").
// Whether an editable memo's context menu offers the edit actions (paste, select all) and the
// output commands (copy last report, save output as, the memory limit).
inline bool OffersEditAndOutputCommands(gui::EditableOutputView& memo) {
    std::unique_ptr<QMenu> menu(memo.CreateMenu());
    QStringList names;
    for (const QAction* action : menu->actions()) names << action->objectName();
    for (const char* name : {"edit-paste", "select-all", "copyLastReport", "saveOutputAs", "memoryLimit"})
        if (!names.contains(QLatin1String(name))) return false;
    return true;
}

inline QString Caption(const QAbstractButton* button) {
    const QString text = button->text();
    QString caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        caption += text[i];
    }
    return caption;
}

// The status bar's search line ("Searching: …", "Search ended after …").
inline QString StatusText(const QMainWindow& window) {
    const auto* label = window.findChild<QLabel*>(QStringLiteral("SearchStatus"));
    return label ? label->text() : QString();
}

// What the next modal message box showed. Watch() is called before the action that shows it:
// the box is read and accepted as soon as it opens, so the action returns.
struct ModalBox {
    QString title;
    QString text;
    bool modal = false;

    void Watch() {
        QTimer::singleShot(0, [this] { Answer(); });
    }

private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(20, [this] { Answer(); });
            return;
        }
        title = box->windowTitle();
        text = box->text();
        modal = box->isModal();
        box->accept();
    }
};

}  // namespace gui_test
