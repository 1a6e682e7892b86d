#include "memo_view.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "common/errors.h"
#include "fonts.h"
#include "message_box.h"
#include "widget_sync.h"

namespace gui {

namespace {

constexpr int64_t kMegabyte = int64_t{1024} * 1024;
const char* const kLimitKey = "OutputMemo/LimitMB";

// One settings file for every planner: the output limit is the user's, not a planner's.
const char* const kSettingsName = "Planners";

int64_t SavedLimitBytes() {
    QSettings settings(QSettings::UserScope, QLatin1String(kSettingsName), QLatin1String(kSettingsName));
    bool ok = false;
    const int megabytes = settings.value(QLatin1String(kLimitKey)).toInt(&ok);
    if (!ok || megabytes < MemoView::kMinimumLimitMB || megabytes > MemoView::kMaximumLimitMB)
        return MemoView::kDefaultLimitBytes;
    return megabytes * kMegabyte;
}

int64_t LineBytes(const std::string& line) { return static_cast<int64_t>(line.size()) + 1; }

// The views alive, for writing out what they hold back when a search ends.
std::vector<MemoView*>& Views() {
    static std::vector<MemoView*> views;
    return views;
}

int pacedDepth = 0;

constexpr qsizetype kKeptPendingChars = qsizetype{1} << 20;

// Edits the document without recording them for Undo (the undo history of an editable memo
// is the user's, and would otherwise keep every dropped report alive).
class OutputEdit {
public:
    explicit OutputEdit(QTextDocument& document) : document_(document), undo_(document.isUndoRedoEnabled()) {
        if (undo_) document_.setUndoRedoEnabled(false);
    }
    ~OutputEdit() {
        if (undo_) document_.setUndoRedoEnabled(true);
    }
    OutputEdit(const OutputEdit&) = delete;
    OutputEdit& operator=(const OutputEdit&) = delete;

private:
    QTextDocument& document_;
    bool undo_;
};

}  // namespace

MemoView::MemoView(common::Memo& model, Mode mode, QWidget* parent)
    : QPlainTextEdit(parent), model_(model), mode_(mode) {
    setObjectName(QString::fromStdString(model.Name()));
    setReadOnly(mode == Mode::ReadOnly);
    // A read-only memo still has a caret: the keys move and select, Ctrl+A and Ctrl+C work.
    if (mode == Mode::ReadOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    limitBytes_ = SavedLimitBytes();
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(mode == Mode::Editable);
    setFont(MemoFont(model.FontSize()));
    flushTimer_.setSingleShot(true);
    // A report still being written waits for its bracket to close; while a search runs, the
    // widget takes its lines a few times a second, also when the search is one of several
    // short ones pressed one after the other.
    connect(&flushTimer_, &QTimer::timeout, this, [this] {
        flushQueued_ = false;
        if (model_.Updating()) return;
        if (Paced() && sinceFlush_.elapsed() < kPacedFlushMs) {
            QueueFlush();
            return;
        }
        Flush();
    });
    sinceFlush_.start();
    Views().push_back(this);

    model_.OnAppend = [this](const std::string& line) { Appended(line); };
    model_.OnReset = [this] { Reset(); };
    model_.OnUpdateMode = [this](bool updating) { UpdateMode(updating); };
    model_.OnFocus = [this] { setFocus(Qt::OtherFocusReason); };
    model_.OnViewUpdate = [this] { SyncFromModel(); };
    if (mode == Mode::Editable) connect(this, &QPlainTextEdit::textChanged, this, &MemoView::UserEdited);
    // Keep showing the newest report unless the user has scrolled back to read an older one.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) following_ = value == verticalScrollBar()->maximum();
    });

    Reset();
    SyncFromModel();
}

MemoView::~MemoView() {
    std::erase(Views(), this);
    model_.OnAppend = nullptr;
    model_.OnReset = nullptr;
    model_.OnUpdateMode = nullptr;
    model_.OnFocus = nullptr;
    model_.OnViewUpdate = nullptr;
}

