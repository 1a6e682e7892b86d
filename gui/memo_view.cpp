#include "memo_view.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "common/errors.h"
#include "fonts.h"
#include "message_box.h"
#include "output_commands.h"
#include "output_document.h"
#include "widget_sync.h"

namespace gui {

MemoView::MemoView(common::Memo& model, Mode mode, QWidget* parent)
    : QPlainTextEdit(parent),
      model_(model),
      mode_(mode),
      pacer_([this] { Flush(); }, [this] { return model_.Updating(); }),
      reports_(SavedOutputLimitBytes()) {
    setObjectName(QString::fromStdString(model.Name()));
    setReadOnly(mode == Mode::ReadOnly);
    // A read-only memo still has a caret: the keys move and select, Ctrl+A and Ctrl+C work.
    if (mode == Mode::ReadOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setUndoRedoEnabled(mode == Mode::Editable);
    setFont(MemoFont(model.FontSize()));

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
    model_.OnAppend = nullptr;
    model_.OnReset = nullptr;
    model_.OnUpdateMode = nullptr;
    model_.OnFocus = nullptr;
    model_.OnViewUpdate = nullptr;
}

void MemoView::SetPaced(bool paced) { FlushPacer::SetPaced(paced); }

bool MemoView::Paced() { return FlushPacer::Paced(); }

void MemoView::SyncFromModel() {
    SyncCommon(*this, model_);
    if (font().pointSize() != model_.FontSize()) setFont(MemoFont(model_.FontSize()));
}

void MemoView::Appended(const std::string& line) {
    pending_.Append(line, GroupsLines());
    // Whatever is appended once the event loop (or the pump) has run again is the work of
    // another handler or another trial.
    if (reports_.Append(line.size())) QTimer::singleShot(0, this, [this] { reports_.EndPass(); });
    // Outside a search, an editable memo takes its appends at once (or, for a report written
    // in update mode, in one insertion when the mode ends), as the handler that wrote them
    // may read them back; a read-only one at the next pass of the event loop.
    if (mode_ == Mode::Editable && !Paced()) {
        if (!model_.Updating()) Flush();
    } else {
        pacer_.Queue();
    }
}

void MemoView::Flush() {
    pacer_.Cancel();
    if (pending_.IsEmpty()) {
        if (!Paced()) pending_.Written();  // the room a search's batches kept goes back
        return;
    }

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

    AppendOutput(*document(), pending_.TakeText(), lastLineOpen_, GroupsLines(), pending_.ParagraphLines());
    lastLineOpen_ = false;
    pending_.Written(Paced());
    pacer_.Flushed();

    if (keepCaret) {
        QTextCursor kept(document());
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(kept);
        horizontalScrollBar()->setValue(horizontal);
        verticalScrollBar()->setValue(vertical);
    }
    DropOldReports();
    if (following_) FollowToEnd();
    syncing_ = false;
}

void MemoView::FollowToEnd() {
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() - bar->value() <= bar->pageStep()) {
        bar->setValue(bar->maximum());
        return;
    }
    // A jump of more than a page: the view would lay out the paragraphs below its old top to
    // scroll by the difference, when all it shows is new. It is shown afresh instead.
    viewport()->setUpdatesEnabled(false);
    bar->setValue(bar->maximum());
    viewport()->setUpdatesEnabled(true);
}

bool MemoView::GroupsLines() const { return lineWrapMode() == QPlainTextEdit::NoWrap; }

void MemoView::Reset() {
    if (syncing_) return;  // the model is taking the user's own edit, or dropping old reports
    pending_.Clear();
    pacer_.Cancel();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(model_.Count()));
    for (const std::string& line : model_.Lines()) lines.append(QString::fromStdString(line));
    syncing_ = true;
    setPlainText(lines.join(QLatin1Char('\n')));
    syncing_ = false;
    lastLineOpen_ = model_.Count() == 0;

    reports_.Reset(model_.Lines());
}

void MemoView::UpdateMode(bool updating) {
    // An outermost update bracket is a report of its own. Nothing reaches the widget while it
    // is open: its lines wait, and go in with one insertion.
    if (updating) {
        reports_.StartReport();
        return;
    }
    if (pending_.IsEmpty()) return;
    if (mode_ == Mode::Editable && !Paced()) Flush();
    else pacer_.Queue();
}

void MemoView::UserEdited() {
    if (syncing_) return;
    // The user's text is the widget's; the appends that have not reached the widget yet
    // follow it, as they will once written.
    QString text = toPlainText();
    // The model holds no line after a final line break: the widget's last line is open.
    const bool open = text.isEmpty() || (text.endsWith(QLatin1Char('\n')) && pending_.IsEmpty());
    const bool empty = text.isEmpty();
    if (!pending_.IsEmpty()) {
        if (!empty) text += QLatin1Char('\n');
        text += pending_.PlainText();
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
    lastLineOpen_ = open;

    reports_.Edited(model_.Lines());
    // The drop works on the widget's lines: with appends waiting, it comes with their flush.
    if (pending_.IsEmpty()) DropOldReports();
    else pacer_.Queue();
}

void MemoView::SetLimitBytes(int64_t bytes) {
    reports_.SetLimitBytes(bytes);
    if (!pending_.IsEmpty()) Flush();  // drops as it writes
    else DropOldReports();
}

void MemoView::DropOldReports() {
    // The widget holds every line here: nothing is pending. The widget's own caret follows the
    // text it is in, so the line being typed in an editable memo stays under the caret.
    const ReportLog::Dropped dropped = reports_.DropOldReports();
    if (dropped.reports == 0) return;

    const bool wasSyncing = syncing_;
    syncing_ = true;
    const int vertical = verticalScrollBar()->value();
    model_.RemoveFirstLines(dropped.lines);
    RemoveFirstLines(*document(), dropped.lines, GroupsLines());
    // A reader of an older report keeps it in view while the text above it goes.
    verticalScrollBar()->setValue(following_ ? verticalScrollBar()->maximum()
                                             : std::max(0, vertical - static_cast<int>(dropped.lines)));
    syncing_ = wasSyncing;

    Q_EMIT ReportsDropped(reports_.DroppedReports(), reports_.DroppedBytes());
}

QString MemoView::LastReportText() const {
    const std::vector<std::string>& lines = model_.Lines();
    const auto [first, last] = reports_.LastReport(lines);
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
    const std::optional<QString> failure = WriteLines(path, model_.Lines());
    if (failure) Message(QStringLiteral("The output could not be saved to \"%1\": %2.").arg(path, *failure));
    return !failure;
}

void MemoView::SaveOutputAs() {
    const QString path = AskSavePath(this);
    if (!path.isEmpty()) SaveOutputTo(path);
}

void MemoView::ChooseLimit() {
    if (const std::optional<int> megabytes = AskOutputLimitMB(this, LimitBytes())) ChooseLimitMB(*megabytes);
}

void MemoView::ChooseLimitMB(int megabytes) { SetLimitBytes(SaveOutputLimitMB(megabytes)); }

void MemoView::Message(const QString& text) {
    if (showMessage_) {
        showMessage_(text);
        return;
    }
    ShowWarning(window(), QCoreApplication::applicationName(), text);
}

QMenu* MemoView::CreateMenu() {
    if (mode_ != Mode::ReadOnly) return createStandardContextMenu();
    return CreateOutputMenu(*this);
}

void MemoView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace gui
