#include "editable_output_view.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "flush_pacer.h"

namespace gui {

namespace {

QAction* AddEditAction(QMenu& menu, const QString& text, const char* name, QKeySequence::StandardKey key, bool enabled,
                       QObject* context, std::function<void()> slot) {
    QAction* action = menu.addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, context, std::move(slot));
    return action;
}

}  // namespace

EditableOutputView::EditableOutputView(common::Memo& model, QWidget* parent) : OutputView(model, parent) {
    editable_ = true;
    setAttribute(Qt::WA_InputMethodEnabled);
    Reset();  // an empty memo is one open line
}

void EditableOutputView::Flush() {
    OutputView::Flush();
    // Once the search has ended, output follows the typed line again.
    if (!FlushPacer::Paced()) ReleaseTypedLines();
}

void EditableOutputView::OutputChanged(bool reset) {
    // The user's Undo covers their own edits since the output last changed.
    undo_.clear();
    redo_.clear();
    typing_ = false;
    if (reset) typedFrom_ = kNone;
    else if (typedFrom_ != kNone) typedFrom_ = shown_ - std::min(Model().HeldLines(), shown_);
}

void EditableOutputView::ReleaseTypedLines() {
    typedFrom_ = kNone;
    Model().HoldLastLines(0);
}

void EditableOutputView::WriteWaitingLines() {
    // The user edits the text as it will be shown.
    if (shown_ != Model().Count()) OutputView::Flush();
}

// ---- Edits ----

bool EditableOutputView::InsertText(const QString& text) {
    WriteWaitingLines();
    // Characters typed one after another on a line are undone together.
    const bool joins = typing_ && !HasSelection() && !undo_.empty() && undo_.back().caretAfter == caret_ &&
                       undo_.back().first == caret_.line && undo_.back().count == 1;
    const bool typed = text.size() <= 2 && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    const std::size_t undone = undo_.size();
    if (!Replace(std::min(anchor_, caret_), std::max(anchor_, caret_), text)) return false;
    if (joins && typed && undo_.size() == undone + 1) {
        undo_.pop_back();
        undo_.back().caretAfter = caret_;
    }
    typing_ = typed;
    return true;
}

void EditableOutputView::Cut() {
    WriteWaitingLines();
    if (!HasSelection()) return;
    Copy();
    Replace(std::min(anchor_, caret_), std::max(anchor_, caret_), QString());
    typing_ = false;
}

void EditableOutputView::Paste(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText()) return;
    InsertText(data->text());
    typing_ = false;
}

void EditableOutputView::Delete(TextMove move) {
    WriteWaitingLines();
    typing_ = false;
    if (HasSelection()) {
        Replace(std::min(anchor_, caret_), std::max(anchor_, caret_), QString());
        return;
    }
    const TextLines lines{[this](std::size_t line) { return LineText(line); }, Lines(), 1};
    const Position to = Moved(lines, caret_, move, -1);
    if (to != caret_) Replace(std::min(caret_, to), std::max(caret_, to), QString());
}

bool EditableOutputView::Replace(Position start, Position end, const QString& text) {
    start = Clamped(start);
    end = Clamped(end);
    const QString suffix = LineText(end.line).mid(end.column);
    std::vector<std::string> lines =
        common::ShownLines((LineText(start.line).left(start.column) + text + suffix).toStdString());
    const QString last = QString::fromStdString(lines.back());
    const Position caret{start.line + lines.size() - 1, static_cast<int>(last.size() - suffix.size())};
    redo_.clear();
    return ReplaceLines(start.line, end.line, std::move(lines), caret, undo_);
}

bool EditableOutputView::ReplaceLines(std::size_t first, std::size_t last, std::vector<std::string> lines, Position caret,
                                      std::vector<Edit>& history) {
    common::Memo& model = Model();
    Edit edit{first, {}, lines.size(), anchor_, caret_, caret};
    for (std::size_t line = first; line <= last; ++line) edit.before.emplace_back(ShownLine(line));
    // The model holds no line after a final line break: an empty last line is the open line.
    bool open = openLine_;
    if (last + 1 == Lines()) {
        open = lines.back().empty();
        if (open) lines.pop_back();
    }
    const std::size_t count = std::min(last + 1, shown_) - std::min(first, shown_);

    syncing_ = true;
    const bool taken = EditModel(host_, [&] { model.ReplaceLines(first, count, lines); }, [this](const QString& message) {
        syncing_ = false;
        Message(message);
    });
    syncing_ = false;
    if (!taken) {
        // The model may have kept its lines (a paste too large for the memory): the view shows
        // them again, and the user can go on.
        Reset();
        return false;
    }
    shown_ = model.Count();
    openLine_ = open;
    for (const std::string& line : lines) widest_ = std::max(widest_, line.size());
    CountRowsFrom(first);
    anchor_ = caret_ = Clamped(caret);  // the held lines go by where the caret is now
    HoldTypedLines(first, last, edit.count);
    history.push_back(std::move(edit));
    reports_->Edited(model);
    Rewritten();
    UpdateScrollBars();
    PlaceCaret(caret, false);
    DropOldReports();
    return true;
}

void EditableOutputView::Undo() {
    WriteWaitingLines();
    Revert(undo_, redo_);
}

void EditableOutputView::Redo() {
    WriteWaitingLines();
    Revert(redo_, undo_);
}