void MemoView::SetPaced(bool paced) {
    if (paced) {
        ++pacedDepth;
        return;
    }
    if (pacedDepth == 0 || --pacedDepth > 0) return;
    // The search has ended: what it appended is shown at the next pass of the event loop,
    // not a quarter second later.
    for (MemoView* view : Views()) {
        if (view->pending_.isEmpty()) continue;
        view->flushQueued_ = true;
        view->flushTimer_.start(0);
    }
}

bool MemoView::Paced() { return pacedDepth > 0; }

void MemoView::SyncFromModel() {
    SyncCommon(*this, model_);
    if (font().pointSize() != model_.FontSize()) setFont(MemoFont(model_.FontSize()));
}

void MemoView::Appended(const std::string& line) {
    const qsizetype before = pending_.size();
    // Report lines are ASCII: those go into the waiting text directly, without a string of
    // their own on the way.
    const auto size = static_cast<qsizetype>(line.size());
    if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        pending_.append(QLatin1StringView(line.data(), size));
    else
        pending_ += QString::fromUtf8(line.data(), size);
    // An unwrapped memo keeps up to kLinesPerBlock lines (of kCharsPerBlock characters) in a
    // paragraph, broken by line separators: inserting costs the document per paragraph, and
    // laying out per character of the paragraphs in view. Each line is still a line of its
    // own to the caret, the scroll bar, the selection and the copied text.
    pendingInBlock_ += 1;
    pendingBlockChars_ += pending_.size() - before + 1;
    if (GroupsLines() && pendingInBlock_ < kLinesPerBlock && pendingBlockChars_ < kCharsPerBlock) {
        pending_ += QChar(QChar::LineSeparator);
    } else {
        pending_ += QLatin1Char('\n');
        pendingInBlock_ = 0;
        pendingBlockChars_ = 0;
    }
    if (startReport_ || !reportOpen_ || reports_.empty()) {
        reports_.emplace_back();
        startReport_ = false;
        if (!reportOpen_) {
            reportOpen_ = true;
            // Whatever is appended once the event loop (or the pump) has run again is the
            // work of another handler or another trial.
            QTimer::singleShot(0, this, [this] { reportOpen_ = false; });
        }
    }
    Report& report = reports_.back();
    ++report.lines;
    report.bytes += LineBytes(line);
    report.held += HeldBytes(line.size());
    textBytes_ += LineBytes(line);
    heldBytes_ += HeldBytes(line.size());
    // Outside a search, an editable memo takes its appends at once (or, for a report written
    // in update mode, in one insertion when the mode ends), as the handler that wrote them
    // may read them back; a read-only one at the next pass of the event loop.
    if (mode_ == Mode::Editable && !Paced()) {
        if (!model_.Updating()) Flush();
    } else {
        QueueFlush();
    }
}

void MemoView::QueueFlush() {
    if (flushQueued_) return;
    flushQueued_ = true;
    // While a search runs, the widget takes appended lines a few times a second: enough to
    // follow the search, and the text is converted, inserted, laid out and painted in a few
    // large pieces rather than report by report.
    const qint64 wait = Paced() ? std::max<qint64>(0, kPacedFlushMs - sinceFlush_.elapsed()) : 0;
    flushTimer_.start(static_cast<int>(wait));
}

