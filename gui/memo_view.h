// A memo widget kept in step with a common::Memo. The model's appends reach the widget in
// batches (PendingLines): at the next pass of the event loop (an editable memo: at once, or
// when its update bracket closes), and while a search runs (the busy cursor is up) a few times
// a second (FlushPacer), in one insertion each, so a search that reports often spends its
// time on trials rather than on converting, inserting, laying out and painting text. Whatever
// is still held back goes in at the next pass of the event loop once the search ends. An
// editable memo sends every user edit back into the model's lines. Appended output never
// enters the undo history (output_document.h): the user's Undo covers their own edits since
// the output last changed.
//
// A read-only memo is a text view for the output: the keyboard moves a caret and selects,
// appended text never joins the user's selection, and its context menu (output_commands.h)
// copies the last report or saves the whole output. Every memo keeps its memory bounded: once
// its text passes a limit, the oldest whole reports (ReportLog) are dropped, from the model
// too, never the newest one; the caret and the line being typed stay where they are.
#pragma once

#include <cstdint>
#include <functional>

#include <QPlainTextEdit>
#include <QString>

#include "common/controls.h"
#include "common/host.h"
#include "flush_pacer.h"
#include "output_limit.h"
#include "pending_lines.h"
#include "report_log.h"

class QMenu;

namespace gui {

class MemoView : public QPlainTextEdit {
    Q_OBJECT
public:
    enum class Mode { ReadOnly, Editable };
    MemoView(common::Memo& model, Mode mode, QWidget* parent = nullptr);
    ~MemoView() override;

    common::Memo& Model() { return model_; }
    // Writes the appends still waiting into the widget.
    void Flush();
    // The host whose dispatch runs the user's edits into the model (its error messages shown).
    void SetHost(common::Host* host) { host_ = host; }

    // While paced (a search runs), the appends reach the widgets at most this often; once the
    // pacing ends, what is still waiting goes in at the next pass of the event loop. Nests.
    static void SetPaced(bool paced);
    static bool Paced();
    static constexpr int kPacedFlushMs = FlushPacer::kPacedFlushMs;
    // Lines an unwrapped memo puts in one paragraph of its document, and characters.
    static constexpr int kLinesPerBlock = PendingLines::kLinesPerBlock;
    static constexpr qsizetype kCharsPerBlock = PendingLines::kCharsPerBlock;
    // Mirrors the model's enabled state, visibility, hint and font.
    void SyncFromModel();

    // How much memory the memo's text may take before the oldest reports are dropped.
    // Every memo starts with the limit the user last chose.
    int64_t LimitBytes() const { return reports_.LimitBytes(); }
    void SetLimitBytes(int64_t bytes);
    // Sets the limit as the user chose it in megabytes, and keeps it for the memos to come.
    void ChooseLimitMB(int megabytes);
    // The memory the text takes, as counted against the limit (ReportLog::HeldBytes).
    int64_t HeldBytes() const { return reports_.HeldBytes(); }
    static int64_t HeldBytes(std::size_t lineLength) { return ReportLog::HeldBytes(lineLength); }
    static constexpr int64_t kLineOverheadBytes = ReportLog::kLineOverheadBytes;
    // The text itself, each line with its line break.
    int64_t TextBytes() const { return reports_.TextBytes(); }
    int64_t DroppedReports() const { return reports_.DroppedReports(); }
    int64_t DroppedBytes() const { return reports_.DroppedBytes(); }

    // Whether the memo holds a report, and any text (shown or still waiting).
    bool HasReports() const { return !reports_.Empty(); }
    bool HasText() const { return !document()->isEmpty() || !pending_.IsEmpty(); }
    // The lines of the newest report, each ending in a line break.
    QString LastReportText() const;
    void CopyLastReport();
    // Writes the whole output as plain text; a file that cannot be written is reported
    // through the message function and leaves nothing half-written behind.
    bool SaveOutputTo(const QString& path);
    void SaveOutputAs();
    void ChooseLimit();
    // How messages reach the user (the window's message box).
    void SetMessageFunction(std::function<void(const QString&)> show) { showMessage_ = std::move(show); }

    // The read-only memo's context menu (an editable memo's: the standard one), owned by the
    // caller.
    QMenu* CreateMenu();

    static constexpr int64_t kDefaultLimitBytes = kDefaultOutputLimitBytes;
    static constexpr int kMinimumLimitMB = kMinimumOutputLimitMB;
    static constexpr int kMaximumLimitMB = kMaximumOutputLimitMB;
    static QString SizeText(int64_t bytes) { return gui::SizeText(bytes); }

Q_SIGNALS:
    // The oldest reports were dropped; the totals since the window opened.
    void ReportsDropped(qint64 reports, qint64 bytes);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Appended(const std::string& line);
    // Whether appended lines share paragraphs (an unwrapped memo).
    bool GroupsLines() const;
    void Reset();
    void UpdateMode(bool updating);
    void UserEdited();
    void DropOldReports();
    // Shows the last line, as a view that follows the newest lines does.
    void FollowToEnd();
    void Message(const QString& text);

    common::Memo& model_;
    const Mode mode_;
    PendingLines pending_;     // appended lines not yet in the widget
    FlushPacer pacer_;         // when they go in
    common::Host* host_ = nullptr;
    // The widget's last line is no line of the model: an empty document is one empty line, and
    // so is a line break the user typed last. Appended lines start on it.
    bool lastLineOpen_ = true;
    bool syncing_ = false;     // the widget is being set from the model
    bool following_ = true;    // the view stays at the last line as lines arrive
    ReportLog reports_;        // the model's lines as reports
    std::function<void(const QString&)> showMessage_;
};

}  // namespace gui
