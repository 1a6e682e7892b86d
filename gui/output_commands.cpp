/*
 * Builds the output commands' menu entries and runs the dialogs and the file write behind them.
 * AddAction names each action and ties its slot to a context object, so the connection ends with
 * that object. The Copy, Select All and Copy last report entries take their enabled state from the
 * view or target once, when the menu is built. WriteLines, AskSavePath and AskOutputLimitMB stand
 * alone: a target's commands call them and act on their results.
 */
#include "output_commands.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QSaveFile>
#include "common/controls.h"
#include "memo_reports.h"
#include "output_limit.h"
#include "output_view.h"

namespace gui {

namespace {

QAction* AddAction(QMenu& menu, QObject& context, const QString& text, const char* name, std::function<void()> slot) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, &context, std::move(slot));
    return action;
}

}  // namespace

void AddOutputCommands(QMenu& menu, QObject& context, OutputCommandTarget& target) {
    AddAction(menu, context, QStringLiteral("Copy &last report"), "copyLastReport", [&target] { target.CopyLastReport(); })
        ->setEnabled(target.HasReports());
    AddAction(menu, context, QStringLiteral("&Save output as…"), "saveOutputAs", [&target] { target.SaveOutputAs(); });
    menu.addSeparator();
    // The label shows the current limit, formatted by SizeText.
    AddAction(menu, context, QStringLiteral("Output &memory limit (%1)…").arg(SizeText(target.Reports().LimitBytes())),
              "memoryLimit", [&target] { target.ChooseLimit(); });
}

QMenu* CreateOutputMenu(OutputView& view) {
    // The view parents the menu, so Qt deletes it with the view if the caller has not.
    auto* menu = new QMenu(&view);
    QAction* copy = AddAction(*menu, view, QStringLiteral("&Copy"), "copy", [&view] { view.Copy(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(view.HasSelection());
    QAction* selectAll = AddAction(*menu, view, QStringLiteral("Select &All"), "selectAll", [&view] { view.SelectAll(); });
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(view.HasText());
    menu->addSeparator();
    AddOutputCommands(*menu, view, view);
    return menu;
}

std::optional<QString> WriteLines(const QString& path, const common::Memo& memo) {
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    // Every line, the last included, is followed by "\n". The first short write sets written to
    // false, which ends the loop.
    for (std::size_t i = 0; written && i < memo.Count(); ++i) {
        const std::string_view line = memo.Line(i);
        written = file.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()) &&
                  file.write("\n", 1) == 1;
    }
    // The commit runs only after every write succeeded. QSaveFile's commit is what replaces the
    // target.
    if (written) written = file.commit();
    if (written) return std::nullopt;
    // The reason is read before cancelWriting discards the temporary file.
    const QString reason = file.errorString();
    file.cancelWriting();
    return reason;
}

QString AskSavePath(QWidget* parent) {
    const QString textFiles = QStringLiteral("Text files (*.txt)");
    QFileDialog dialog(parent, QStringLiteral("Save output as"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({textFiles, QStringLiteral("All files (*)")});
    // Under "Text files" a name typed without a suffix gets ".txt", before the dialog asks
    // whether to replace a file of that name; under "All files" it stays as typed.
    const auto suffixUnder = [textFiles](const QString& filter) {
        return filter == textFiles ? QStringLiteral("txt") : QString();
    };
    dialog.setDefaultSuffix(suffixUnder(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, suffixUnder](const QString& filter) { dialog.setDefaultSuffix(suffixUnder(filter)); });
    // A cancelled dialog, or one with no file chosen, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<int> AskOutputLimitMB(QWidget* parent, int64_t currentBytes) {
    constexpr int64_t kMegabyte = int64_t{1024} * 1024;
    bool ok = false;
    const int megabytes = QInputDialog::getInt(
        parent, QStringLiteral("Output memory limit"),
        QStringLiteral("Megabytes of output to keep (older reports are dropped beyond it):"),
        static_cast<int>(std::clamp<int64_t>(currentBytes / kMegabyte, kMinimumOutputLimitMB, kMaximumOutputLimitMB)),
        kMinimumOutputLimitMB, kMaximumOutputLimitMB, 1, &ok);
    // getInt leaves ok false when the user cancels.
    if (!ok) return std::nullopt;
    return megabytes;
}

}  // namespace gui