void MemoView::Flush() {
    flushQueued_ = false;
    flushTimer_.stop();
    if (pending_.isEmpty()) return;
    pending_.chop(1);  // the last line's break would open one line too many

    syncing_ = true;
    // In the output, a caret or selection that ends where the text ends would otherwise grow
    // with the appended text; it stays where the user left it. (Plain numbers: a QTextCursor
    // would itself follow the edit.)
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const int end = document()->characterCount() - 1;
    const bool keepCaret = mode_ == Mode::ReadOnly && (position == end || anchor == end);
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();

    {
        OutputEdit edit(*document());
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        if (!widgetEmpty_) cursor.insertBlock();
        const QTextBlock first = cursor.block();
        cursor.insertText(pending_);
        if (GroupsLines()) CountBlockLines(first);
    }
    widgetEmpty_ = false;
    // The next quarter second's lines reuse the room, unless a burst made it large.
    if (pending_.capacity() > kKeptPendingChars) pending_.clear();
    else pending_.truncate(0);
    pendingInBlock_ = 0;
    pendingBlockChars_ = 0;
    sinceFlush_.restart();

    if (keepCaret) {
        QTextCursor kept(document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(kept);
        horizontalScrollBar()->setValue(horizontal);
        verticalScrollBar()->setValue(vertical);
    }
    DropOldReports();
    if (following_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    syncing_ = false;
}

bool MemoView::GroupsLines() const { return lineWrapMode() == QPlainTextEdit::NoWrap; }

void MemoView::CountBlockLines(QTextBlock block, bool onlyThis) {
    // The document's layout counts a paragraph it has not laid out yet as one line (or as
    // many as it had before an edit); unwrapped, a paragraph has one line more than it has
    // line separators, so the scroll bar can reach the newest line without laying out every
    // paragraph on the way.
    for (; block.isValid(); block = block.next()) {
        block.setLineCount(static_cast<int>(block.text().count(QChar(QChar::LineSeparator))) + 1);
        if (onlyThis) break;
    }
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    Q_EMIT layout->documentSizeChanged(layout->documentSize());
}

int MemoView::LineStart(std::size_t line) const {
    if (line == 0) return 0;
    if (!GroupsLines()) return document()->findBlockByNumber(static_cast<int>(line)).position();
    // Every paragraph's line count is its own lines here (counted as it was written, or one
    // line for a paragraph the user typed).
    const QTextBlock block = document()->findBlockByLineNumber(static_cast<int>(line));
    if (!block.isValid()) return document()->characterCount() - 1;
    const QString text = block.text();
    int position = 0;
    for (int skip = static_cast<int>(line) - block.firstLineNumber(); skip > 0; --skip) {
        const qsizetype next = text.indexOf(QChar(QChar::LineSeparator), position);
        if (next < 0) return block.position() + static_cast<int>(text.size());
        position = static_cast<int>(next) + 1;
    }
    return block.position() + position;
}

void MemoView::Reset() {
    if (syncing_) return;  // the model is taking the user's own edit, or dropping old reports
    pending_.clear();
    pendingInBlock_ = 0;
    pendingBlockChars_ = 0;
    flushQueued_ = false;
    flushTimer_.stop();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(model_.Count()));
    for (const std::string& line : model_.Lines()) lines.append(QString::fromStdString(line));
    syncing_ = true;
    setPlainText(lines.join(QLatin1Char('\n')));
    syncing_ = false;
    widgetEmpty_ = model_.Count() == 0;

    // A line replaced in place keeps the reports as they were; any other change leaves the
    // text as one report.
    std::size_t tracked = 0;
    for (const Report& report : reports_) tracked += report.lines;
    if (tracked != model_.Count()) {
        reports_.clear();
        if (model_.Count() > 0) reports_.push_back({model_.Count(), 0});
    }
    RecountReports();
    startReport_ = true;
}

void MemoView::RecountReports() {
    textBytes_ = 0;
    heldBytes_ = 0;
    std::size_t line = 0;
    for (Report& report : reports_) {
        report.bytes = 0;
        report.held = 0;
        for (std::size_t i = 0; i < report.lines; ++i, ++line) {
            report.bytes += LineBytes(model_.Lines()[line]);
            report.held += HeldBytes(model_.Lines()[line].size());
        }
        textBytes_ += report.bytes;
        heldBytes_ += report.held;
    }
}

void MemoView::UpdateMode(bool updating) {
    // An outermost update bracket is a report of its own. Nothing reaches the widget while it
    // is open: its lines wait, and go in with one insertion.
    if (updating) {
        startReport_ = true;
        return;
    }
    if (pending_.isEmpty()) return;
    if (mode_ == Mode::Editable && !Paced()) Flush();
    else QueueFlush();
}

void MemoView::UserEdited() {
    if (syncing_) return;
    // The user's text is the widget's; the appends that have not reached the widget yet
    // follow it, as they will once written.
    QString text = toPlainText();
    const bool empty = text.isEmpty();
    if (!pending_.isEmpty()) {
        if (!empty) text += QLatin1Char('\n');
        text += QString(pending_).replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    }
    syncing_ = true;
    bool taken = false;
    if (host_) {
        common::Dispatch(*host_, [&] {
            model_.SetText(text.toStdString());
            taken = true;
        });
    } else {
        try {
            model_.SetText(text.toStdString());
            taken = true;
        } catch (...) {
            syncing_ = false;
            Message(QString::fromStdString(common::CurrentErrorMessage()));
        }
    }
    syncing_ = false;
    if (!taken) {
        // The model kept its lines (a paste too large for the memory): the widget shows them
        // again, and the user can go on.
        Reset();
        return;
    }
    widgetEmpty_ = empty;

    // The reports keep their lines as far as the text still has them; lines the user added
    // belong to the newest report, which is never dropped.
    std::size_t left = model_.Count();
    std::size_t kept = 0;
    while (kept < reports_.size() && reports_[kept].lines <= left) left -= reports_[kept++].lines;
    if (kept < reports_.size()) {
        reports_[kept].lines = left;
        left = 0;
        if (reports_[kept].lines > 0) ++kept;
    }
    reports_.resize(kept);
    if (left > 0) {
        if (reports_.empty()) reports_.emplace_back();
        reports_.back().lines += left;
    }
    RecountReports();
    // The drop works on the widget's lines: with appends waiting, it comes with their flush.
    if (pending_.isEmpty()) DropOldReports();
    else QueueFlush();
}

void MemoView::SetLimitBytes(int64_t bytes) {
    limitBytes_ = std::max<int64_t>(bytes, 1);
    if (!pending_.isEmpty()) Flush();  // drops as it writes
    else DropOldReports();
}

void MemoView::DropOldReports() {
    // Whole reports, oldest first; the newest stays whatever its size. Once over the limit,
    // the memo drops to three quarters of it, so a long search drops now and then, in bulk,
    // rather than a report at every report. The widget holds every line here: nothing is
    // pending. The widget's own caret follows the text it is in, so the line being typed in an
    // editable memo stays under the caret.
    if (heldBytes_ <= limitBytes_) return;
    const int64_t target = limitBytes_ / 4 * 3;
    std::size_t reports = 0;
    std::size_t lines = 0;
    int64_t bytes = 0;
    int64_t held = 0;
    while (heldBytes_ - held > target && reports + 1 < reports_.size()) {
        lines += reports_[reports].lines;
        bytes += reports_[reports].bytes;
        held += reports_[reports].held;
        ++reports;
    }
    if (reports == 0) return;

    const bool wasSyncing = syncing_;
    syncing_ = true;
    const int vertical = verticalScrollBar()->value();
    reports_.erase(reports_.begin(), reports_.begin() + static_cast<std::ptrdiff_t>(reports));
    textBytes_ -= bytes;
    heldBytes_ -= held;
    model_.RemoveFirstLines(lines);

    // Selected by position: moving a cursor block by block would lay out every block it
    // passes, which costs far more memory than the text itself.
    OutputEdit edit(*document());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(LineStart(lines), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    // The paragraph the cut went through has lost lines.
    if (GroupsLines()) CountBlockLines(document()->begin(), true);
    // A reader of an older report keeps it in view while the text above it goes.
    verticalScrollBar()->setValue(following_ ? verticalScrollBar()->maximum()
                                             : std::max(0, vertical - static_cast<int>(lines)));
    syncing_ = wasSyncing;

    droppedReports_ += static_cast<int64_t>(reports);
    droppedBytes_ += bytes;
    Q_EMIT ReportsDropped(droppedReports_, droppedBytes_);
}

QString MemoView::LastReportText() const {
    if (reports_.empty()) return {};
    const std::vector<std::string>& lines = model_.Lines();
    std::size_t first = lines.size() - std::min(reports_.back().lines, lines.size());
    std::size_t last = lines.size();
    // The blank lines that separate reports are no part of one.
    while (first < last && lines[first].empty()) ++first;
    while (last > first && lines[last - 1].empty()) --last;
    QString text;
    for (std::size_t i = first; i < last; ++i) {
        text += QString::fromStdString(lines[i]);
        text += QLatin1Char('\n');
    }
    return text;
}

void MemoView::CopyLastReport() {
    Flush();
    QGuiApplication::clipboard()->setText(LastReportText());
}

bool MemoView::SaveOutputTo(const QString& path) {
    Flush();
    // Written beside the target and renamed over it when complete, so a failure leaves any
    // earlier file as it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    for (std::size_t i = 0; written && i < model_.Count(); ++i) {
        const std::string& line = model_.Lines()[i];
        written = file.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()) &&
                  file.write("\n", 1) == 1;
    }
    if (written) written = file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        Message(QStringLiteral("The output could not be saved to \"%1\": %2.").arg(path, reason));
    }
    return written;
}

