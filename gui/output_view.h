// The read-only output memo: a view that paints the visible lines of its common::Memo straight
// from the model's lines. Appending costs the model alone; the view only learns how many lines
// there are now and repaints what it shows, at the next pass of the event loop, or while a
// search runs (FlushPacer) a few times a second. Lines appended in an update bracket wait for
// it to close, so a report appears whole.
//
// It behaves as a read-only text view: a caret the keys move (with Shift selecting; the moves
// are text_moves.h's), the mouse selects (a double click a word, a third click the line),
// Ctrl+A and Ctrl+C, the X11 selection, screen readers read it (output_accessible.h), and a
// context menu (output_commands.h) also copies the last report, saves the whole output and
// sets the memory limit. Appended lines never join the selection. The view follows the newest
// lines unless the user has scrolled back to read an older one. Once the text passes the
// limit, the oldest whole reports are dropped from the model (MemoReports); the caret, the
// selection and the reader's place stay on the lines they were on. It may wrap long lines at
// its width. EditableOutputView builds the editable output memo on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QPalette>
#include <QString>

#include "common/controls.h"
#include "flush_pacer.h"
#include "memo_hooks.h"
#include "memo_reports.h"
#include "output_commands.h"
#include "text_moves.h"

class QMenu;

namespace gui {

class OutputView : public QAbstractScrollArea, public OutputCommandTarget {
    Q_OBJECT
public:
    explicit OutputView(common::Memo& model, QWidget* parent = nullptr);

    MemoReports& Reports() { return *reports_; }
    const MemoReports& Reports() const override { return *reports_; }
    // Shows the lines appended so far.
    virtual void Flush();
    // Mirrors the model's enabled state, visibility, hint and font.
    void SyncFromModel();
    // Long lines wrap at the view's width (wrap_rows.h) rather than scroll sideways: a grid of
    // many games reads whole.
    void SetWrapsLines(bool wraps);
    bool WrapsLines() const { return wraps_; }

    // A place in the text: a line of the model, and a character of it.
    using Position = TextPlace;
    Position Caret() const { return caret_; }
    Position Anchor() const { return anchor_; }
    // Selects from `anchor` to `caret` (equal: no selection), brought within the text.
    void SetSelection(Position anchor, Position caret);
    bool HasSelection() const { return anchor_ != caret_; }
    // The selected text, its lines broken by '\n'; the text between two places.
    QString SelectedText() const;
    QString Text(Position start, Position end) const;
    void Copy();
    void SelectAll();

    // The lines shown (appends still waiting are not), broken by '\n'.
    QString PlainText() const;
    // The line at the top of the view, and the place under a point of the viewport.
    std::size_t FirstVisibleLine() const;
    Position PositionAt(QPoint point) const;
    // Where a line's text starts in the viewport, and how tall a line is; where a column of a
    // line starts, from the line's start.
    QPoint LineOrigin(std::size_t line) const;
    int LineHeight() const;
    qreal ColumnX(std::size_t line, int column) const;
    // Where a place is drawn in the viewport: the top of its row, left of its character.
    QPointF PlaceOrigin(Position position) const;
    // Scrolls the least that shows a place.
    void EnsureVisible(Position position);
    // A line's text, and its length in UTF-16 units.
    QString LineText(std::size_t line) const;
    int LineLength(std::size_t line) const;

    // The shown text as one string of characters, as assistive technology reads it: a place's
    // offset in it (its lines broken by one character each), the place at an offset, and the
    // characters in all.
    qint64 OffsetOf(Position position) const;
    Position PositionOf(qint64 offset) const;
    qint64 CharacterCount() const;

