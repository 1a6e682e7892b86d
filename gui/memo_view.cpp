#include "memo_view.h"

#include <algorithm>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "common/errors.h"
#include "fonts.h"
#include "message_box.h"
#include "output_document.h"
#include "widget_sync.h"

namespace gui {

namespace {

bool Paced() { return FlushPacer::Paced(); }

}  // namespace

MemoView::MemoView(common::Memo& model, QWidget* parent)
    : QPlainTextEdit(parent),
      model_(model),
      reports_(new MemoReports(ReportLog::CharBytes::ModelAndDocument, this)),
      pacer_([this] { Flush(); }, [this] { return model_.Updating(); }),
      hooks_(model, {[this](std::string_view line) { Appended(line); }, [this] { Reset(); },
                     [this](bool updating) { UpdateMode(updating); }, [this] { setFocus(Qt::OtherFocusReason); },
                     [this] { SyncFromModel(); }}) {
    setObjectName(QString::fromStdString(model.Name()));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(MemoFont(model.FontSize()));

    connect(this, &QPlainTextEdit::textChanged, this, &MemoView::UserEdited);
    // Keep showing the newest report unless the user has scrolled back to read an older one.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!syncing_) following_ = value == verticalScrollBar()->maximum();
    });
    connect(reports_, &MemoReports::LimitChanged, this, [this] {
        if (!pending_.IsEmpty()) Flush();  // drops as it writes
        else DropOldReports();
    });

    Reset();
    SyncFromModel();
}

void MemoView::SyncFromModel() { SyncMemo(*this, model_); }

void MemoView::Appended(std::string_view line) {
    pending_.Append(line, GroupsLines());
    reports_->Appended(line.size());
    // The handler that writes them reads them back from the model: the widget takes them at
    // the next pass of the event loop, in one insertion. (A line at a time, the document would
    // lay out the paragraph before each new one: a report of long lines would be shaped whole.)
    pacer_.Queue();
}

void MemoView::Flush() {
    pacer_.Cancel();
    if (pending_.IsEmpty()) {
        if (!Paced()) {
            pending_.Written();  // the room a search's batches kept goes back
            ReleaseTypedLines();
        }
        return;
    }

    syncing_ = true;
    if (typed_.isNull()) {
        AppendOutput(*document(), pending_.TakeText(), lastLineOpen_, GroupsLines(), pending_.ParagraphLines());
        lastLineOpen_ = false;
    } else {
        // Before the lines being typed, as the model has them; the caret moves on with them.
        InsertOutput(*document(), typed_.position(), pending_.TakeText(), GroupsLines());
    }
    pending_.Written(Paced());
    pacer_.Flushed();
    DropOldReports();
    if (following_) FollowToEnd();
    syncing_ = false;
    if (!Paced()) ReleaseTypedLines();
}

void MemoView::ReleaseTypedLines() {
    typed_ = QTextCursor();
    model_.HoldLastLines(0);
}

void MemoView::HoldTypedLines(const QString& text) {
    if (!Paced()) return;
    // The start of the line a place is on.
    auto lineStart = [&text](qsizetype at) { return at == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1; };
    const qsizetype caret = std::min<qsizetype>(textCursor().position(), text.size());
    const bool onLastLine = text.indexOf(QLatin1Char('\n'), caret) < 0;
    if (typed_.isNull()) {
        if (!onLastLine) return;
        typed_ = QTextCursor(document());
        typed_.setPosition(static_cast<int>(lineStart(caret)));
        return;
    }
    // The held lines start at a line's start (a line break the user removed joins them to the
    // line before), and take in the caret's line when it is theirs or the last.
    qsizetype start = lineStart(std::min<qsizetype>(typed_.position(), text.size()));
    if (onLastLine || caret >= start) start = std::min(start, lineStart(caret));
    typed_.setPosition(static_cast<int>(start));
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
    QString text;
    for (std::size_t i = 0; i < model_.Count(); ++i) {
        if (i > 0) text += QLatin1Char('\n');
        const std::string_view line = model_.Line(i);
        text += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    }
    syncing_ = true;
    typed_ = QTextCursor();
    setPlainText(text);
    syncing_ = false;
    lastLineOpen_ = model_.Count() == 0;

    reports_->Reset(model_);
}

