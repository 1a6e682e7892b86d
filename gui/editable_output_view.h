// The planner's output memo when the user also edits it (FullPlanner's and CirclePlanner's grid
// memo, whose last line may be a starter line the user types or pastes). It is the output view:
// its lines live in the model alone and are painted from it, so appended output costs what it
// costs the read-only view. On top of it the user types (replacing a selection), deletes by
// characters or words, breaks lines, cuts and pastes (the X11 selection with the middle
// button too), commits input method text, and undoes and redoes their own edits. Each edit
// replaces the lines it touched in the model; a final line break leaves an open last line the
// model does not hold, as a plain text memo's model reads its text. Appended output is never
// undone: it clears the undo history, so Undo covers the user's edits since the output last
// changed. While a search runs, a line the user types at the end stays whole and last (the
// model holds it, Memo::HoldLastLines): the output that arrives goes before it, and the caret
// stays on it. The context menu has the edit actions, then the output commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QClipboard>

#include "common/host.h"
#include "output_view.h"

namespace gui {

class EditableOutputView : public OutputView {
    Q_OBJECT
public:
    explicit EditableOutputView(common::Memo& model, QWidget* parent = nullptr);

    // The host whose dispatch runs the user's edits into the model (its error messages shown).
    void SetHost(common::Host* host) { host_ = host; }

    void Flush() override;

    // The user's edits. Each replaces the selection (or inserts at the caret); a text's line
    // breaks (CR LF, LF or CR) break the line. False when the model refused the edit.
    bool InsertText(const QString& text);
    void Cut();
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // Deletes the selection, or from the caret to where `move` takes it.
    void Delete(TextMove move);
    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    QMenu* CreateMenu() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void OutputChanged(bool reset) override;
    bool TypingAtEnd() const override { return typedFrom_ != kNone; }

private:
    // One edit of the view's lines: lines [first, first + count) replaced `before`, with the
    // selection before it and the caret after it.
    struct Edit {
        std::size_t first = 0;
        std::vector<std::string> before;
        std::size_t count = 0;
        Position anchorBefore;
        Position caretBefore;
        Position caretAfter;
    };
    // Replaces the text from `start` to `end` (view places, in order) by `text`.
    bool Replace(Position start, Position end, const QString& text);
    // Replaces the view lines [first, last] by `lines` (at least one) and puts the caret at
    // `caret`; the new last line, when it is the view's and empty, is the open line.
    // The edit is filed on `history`.
    bool ReplaceLines(std::size_t first, std::size_t last, std::vector<std::string> lines, Position caret,
                      std::vector<Edit>& history);
    // Undoes an edit off `from`, and files the edit that undoes it on `to`.
    void Revert(std::vector<Edit>& from, std::vector<Edit>& to);
    // Keeps the line the user types at the end during a search last (MemoView's rule): after
    // an edit of lines [first, last] into `count` lines.
    void HoldTypedLines(std::size_t first, std::size_t last, std::size_t count);
    void ReleaseTypedLines();
    // Shows the appends waiting, so that an edit works on the lines as they will be shown.
    void WriteWaitingLines();

    common::Host* host_ = nullptr;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    bool typing_ = false;  // the last edit typed a character, which the next may join
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t typedFrom_ = kNone;  // the view line the held lines start on
};

}  // namespace gui
