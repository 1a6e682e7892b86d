// An editable memo widget kept in step with a common::Memo: a grid or a list the user types
// or pastes, to which the logic may also append its output. The model's appends reach the
// widget in batches (PendingLines): at once, or when the memo's update bracket closes, and
// while a search runs (the busy cursor is up) a few times a second (FlushPacer), in one
// insertion each. Whatever is still held back goes in at the next pass of the event loop once
// the search ends. Every user edit goes back into the model's lines. Appended output never
// enters the undo history (output_document.h): the user's Undo covers their own edits since
// the output last changed. The memo keeps its memory bounded as the output view does: once
// its text passes the limit, the oldest whole reports are dropped (MemoReports), from the
// model too, never the newest one; the caret and the line being typed stay where they are.
// A line the user types at the end while a search runs stays whole and last: the output that
// arrives meanwhile goes before it. (The planner's output memo, when the user also edits it, is
// an EditableOutputView, which keeps its text in the model alone.)
#pragma once

#include <functional>

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include "common/controls.h"
#include "common/host.h"
#include "flush_pacer.h"
#include "memo_hooks.h"
#include "memo_reports.h"
#include "pending_lines.h"

namespace gui {

class MemoView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoView(common::Memo& model, QWidget* parent = nullptr);

    common::Memo& Model() { return model_; }
    MemoReports& Reports() { return *reports_; }
    const MemoReports& Reports() const { return *reports_; }
    // Writes the appends still waiting into the widget.
    void Flush();
    // The host whose dispatch runs the user's edits into the model (its error messages shown).
    void SetHost(common::Host* host) { host_ = host; }

    // Mirrors the model's enabled state, visibility, hint and font.
    void SyncFromModel();

    // How messages reach the user (the window's message box).
    void SetMessageFunction(std::function<void(const QString&)> show) { showMessage_ = std::move(show); }

protected:
    // The user edits the text as it will be shown: the appends waiting are written first.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void Appended(std::string_view line);
    // Whether appended lines share paragraphs (an unwrapped memo).
    bool GroupsLines() const;
    void Reset();
    void UpdateMode(bool updating);
    void UserEdited();
    void DropOldReports();
    // While a search runs, a line the user types at the end stays the last: the lines from it on
    // are held (here and in the model) after the output that arrives, until the search ends.
    void HoldTypedLines(const QString& text);
    void ReleaseTypedLines();
    // Writes the appends waiting, unless a report is being written.
    void WriteWaitingLines();
    // Shows the last line, as a view that follows the newest lines does.
    void FollowToEnd();
    void Message(const QString& text);

    common::Memo& model_;
    MemoReports* reports_;
    PendingLines pending_;     // appended lines not yet in the widget
    FlushPacer pacer_;         // when they go in
    MemoHooks hooks_;
    common::Host* host_ = nullptr;
    // The widget's last line is no line of the model: an empty document is one empty line, and
    // so is a line break the user typed last. Appended lines start on it.
    bool lastLineOpen_ = true;
    bool syncing_ = false;     // the widget is being set from the model
    bool following_ = true;    // the view stays at the last line as lines arrive
    QTextCursor typed_;        // where the lines being typed start (null: none are held)
    std::function<void(const QString&)> showMessage_;
};

}  // namespace gui
