#include "memo_view.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>

#include "fonts.h"
#include "widget_sync.h"

namespace gui {

MemoView::MemoView(common::Memo& model, Mode mode, QWidget* parent)
    : QPlainTextEdit(parent), model_(model), mode_(mode) {
    setObjectName(QString::fromStdString(model.Name()));
    setReadOnly(mode == Mode::ReadOnly);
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

void MemoView::SyncFromModel() {
    SyncCommon(*this, model_);
    if (font().pointSize() != model_.FontSize()) setFont(MemoFont(model_.FontSize()));
}

void MemoView::Appended(const std::string& line) {
    pending_ += QString::fromStdString(line);
    pending_ += QLatin1Char('\n');
    // The user may be editing an editable memo, so its appends cannot wait for the event loop;
    // a report written in update mode goes in as one insertion when the mode ends.
    if (mode_ == Mode::Editable) {
        if (!model_.Updating()) Flush();
    } else if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, &MemoView::Flush);
    }
}

void MemoView::Flush() {
    flushQueued_ = false;
    if (!model_.Updating() && !updatesEnabled()) setUpdatesEnabled(true);
    if (pending_.isEmpty()) return;
    pending_.chop(1);  // the last line's break would open one line too many

    syncing_ = true;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!widgetEmpty_) cursor.insertBlock();
    cursor.insertText(pending_);
    widgetEmpty_ = false;
    pending_.clear();
    if (following_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    syncing_ = false;
}

void MemoView::Reset() {
    if (syncing_) return;  // the model is taking the user's own edit
    pending_.clear();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(model_.Count()));
    for (const std::string& line : model_.Lines()) lines.append(QString::fromStdString(line));
    syncing_ = true;
    setPlainText(lines.join(QLatin1Char('\n')));
    syncing_ = false;
    widgetEmpty_ = model_.Count() == 0;
}

void MemoView::UpdateMode(bool updating) {
    setUpdatesEnabled(!updating);
    if (!updating && mode_ == Mode::Editable) {
        Flush();
        return;
    }
    // The lines reach the widget with the queued flush, at the next pass of the event loop
    // (or the search's pump): a burst of reports costs one insertion, not one each.
    if (!updating && !pending_.isEmpty() && !flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, &MemoView::Flush);
    }
}

void MemoView::UserEdited() {
    if (syncing_) return;
    syncing_ = true;
    model_.SetText(toPlainText().toStdString());
    syncing_ = false;
    widgetEmpty_ = model_.Count() == 0;
}

}  // namespace gui
