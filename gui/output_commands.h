// What the output memo's context menu offers beside Copy and Select All: Copy last report,
// Save output as, and the memory limit. The memo view runs them; these are their dialogs, the
// file they write and the menu that offers them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

class QMenu;
class QWidget;

namespace gui {

class OutputView;

// The output memo's context menu, owned by the caller.
QMenu* CreateOutputMenu(OutputView& view);

// Writes the lines as plain text, each with its line break. Written beside the target and
// renamed over it when complete, so a failure leaves any earlier file as it was; returns why
// it failed, or nothing.
std::optional<QString> WriteLines(const QString& path, const std::vector<std::string>& lines);

// The file the user chose to save the output as (empty when cancelled).
QString AskSavePath(QWidget* parent);
// The limit in megabytes the user chose, starting from `currentBytes`; nothing when cancelled.
std::optional<int> AskOutputLimitMB(QWidget* parent, int64_t currentBytes);

}  // namespace gui
