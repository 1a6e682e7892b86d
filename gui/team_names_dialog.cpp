/*
 * Edits the team names memo of the window's event settings as plain text. The dialog reads the
 * memo once, in its constructor. On OK, accept normalises the typed lines through
 * common::TeamNames, writes them back, calls the event's OnChange hook and closes, then reports
 * any names that were shortened through the window's host. Open keeps a single instance per
 * window.
 */
#include "team_names_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "planner_window.h"

namespace gui {

namespace {

// A newline goes between lines and none after the last; an empty vector gives an empty string.
// This is the inverse of the split on '\n' in accept.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

}  // namespace

TeamNamesDialog::TeamNamesDialog(PlannerWindow& window)
    : QDialog(&window), window_(window), editor_(new QPlainTextEdit) {
    setObjectName(QStringLiteral("TeamNamesDialog"));
    setWindowTitle(QStringLiteral("Team names"));
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("One name a line, in team order: the first line names team 1. A blank or "
                                           "missing line keeps the team's number. The names show in the schedule "
                                           "views, not in the report."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    editor_->setObjectName(QStringLiteral("TeamNamesEdit"));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setPlainText(QString::fromStdString(JoinLines(window.Form().Event().TeamNamesMemo.Lines())));
    hint->setBuddy(editor_);
    layout->addWidget(editor_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(360, 480);
}

void TeamNamesDialog::Open(PlannerWindow& window) {
    // findChild also finds a dialog that is still open, which is raised instead of duplicated.
    // WA_DeleteOnClose destroys a closed dialog, so the next Open rebuilds it from the current
    // memo.
    auto* dialog = window.findChild<TeamNamesDialog*>();
    if (!dialog) {
        dialog = new TeamNamesDialog(window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

void TeamNamesDialog::accept() {
    std::vector<std::string> lines;
    // split keeps empty parts, so a blank line still holds its team's position.
    const QStringList typed = editor_->toPlainText().split(QLatin1Char('\n'));
    lines.reserve(static_cast<std::size_t>(typed.size()));
    for (const QString& line : typed) lines.push_back(line.toStdString());
    // The names are kept as the views read them: trimmed, cut where too long, without the
    // blank lines at the end.
    common::TeamNames names;
    names.SetLines(lines);
    std::vector<std::string> kept = names.Lines();
    QStringList cut;
    // A line counts as cut only when it exceeded kMaxLength and the kept name came out shorter;
    // the reported numbers start at 1.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > common::TeamNames::kMaxLength && kept[i].size() < lines[i].size())
            cut << QString::number(i + 1);
    while (!kept.empty() && kept.back().empty()) kept.pop_back();
    common::EventSettings& event = window_.Form().Event();
    event.TeamNamesMemo.SetText(JoinLines(kept));
    // OnChange may be unset; it runs after the memo holds its new text.
    if (event.OnChange) event.OnChange();
    // The dialog closes before the message is shown.
    QDialog::accept();
    if (cut.isEmpty()) return;
    const int limit = static_cast<int>(common::TeamNames::kMaxLength);
    QString message;
    if (cut.size() == 1)
        message = QStringLiteral("The name on line %1 had more than %2 characters and was cut to its first %2.").arg(cut.front()).arg(limit);
    else if (cut.size() <= 10)
        message = QStringLiteral("The names on lines %1 had more than %2 characters and were cut to their first %2.")
                      .arg(cut.join(QStringLiteral(", ")))
                      .arg(limit);
    else
        message = QStringLiteral("%1 names had more than %2 characters and were cut to their first %2.").arg(cut.size()).arg(limit);
    window_.Host().ShowMessage(message.toStdString());
}

}  // namespace gui
