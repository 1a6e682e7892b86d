// What window tests read off the shared pieces: a button's caption as the form wrote it (the
// window adds a mnemonic '&' of its own) and the search line of the status bar.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QString>

namespace gui_test {

// The caption without the window's mnemonic marker ("S&top Team" reads "Stop Team", "&&" "&").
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

}  // namespace gui_test