    // Whether the memo holds a report, and any text (shown or still waiting).
    bool HasReports() const override { return reports_->HasReport(); }
    bool HasText() const { return model_.Count() > 0; }
    bool IsEditable() const { return editable_; }
    // The lines of the newest report, each ending in a line break.
    QString LastReportText() const;
    void CopyLastReport() override;
    // Writes the whole output as plain text; a file that cannot be written is reported
    // through the message function and leaves nothing half-written behind.
    bool SaveOutputTo(const QString& path);
    void SaveOutputAs() override;
    void ChooseLimit() override;
    // How messages reach the user (the window's message box).
    void SetMessageFunction(std::function<void(const QString&)> show) { showMessage_ = std::move(show); }
    // The context menu, owned by the caller.
    virtual QMenu* CreateMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    // What an editable view (EditableOutputView) builds on: the lines it shows and its places.
    // The view's lines: the model's lines shown, and in an editable view an open last line
    // after the appended output or a line break the user typed last (the model holds no line
    // after a final line break).
    std::size_t Lines() const { return shown_ + (openLine_ ? 1 : 0); }
    // The model's line shown as a view line (empty for the open line).
    std::string_view ShownLine(std::size_t line) const;
    // Called once the shown lines changed other than by the user's edit: appended lines
    // shown, old reports dropped, or (`reset`) the model's lines set anew.
    virtual void OutputChanged(bool /*reset*/) {}
    // Whether the user is typing at the end during a search: output that arrives then leaves
    // an open last line open.
    virtual bool TypingAtEnd() const { return false; }
    common::Memo& Model() const { return model_; }
    // Moves the caret; `select` keeps the anchor where it is.
    void MoveCaret(TextMove move, bool select);
    // Sets the caret (and the anchor, unless `select`), shows it and tells the X11 selection.
    void PlaceCaret(Position to, bool select);
    // Whether each character of a line is one column of the font's fixed pitch: an ASCII line
    // in a fixed-pitch font. A long line is then drawn from the first column in view.
    bool Columnar(std::size_t line) const;
    void MeasureFont();
    // Where each shown line starts in the text as one string (OffsetOf), as far as asked.
    void CountOffsetsTo(std::size_t line) const;
    // The lines changed other than by appending: offsets and assistive technology start afresh.
    void Rewritten();
    // Tells assistive technology where the caret and the selection are.
    void NotifyCaret();
    Position Clamped(Position position) const;
    // The characters of the widest line, and the view's ranges from them.
    void CountWidest();
    // Wrapped (wrap_rows.h): the characters a row holds (true when that changed), the rows of
    // the lines from `line` on counted again, the first row of a line, the rows in all, the
    // line a row is on, where a line's rows start, and the row of its line a place is on.
    bool MeasureWrap();
    // Counts the rows of the view's lines from `line` on; `known` holds the rows of the lines
    // from `line` on already counted (AsciiRows, 0 where not).
    void CountRowsFrom(std::size_t line, std::span<const int> known = {});
    // What painting the text takes from the view: the font's ascent and a line's height, the
    // palette's colour group and the text's colour in it, the selection (in order) and the
    // caret's width.
    struct PaintStyle {
        qreal ascent;
        int height;
        QPalette::ColorGroup group;
        QColor text;
        Position start;
        Position end;
        int caretWidth;
    };
    PaintStyle TextPaint() const;
    // A line's rows at the width it wraps at; 0 for a line not all ASCII, whose rows are
    // counted from its characters.
    int AsciiRows(std::string_view text) const;
    std::size_t RowOf(std::size_t line) const;
    std::size_t Rows() const;
    std::size_t LineAtRow(std::size_t row) const;
    std::vector<int> RowStarts(std::size_t line) const;
    int RowInLine(Position position, const std::vector<int>& starts) const;
    void PaintWrapped(const QRect& area);
    // Up or Down by a row of a wrapped line.
    void MoveByRow(int step, bool select);
    void UpdateScrollBars();
    int VisibleLines() const;
    void FollowToEnd();
    void Reset();
    void UpdateMode(bool updating);
    void Appended(std::string_view line);
    void DropOldReports();
    void RestartBlink();
    void ShareSelection();
    void AutoScroll();
    void Message(const QString& text);

    common::Memo& model_;
    bool editable_ = false;     // the user edits the text (EditableOutputView)
    bool openLine_ = false;     // the view's last line is no line of the model
    bool wraps_ = false;
    int wrapColumns_ = 1;                // wrapped: the characters of a row
    std::vector<std::size_t> rowEnds_;  // wrapped: the rows up to and with each view line
    // Wrapped: the rows of each line appended since the last flush (AsciiRows), counted as it
    // came while its characters were still in the cache, at the width `appendedColumns_`.
    std::vector<int> appendedRows_;
    int appendedColumns_ = 0;
    MemoReports* reports_;
    FlushPacer pacer_;          // when appended lines are shown
    MemoHooks hooks_;
    std::size_t shown_ = 0;     // the model's first lines, as the view shows them
    std::size_t widest_ = 0;    // bytes of the longest line (characters at most)
    bool fixedPitch_ = false;
    qreal charWidth_ = 1;       // a character's width, in a fixed-pitch font
    Position anchor_;
    Position caret_;
    int goalColumn_ = -1;       // the column Up and Down aim for, once one of them is pressed
    bool following_ = true;     // the view stays at the last line as lines arrive
    bool syncing_ = false;      // the view sets its own scroll bars or drops lines
    bool caretOn_ = false;      // the blinking caret is drawn
    bool selecting_ = false;    // the mouse button is held down
    QPoint dragPoint_;          // where the mouse is while selecting
    QBasicTimer blink_;
    QBasicTimer autoScroll_;    // while a drag selects past the viewport's edge
    QBasicTimer tripleClick_;   // while a third click selects the line
    QPoint doubleClickPoint_;
    std::function<void(const QString&)> showMessage_;
    mutable std::vector<qint64> lineStarts_;  // OffsetOf's, for the first lines
};

}  // namespace gui
