// What an output memo's context menu offers beside the edit actions: Copy last report, Save
// output as, and the memory limit. Both memo views run them (the read-only output view and the
// editable memo a planner writes its output to); these are their dialogs, the file they write
// and the menu entries that offer them.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

class QMenu;
class QObject;
class QWidget;

namespace common {
class Memo;
}

namespace gui {

class MemoReports;
class OutputView;

// A memo view that runs the output commands.
class OutputCommandTarget {
public:
    virtual const MemoReports& Reports() const = 0;
    virtual bool HasReports() const = 0;
    virtual void CopyLastReport() = 0;
    virtual void SaveOutputAs() = 0;
    virtual void ChooseLimit() = 0;

protected:
    ~OutputCommandTarget() = default;
};

// Adds the output commands to a memo view's context menu; `context` ends their connections.
void AddOutputCommands(QMenu& menu, QObject& context, OutputCommandTarget& target);

// The read-only output memo's context menu (Copy, Select All and the output commands), owned
// by the caller.
QMenu* CreateOutputMenu(OutputView& view);

// Writes the memo's lines as plain text, each with its line break. Written beside the target and
// renamed over it when complete, so a failure leaves any earlier file as it was; returns why
// it failed, or nothing.
std::optional<QString> WriteLines(const QString& path, const common::Memo& memo);

// The file the user chose to save the output as (empty when cancelled).
QString AskSavePath(QWidget* parent);
// The limit in megabytes the user chose, starting from `currentBytes`; nothing when cancelled.
std::optional<int> AskOutputLimitMB(QWidget* parent, int64_t currentBytes);

}  // namespace gui