void EditableOutputView::Revert(std::vector<Edit>& from, std::vector<Edit>& to) {
    typing_ = false;
    if (from.empty()) return;
    Edit edit = std::move(from.back());
    from.pop_back();
    if (!ReplaceLines(edit.first, edit.first + edit.count - 1, std::move(edit.before), edit.caretBefore, to)) return;
    SetSelection(edit.anchorBefore, edit.caretBefore);
}

void EditableOutputView::HoldTypedLines(std::size_t first, std::size_t last, std::size_t count) {
    if (!FlushPacer::Paced()) return;
    const std::size_t caret = caret_.line;
    const bool onLastLine = caret + 1 == Lines();
    if (typedFrom_ == kNone) {
        if (!onLastLine) return;
        typedFrom_ = caret;
    } else {
        // The held lines start at a line's start (an edit across their first line joins them to
        // the line it starts on), and take in the caret's line when it is theirs or the last.
        if (typedFrom_ > last) typedFrom_ = typedFrom_ + count - (last - first + 1);
        else if (typedFrom_ >= first) typedFrom_ = first;
        if (onLastLine || caret >= typedFrom_) typedFrom_ = std::min(typedFrom_, caret);
    }
    Model().HoldLastLines(shown_ > typedFrom_ ? shown_ - typedFrom_ : 0);
}

// ---- Keys, mouse, input methods ----

void EditableOutputView::keyPressEvent(QKeyEvent* event) {
    // The keys work on the text as it will be shown: a move too (Ctrl+End goes to the end of
    // the output so far, also while a search pumps events in the middle of a report).
    WriteWaitingLines();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const QString text = event->text();
    if (event->matches(QKeySequence::Undo)) Undo();
    else if (event->matches(QKeySequence::Redo)) Redo();
    else if (event->matches(QKeySequence::Cut)) Cut();
    else if (event->matches(QKeySequence::Paste)) Paste();
    else if (event->matches(QKeySequence::DeleteStartOfWord)) Delete(TextMove::PreviousWord);
    else if (event->matches(QKeySequence::DeleteEndOfWord)) Delete(TextMove::NextWord);
    else if (event->matches(QKeySequence::Delete)) Delete(TextMove::NextChar);
    else if (event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier) Delete(TextMove::PreviousChar);
    else if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        InsertText(QStringLiteral("\n"));
    else if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier) InsertText(QStringLiteral("\t"));
    else if (!text.isEmpty() && text.at(0).isPrint() &&
             !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        InsertText(text);
    else {
        OutputView::keyPressEvent(event);  // moves, Copy, Select All; anything else is the window's
        return;
    }
    event->accept();
}

void EditableOutputView::inputMethodEvent(QInputMethodEvent* event) {
    // Only the committed text is an edit; the text being composed is the input method's to show.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        WriteWaitingLines();
        if (event->replacementLength() > 0) {
            const int from = std::max(0, caret_.column + event->replacementStart());
            SetSelection({caret_.line, from}, {caret_.line, from + event->replacementLength()});
        }
        InsertText(event->commitString());
        typing_ = false;
    }
    event->accept();
}

QVariant EditableOutputView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const QPointF origin = PlaceOrigin(caret_) + viewport()->pos();
        return QRect(origin.toPoint(), QSize(1, LineHeight()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return caret_.column;
    case Qt::ImAnchorPosition:
        return anchor_.line == caret_.line ? anchor_.column : caret_.column;
    case Qt::ImSurroundingText:
        return LineText(caret_.line);
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhMultiLine);
    default:
        return OutputView::inputMethodQuery(query);
    }
}

void EditableOutputView::mousePressEvent(QMouseEvent* event) {
    // The X11 selection goes in where the middle button is pressed.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        setFocus(Qt::MouseFocusReason);
        WriteWaitingLines();
        PlaceCaret(PositionAt(event->position().toPoint()), false);
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    OutputView::mousePressEvent(event);
}

// ---- Menu ----

QMenu* EditableOutputView::CreateMenu() {
    auto* menu = new QMenu(this);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    AddEditAction(*menu, QStringLiteral("&Undo"), "edit-undo", QKeySequence::Undo, CanUndo(), this, [this] { Undo(); });
    AddEditAction(*menu, QStringLiteral("&Redo"), "edit-redo", QKeySequence::Redo, CanRedo(), this, [this] { Redo(); });
    menu->addSeparator();
    AddEditAction(*menu, QStringLiteral("Cu&t"), "edit-cut", QKeySequence::Cut, HasSelection(), this, [this] { Cut(); });
    AddEditAction(*menu, QStringLiteral("&Copy"), "edit-copy", QKeySequence::Copy, HasSelection(), this, [this] { Copy(); });
    AddEditAction(*menu, QStringLiteral("&Paste"), "edit-paste", QKeySequence::Paste, clipboard && clipboard->hasText(),
                  this, [this] { Paste(); });
    AddEditAction(*menu, QStringLiteral("Delete"), "edit-delete", QKeySequence::UnknownKey, HasSelection(), this,
                  [this] { Delete(TextMove::NextChar); });
    menu->addSeparator();
    AddEditAction(*menu, QStringLiteral("Select All"), "select-all", QKeySequence::SelectAll, HasText(), this,
                  [this] { SelectAll(); });
    menu->addSeparator();
    AddOutputCommands(*menu, *this, *this);
    return menu;
}

}  // namespace gui