void MemoView::SaveOutputAs() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save output as"), QString(),
                                                      QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!path.isEmpty()) SaveOutputTo(path);
}

void MemoView::ChooseLimit() {
    bool ok = false;
    const int megabytes = QInputDialog::getInt(
        this, QStringLiteral("Output memory limit"),
        QStringLiteral("Megabytes of output to keep (older reports are dropped beyond it):"),
        static_cast<int>(std::clamp<int64_t>(limitBytes_ / kMegabyte, kMinimumLimitMB, kMaximumLimitMB)),
        kMinimumLimitMB, kMaximumLimitMB, 1, &ok);
    if (ok) ChooseLimitMB(megabytes);
}

void MemoView::ChooseLimitMB(int megabytes) {
    megabytes = std::clamp(megabytes, kMinimumLimitMB, kMaximumLimitMB);
    QSettings settings(QSettings::UserScope, QLatin1String(kSettingsName), QLatin1String(kSettingsName));
    settings.setValue(QLatin1String(kLimitKey), megabytes);
    SetLimitBytes(megabytes * kMegabyte);
}

QString MemoView::SizeText(int64_t bytes) {
    if (bytes % kMegabyte == 0) return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    if (bytes >= kMegabyte) return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / kMegabyte, 0, 'f', 1);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

void MemoView::Message(const QString& text) {
    if (showMessage_) {
        showMessage_(text);
        return;
    }
    ShowWarning(window(), QCoreApplication::applicationName(), text);
}

QMenu* MemoView::CreateMenu() {
    if (mode_ != Mode::ReadOnly) return createStandardContextMenu();
    auto* menu = new QMenu(this);
    auto add = [&](const QString& text, const char* name, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction* copy = add(QStringLiteral("&Copy"), "copy", [this] { this->copy(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(textCursor().hasSelection());
    QAction* selectAll = add(QStringLiteral("Select &All"), "selectAll", [this] { this->selectAll(); });
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setEnabled(!document()->isEmpty() || !pending_.isEmpty());
    menu->addSeparator();
    add(QStringLiteral("Copy &last report"), "copyLastReport", [this] { CopyLastReport(); })
        ->setEnabled(!reports_.empty());
    add(QStringLiteral("&Save output as…"), "saveOutputAs", [this] { SaveOutputAs(); });
    menu->addSeparator();
    add(QStringLiteral("Output &memory limit (%1)…").arg(SizeText(limitBytes_)), "memoryLimit",
        [this] { ChooseLimit(); });
    return menu;
}

void MemoView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace gui
