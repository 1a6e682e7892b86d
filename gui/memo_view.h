// A memo widget bound to a common::Memo. The model's appends reach the widget in batches: at
// the next pass of the event loop (an editable memo: at once, or when its update bracket
// closes), and while a search runs (the busy cursor is up) a few times a second, in one
// insertion each, so a search that reports often spends its time on trials rather than on
// converting, inserting, laying out and painting text. Whatever is still held back goes in
// at the next pass of the event loop once the search ends. An editable memo sends every user edit back into the model's lines.
// Appended output never enters the undo history: the user's Undo covers their own edits
// since the output last changed.
//
// A read-only memo is a text view for the output: the keyboard moves a caret and selects,
// appended text never joins the user's selection, and its context menu copies the last report
// or saves the whole output. Every memo keeps its memory bounded: once its text passes a
// limit, the oldest whole reports are dropped (from the model too), never the newest one; the
// caret and the line being typed stay where they are.
//
// A report is the lines one piece of work appends at once: they start a new report at the
// first line appended after the event loop (or a search's pump) has run, and at the first line
// of an outermost update bracket (a search's report is written in one). Lines appended after
// a bracket closes, before the event loop runs again, still belong to its report.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTimer>

#include "common/controls.h"
#include "common/host.h"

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
    static constexpr int kPacedFlushMs = 250;
    // Lines an unwrapped memo puts in one paragraph of its document, and characters.
    static constexpr int kLinesPerBlock = 64;
    static constexpr qsizetype kCharsPerBlock = 2048;
    // Mirrors the model's enabled state, visibility, hint and font.
    void SyncFromModel();

    // How much memory the memo's text may take before the oldest reports are dropped.
    // Every memo starts with the limit the user last chose.
    int64_t LimitBytes() const { return limitBytes_; }
    void SetLimitBytes(int64_t bytes);
    // Sets the limit as the user chose it in megabytes, and keeps it for the memos to come.
    void ChooseLimitMB(int megabytes);
    // The memory the text takes, as counted against the limit: every character is held twice,
    // a byte in the model's lines and two in the view's document, and every line costs the
    // bookkeeping of both.
    int64_t HeldBytes() const { return heldBytes_; }
    static int64_t HeldBytes(std::size_t lineLength) {
        return 3 * (static_cast<int64_t>(lineLength) + 1) + kLineOverheadBytes;
    }
    static constexpr int64_t kLineOverheadBytes = 64;
    // The text itself, each line with its line break.
    int64_t TextBytes() const { return textBytes_; }
    int64_t DroppedReports() const { return droppedReports_; }
    int64_t DroppedBytes() const { return droppedBytes_; }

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

    // The read-only memo's context menu, owned by the caller.
    QMenu* CreateMenu();

    static constexpr int64_t kDefaultLimitBytes = int64_t{64} * 1024 * 1024;
    static constexpr int kMinimumLimitMB = 1;
    static constexpr int kMaximumLimitMB = 65536;
    static QString SizeText(int64_t bytes);

Q_SIGNALS:
    // The oldest reports were dropped; the totals since the window opened.
    void ReportsDropped(qint64 reports, qint64 bytes);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Report {
        std::size_t lines = 0;
        int64_t bytes = 0;  // text
        int64_t held = 0;   // memory, as counted against the limit
    };

    void Appended(const std::string& line);
    void QueueFlush();
    // Whether appended lines share paragraphs (an unwrapped memo).
    bool GroupsLines() const;
    // Sets the line count of the paragraphs from `block` on (or of `block` alone), as written.
    void CountBlockLines(QTextBlock block, bool onlyThis = false);
    // The position where the text's line `line` starts.
    int LineStart(std::size_t line) const;
    void Reset();
    // Counts the reports' bytes afresh from the model's lines.
    void RecountReports();
    void UpdateMode(bool updating);
    void UserEdited();
    void DropOldReports();
    void Message(const QString& text);

    common::Memo& model_;
    const Mode mode_;
    QString pending_;          // appended lines not yet in the widget, each ending in '\n'
    bool flushQueued_ = false;
    int pendingInBlock_ = 0;   // lines of the newest waiting paragraph
    qsizetype pendingBlockChars_ = 0;  // and their characters
    QTimer flushTimer_;        // the queued flush
    QElapsedTimer sinceFlush_; // time since the widget last took appended lines
    common::Host* host_ = nullptr;
    bool widgetEmpty_ = true;  // the widget shows no line yet (an empty document is one line)
    bool syncing_ = false;     // the widget is being set from the model
    bool following_ = true;    // the view stays at the last line as lines arrive

    // The model's lines as reports, oldest first.
    std::deque<Report> reports_;
    int64_t textBytes_ = 0;
    int64_t heldBytes_ = 0;
    bool reportOpen_ = false;  // appends join the newest report until the event loop runs
    bool startReport_ = true;  // the next append starts a report
    int64_t limitBytes_ = kDefaultLimitBytes;
    int64_t droppedReports_ = 0;
    int64_t droppedBytes_ = 0;
    std::function<void(const QString&)> showMessage_;
};

}  // namespace gui