void MemoView::UpdateMode(bool updating) {
    // An outermost update bracket is a report of its own. Nothing reaches the widget while it
    // is open: its lines wait, and go in with one insertion.
    if (updating) {
        reports_->StartReport();
        return;
    }
    if (pending_.IsEmpty()) return;
    if (!Paced()) Flush();
    else pacer_.Queue();
}

void MemoView::UserEdited() {
    if (syncing_) return;
    // The user's text is the widget's; the appends that have not reached the widget yet
    // follow it, as they will once written.
    QString text = toPlainText();
    HoldTypedLines(text);
    // The model holds no line after a final line break: the widget's last line is open.
    const bool lastOpen = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    bool open = text.isEmpty() || (text.endsWith(QLatin1Char('\n')) && pending_.IsEmpty());
    const bool empty = text.isEmpty();
    std::size_t held = 0;
    if (!typed_.isNull()) {
        // The appends waiting go before the lines being typed, as they will once written.
        const qsizetype at = std::min<qsizetype>(typed_.position(), text.size());
        held = static_cast<std::size_t>(QStringView(text).mid(at).count(QLatin1Char('\n')) + 1 - (lastOpen ? 1 : 0));
        if (!pending_.IsEmpty()) text.insert(at, pending_.PlainText());
        open = lastOpen;
    } else if (!pending_.IsEmpty()) {
        if (!empty) text += QLatin1Char('\n');
        text += pending_.PlainText();
    }
    syncing_ = true;
    const bool taken = EditModel(host_, [&] { model_.SetText(text.toStdString()); }, [this](const QString& message) {
        syncing_ = false;
        Message(message);
    });
    syncing_ = false;
    if (!taken) {
        // The model kept its lines (a paste too large for the memory): the widget shows them
        // again, and the user can go on.
        Reset();
        return;
    }
    lastLineOpen_ = open;
    model_.HoldLastLines(held);

    reports_->Edited(model_);
    // The drop works on the widget's lines: with appends waiting, it comes with their flush.
    if (pending_.IsEmpty()) DropOldReports();
    else pacer_.Queue();
}

void MemoView::DropOldReports() {
    // The widget holds every line here: nothing is pending. The widget's own caret follows the
    // text it is in, so the line being typed in an editable memo stays under the caret.
    const ReportLog::Dropped dropped = reports_->Drop();
    if (dropped.lines == 0) return;

    const bool wasSyncing = syncing_;
    syncing_ = true;
    const int vertical = verticalScrollBar()->value();
    model_.RemoveFirstLines(dropped.lines);
    RemoveFirstLines(*document(), dropped.lines, GroupsLines());
    // A reader of an older report keeps it in view while the text above it goes.
    verticalScrollBar()->setValue(following_ ? verticalScrollBar()->maximum()
                                             : std::max(0, vertical - static_cast<int>(dropped.lines)));
    syncing_ = wasSyncing;
}

void MemoView::keyPressEvent(QKeyEvent* event) {
    WriteWaitingLines();
    QPlainTextEdit::keyPressEvent(event);
}

void MemoView::inputMethodEvent(QInputMethodEvent* event) {
    WriteWaitingLines();
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoView::insertFromMimeData(const QMimeData* source) {
    WriteWaitingLines();
    QPlainTextEdit::insertFromMimeData(source);
}

void MemoView::WriteWaitingLines() {
    if (!pending_.IsEmpty() && !model_.Updating()) Flush();
}

void MemoView::Message(const QString& text) {
    if (showMessage_) {
        showMessage_(text);
        return;
    }
    ShowWarning(window(), QCoreApplication::applicationName(), text);
}

}  // namespace gui
