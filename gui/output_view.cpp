/*
 * Shows the lines of a common::Memo in a scroll area that paints them itself, with its own caret,
 * selection, wrapping, scroll bars and accessibility offsets. Appended lines reach the view
 * through the model's hooks: MemoReports counts their bytes, and the pacer later runs Flush. Flush
 * shows the pending lines, moves the caret and selection, drops old reports over the limit and
 * follows the end. shown_ counts the model lines the view shows; lines the user holds last stay at
 * the view's end while newer output waits before them. Wrapped, rowEnds_ holds each line's running
 * row total so scroll values in rows map to lines by binary search. syncing_ marks scrolling and
 * model edits the view makes itself, so they neither change following_ nor trigger Reset.
 */
#include "output_view.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>

#include "ascii.h"
#include "fonts.h"
#include "message_box.h"
#include "output_accessible.h"
#include "output_commands.h"
#include "widget_sync.h"
#include "wrap_rows.h"

#include "common/text.h"

namespace gui {

namespace {

// Space around the text, as a text document leaves it.
constexpr int kMargin = 4;
// How often a drag past the viewport's edge scrolls by a line.
constexpr int kAutoScrollMs = 50;

// Saturates at INT_MAX, so a line or row count beyond an int gives the largest scroll value
// instead of wrapping negative.
int ToInt(std::size_t value) { return static_cast<int>(std::min<std::size_t>(value, INT_MAX)); }

}  // namespace

OutputView::OutputView(common::Memo& model, QWidget* parent)
    : QAbstractScrollArea(parent),
      model_(model),
      reports_(new MemoReports(ReportLog::CharBytes::ModelOnly, this)),
      pacer_([this] { Flush(); }, [this] { return model_.Updating(); }),
      hooks_(model, {[this](std::string_view line) { Appended(line); }, [this] { Reset(); },
                     [this](bool updating) { UpdateMode(updating); }, [this] { setFocus(Qt::OtherFocusReason); },
                     [this] { SyncFromModel(); }}) {
    InstallOutputAccessibility();
    setObjectName(QString::fromStdString(model.Name()));
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    setFont(MemoFont(model.FontSize()));
    // fixedPitch_ and charWidth_ feed wrapping, painting and hit testing, so they are measured
    // before Reset counts any rows.
    MeasureFont();

    // Keep showing the newest report unless the user has scrolled back to read an older one.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Only the user's own scrolling decides following_: scroll changes the view makes with
        // syncing_ set leave it alone.
        if (!syncing_) following_ = value == verticalScrollBar()->maximum();
    });
    connect(reports_, &MemoReports::LimitChanged, this, [this] {
        // Pending lines are shown first, so the drop that follows can treat every appended line as
        // shown.
        Flush();
        DropOldReports();
    });

    // Rows, reports and scroll range are counted from whatever the model already holds before the
    // view takes the model's settings.
    Reset();
    SyncFromModel();
}

void OutputView::SyncFromModel() { SyncMemo(*this, model_); }

// ---- Following the model ----

void OutputView::Appended(std::string_view line) {
    // The report log counts each line's bytes on arrival, before the view shows it; widest_ grows
    // here so the next scroll bar update already covers the line.
    reports_->Appended(line.size());
    widest_ = std::max(widest_, line.size());
    if (wraps_) {
        // Row counts taken at an older wrap width are void, so the list restarts at the current
        // width.
        if (appendedColumns_ != wrapColumns_) {
            appendedRows_.clear();
            appendedColumns_ = wrapColumns_;
        }
        // A 0 stored here (a long non-ASCII line) is measured from the line's text later, in
        // CountRowsFrom.
        appendedRows_.push_back(AsciiRows(line));
    }
    pacer_.Queue();
}

void OutputView::UpdateMode(bool updating) {
    // An outermost update bracket is a report of its own, shown once it closes.
    if (updating) reports_->StartReport();
    else if (shown_ != model_.Count()) pacer_.Queue();
}

void OutputView::Flush() {
    pacer_.Cancel();
    if (shown_ == model_.Count()) return;
    // The new lines went in before any the user holds last: the caret, the selection and the
    // held lines move on past them. Without held lines, output starts on an open last line.
    const std::size_t added = model_.Count() - shown_;
    const std::size_t before = shown_ - std::min(model_.HeldLines(), shown_);
    const bool heldMoved = before < shown_;
    // Output lands at the view's end only when no lines are held and TypingAtEnd reports false.
    const bool atEnd = model_.HeldLines() == 0 && !TypingAtEnd();
    // In an editable view, a place at the end of the text stays at its end, as a text
    // document's cursor does where text goes in (Ctrl+End and a key typed while output
    // arrives).
    const Position end = Lines() == 0 ? Position{} : Position{Lines() - 1, LineLength(Lines() - 1)};
    const bool anchorAtEnd = editable_ && atEnd && anchor_ == end;
    const bool caretAtEnd = editable_ && atEnd && caret_ == end;
    for (Position* position : {&anchor_, &caret_})
        if (position->line >= before) position->line += added;
    // Each appended line ends in a line break, as a plain text memo's lines do: what the user
    // types next at the end starts a line of its own.
    if (atEnd) openLine_ = editable_;
    shown_ = model_.Count();
    // The appended lines are the view's from `before` on, in the order they came.
    const bool rowsKnown = appendedRows_.size() == added && appendedColumns_ == wrapColumns_;
    // Lines above `before` keep their row ends, so counting restarts only where the new lines
    // begin.
    CountRowsFrom(before, rowsKnown ? std::span<const int>(appendedRows_) : std::span<const int>());
    appendedRows_.clear();
    // A place on the open line the output took moves on to the output's end.
    const Position newEnd{Lines() - 1, LineLength(Lines() - 1)};
    for (Position* position : {&anchor_, &caret_})
        if (position->line >= Lines()) *position = newEnd;
    if (anchorAtEnd) anchor_ = newEnd;
    if (caretAtEnd) caret_ = newEnd;
    anchor_ = Clamped(anchor_);
    caret_ = Clamped(caret_);
    pacer_.Flushed();
    // Dropping comes after the rows are counted, since DropOldReports reads the dropped lines'
    // rows from rowEnds_.
    DropOldReports();
    UpdateScrollBars();
    // Following happens only after the scroll range has grown to take the new rows.
    if (following_) FollowToEnd();
    if (heldMoved) Rewritten();  // the offsets of the held lines changed
    OutputChanged(false);
    viewport()->update();
}

void OutputView::Reset() {
    if (syncing_) return;  // the view is dropping old reports from the model, or editing it
    pacer_.Cancel();
    shown_ = model_.Count();
    openLine_ = editable_;
    appendedRows_.clear();
    // An empty model turns following back on, so the next output scrolls into view.
    if (shown_ == 0) following_ = true;
    CountRowsFrom(0);
    anchor_ = Clamped(anchor_);
    caret_ = Clamped(caret_);
    CountWidest();
    reports_->Reset(model_);
    UpdateScrollBars();
    if (following_) FollowToEnd();
    Rewritten();
    OutputChanged(true);
    viewport()->update();
}

void OutputView::DropOldReports() {
    // Everything appended is shown here: the lines dropped are the view's first lines.
    const ReportLog::Dropped dropped = reports_->Drop();
    if (dropped.lines == 0) return;
    // With syncing_ set, the reset the model may report on RemoveFirstLines returns early, and the
    // scroll changes below leave following_ as it is.
    syncing_ = true;
    // The scroll value is read before any line goes, so it can be moved back by the rows that
    // went.
    const int vertical = verticalScrollBar()->value();
    model_.RemoveFirstLines(dropped.lines);
    // Only lines the view already shows reduce shown_, so it never goes below zero.
    const std::size_t lines = std::min(shown_, dropped.lines);
    shown_ -= lines;
    // Wrapped, the rows of the lines that stay count on from none.
    const std::size_t rows = RowOf(lines);
    if (wraps_) {
        rowEnds_.erase(rowEnds_.begin(), rowEnds_.begin() + static_cast<std::ptrdiff_t>(std::min(lines, rowEnds_.size())));
        for (std::size_t& end : rowEnds_) end -= rows;
    }
    // The caret and the selection stay on their lines; on a dropped line, they go to the start.
    for (Position* position : {&anchor_, &caret_})
        *position = position->line < dropped.lines ? Position{} : Position{position->line - dropped.lines, position->column};
    CountWidest();
    UpdateScrollBars();
    // A reader of an older report keeps it in view while the text above it goes.
    verticalScrollBar()->setValue(following_ ? verticalScrollBar()->maximum()
                                             : std::max(0, vertical - ToInt(rows)));
    syncing_ = false;
    Rewritten();
    OutputChanged(false);
    viewport()->update();
}

void OutputView::Rewritten() {
    lineStarts_.clear();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&event);
    }
}

void OutputView::CountOffsetsTo(std::size_t line) const {
    // Each start is the previous start plus that line's length plus one for its break, in QString
    // units: lines "ab" and "cde" start at 0 and 3. The cache is mutable so const lookups can
    // extend it.
    if (lineStarts_.empty()) lineStarts_.push_back(0);
    while (lineStarts_.size() <= line) {
        lineStarts_.push_back(lineStarts_.back() + LineLength(lineStarts_.size() - 1) + 1);
    }
}

qint64 OutputView::OffsetOf(Position position) const {
    if (Lines() == 0) return 0;
    // The position is clamped first, so an out-of-range place maps to the nearest real offset.
    position = Clamped(position);
    CountOffsetsTo(position.line);
    return lineStarts_[position.line] + position.column;
}

OutputView::Position OutputView::PositionOf(qint64 offset) const {
    if (Lines() == 0 || offset <= 0) return {};
    CountOffsetsTo(Lines() - 1);
    // The last line starting at or before the offset.
    const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.begin() + static_cast<std::ptrdiff_t>(Lines()), offset);
    const auto line = static_cast<std::size_t>(after - lineStarts_.begin()) - 1;
    return Clamped({line, static_cast<int>(std::min<qint64>(offset - lineStarts_[line], INT_MAX))});
}

qint64 OutputView::CharacterCount() const {
    if (Lines() == 0) return 0;
    // The count includes a break between lines but none after the last, matching PlainText.
    return OffsetOf({Lines() - 1, LineLength(Lines() - 1)});
}

void OutputView::NotifyCaret() {
    if (!QAccessible::isActive()) return;
    // Accessibility events take int offsets, so each offset is capped at INT_MAX.
    QAccessibleTextCursorEvent cursor(this, static_cast<int>(std::min<qint64>(OffsetOf(caret_), INT_MAX)));
    QAccessible::updateAccessibility(&cursor);
    const qint64 start = OffsetOf(std::min(anchor_, caret_));
    const qint64 end = OffsetOf(std::max(anchor_, caret_));
    QAccessibleTextSelectionEvent selection(this, static_cast<int>(std::min<qint64>(start, INT_MAX)),
                                            static_cast<int>(std::min<qint64>(end, INT_MAX)));
    QAccessible::updateAccessibility(&selection);
}

// ---- Geometry ----

std::string_view OutputView::ShownLine(std::size_t line) const {
    // Lines the user holds last stay the view's last while appends wait before them.
    const std::size_t held = std::min(model_.HeldLines(), shown_);
    const std::size_t at = line < shown_ - held ? line : line + (model_.Count() - shown_);
    return at < model_.Count() ? model_.Line(at) : std::string_view();
}

QString OutputView::LineText(std::size_t line) const {
    const std::string_view text = ShownLine(line);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int OutputView::LineLength(std::size_t line) const {
    // An ASCII line's byte count is its length, sparing a UTF-8 decode; other lines are measured
    // in QString units, the unit every column here uses.
    if (const std::string_view text = ShownLine(line); IsAscii(text)) return static_cast<int>(text.size());
    return static_cast<int>(LineText(line).size());
}

OutputView::Position OutputView::Clamped(Position position) const {
    if (Lines() == 0) return {};
    position.line = std::min(position.line, Lines() - 1);
    // The column is kept between 0 and the line's length; an empty view clamps everything to the
    // origin.
    position.column = std::clamp(position.column, 0, LineLength(position.line));
    return position;
}

bool OutputView::Columnar(std::size_t line) const {
    // Only an ASCII line in a fixed-pitch font is placed by multiplying columns by charWidth_;
    // every other line is measured with font metrics.
    return fixedPitch_ && IsAscii(ShownLine(line));
}

qreal OutputView::ColumnX(std::size_t line, int column) const {
    if (Columnar(line)) return column * charWidth_;
    return QFontMetricsF(font()).horizontalAdvance(LineText(line).left(column));
}

void OutputView::MeasureFont() {
    fixedPitch_ = QFontInfo(font()).fixedPitch();
    // The width is at least 1, so the divisions by charWidth_ in wrapping, painting and hit
    // testing stay finite.
    charWidth_ = std::max<qreal>(1, QFontMetricsF(font()).horizontalAdvance(fixedPitch_ ? QLatin1Char('0') : QLatin1Char('W')));
}

int OutputView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Only whole rows below the top margin count, and at least one: a 200-pixel viewport with 16-pixel
// lines holds 12.
int OutputView::VisibleLines() const { return std::max(1, (viewport()->height() - kMargin) / LineHeight()); }

// The vertical scroll value counts rows, which equal lines only when not wrapping.
std::size_t OutputView::FirstVisibleLine() const { return LineAtRow(static_cast<std::size_t>(verticalScrollBar()->value())); }

QPoint OutputView::LineOrigin(std::size_t line) const {
    // The row offset is signed, so a line above the view gets a negative y.
    const auto offset = static_cast<long long>(RowOf(line)) - verticalScrollBar()->value();
    return {kMargin - horizontalScrollBar()->value(), kMargin + static_cast<int>(offset) * LineHeight()};
}

QPointF OutputView::PlaceOrigin(Position position) const {
    const QPoint origin = LineOrigin(position.line);
    // Wrapped rows are placed by charWidth_ alone, relative to the start of the caret's row.
    if (!wraps_) return {origin.x() + ColumnX(position.line, position.column), static_cast<qreal>(origin.y())};
    const std::vector<int> starts = RowStarts(position.line);
    const int row = RowInLine(position, starts);
    return {origin.x() + (position.column - starts[static_cast<std::size_t>(row)]) * charWidth_,
            static_cast<qreal>(origin.y() + row * LineHeight())};
}

// ---- Wrapping ----

void OutputView::SetWrapsLines(bool wraps) {
    wraps_ = wraps;
    // Wrapped text never needs horizontal scrolling, so the bar is hidden and put back to 0.
    setHorizontalScrollBarPolicy(wraps ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setValue(0);
    // The wrap width is measured before rows are counted, since every row count depends on
    // wrapColumns_.
    MeasureWrap();
    CountRowsFrom(0);
    UpdateScrollBars();
    if (following_) FollowToEnd();
    viewport()->update();
}

bool OutputView::MeasureWrap() {
    // A 500-pixel viewport with 8-pixel characters gives (500 - 8) / 8 = 61 columns; the result
    // tells callers whether rows need counting again.
    const int columns = std::max(1, static_cast<int>((viewport()->width() - 2 * kMargin) / charWidth_));
    const bool changed = columns != wrapColumns_;
    wrapColumns_ = columns;
    return changed;
}

void OutputView::CountRowsFrom(std::size_t line, std::span<const int> known) {
    if (!wraps_) {
        // Unwrapped, rowEnds_ is unused and its memory is freed by the swap.
        std::vector<std::size_t>().swap(rowEnds_);
        return;
    }
    const std::size_t lines = Lines();
    const std::size_t knownFrom = line;
    // Counting never starts past the ends already stored, so no line is left without a row end.
    line = std::min({line, rowEnds_.size(), lines});
    rowEnds_.resize(lines);
    std::size_t rows = line == 0 ? 0 : rowEnds_[line - 1];
    for (; line < lines; ++line) {
        // known holds the counts of the lines from knownFrom on, in order; lines outside it are
        // measured here.
        int counted = line >= knownFrom && line - knownFrom < known.size() ? known[line - knownFrom]
                                                                            : AsciiRows(ShownLine(line));
        // 0 means the bytes alone cannot tell the row count, so the line's text is wrapped to
        // count its rows.
        if (counted == 0) counted = static_cast<int>(RowStarts(line).size());
        rows += static_cast<std::size_t>(counted);
        rowEnds_[line] = rows;
    }
}

int OutputView::AsciiRows(std::string_view text) const {
    // A line no wider than a row is one row, whatever its characters.
    if (text.size() <= static_cast<std::size_t>(wrapColumns_)) return 1;
    return IsAscii(text) ? WrapRowCount(text, wrapColumns_) : 0;
}

std::vector<int> OutputView::RowStarts(std::size_t line) const {
    // An unwrapped or short line is a single row starting at column 0.
    if (!wraps_ || ShownLine(line).size() <= static_cast<std::size_t>(wrapColumns_)) return {0};
    return WrapRowStarts(LineText(line), wrapColumns_);
}

std::size_t OutputView::RowOf(std::size_t line) const {
    if (!wraps_) return line;
    // A line starts where the line before it ends; lines past the counted ones take the last
    // stored end.
    return line == 0 || rowEnds_.empty() ? 0 : rowEnds_[std::min(line, rowEnds_.size()) - 1];
}

std::size_t OutputView::Rows() const { return wraps_ ? (rowEnds_.empty() ? 0 : rowEnds_.back()) : Lines(); }

std::size_t OutputView::LineAtRow(std::size_t row) const {
    if (!wraps_) return row;
    const auto after = std::upper_bound(rowEnds_.begin(), rowEnds_.end(), row);
    return std::min(static_cast<std::size_t>(after - rowEnds_.begin()), Lines() == 0 ? 0 : Lines() - 1);
}

int OutputView::RowInLine(Position position, const std::vector<int>& starts) const {
    // A place where a row breaks shows at the start of the next row.
    const auto after = std::upper_bound(starts.begin(), starts.end(), position.column);
    // With row starts {0, 10, 20}, column 10 is on row 1.
    return std::max(0, static_cast<int>(after - starts.begin()) - 1);
}

void OutputView::CountWidest() {
    widest_ = 0;
    // Widths are in bytes and run over every model line, including ones not yet shown.
    for (std::size_t i = 0; i < model_.Count(); ++i) widest_ = std::max(widest_, model_.Line(i).size());
}

void OutputView::UpdateScrollBars() {
    // syncing_ is restored, not cleared, so a call from DropOldReports leaves that method's flag
    // set.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    QScrollBar* vertical = verticalScrollBar();
    const int visible = VisibleLines();
    // The bar's maximum puts the last row at the bottom of the viewport.
    vertical->setRange(0, std::max(0, ToInt(Rows()) - visible));
    vertical->setPageStep(visible);
    vertical->setSingleStep(1);
    // The memo's font is of fixed pitch: the widest line is the longest (a line's bytes are
    // at least its characters).
    QScrollBar* horizontal = horizontalScrollBar();
    // With widest_ 100 and 8-pixel characters the text is 808 pixels wide, so a 500-pixel viewport
    // gets a range of 308; wrapped, the range is 0.
    const double width = wraps_ ? 0.0 : 2.0 * kMargin + static_cast<double>(widest_) * charWidth_;
    horizontal->setRange(0, static_cast<int>(std::clamp(std::ceil(width) - viewport()->width(), 0.0, double(INT_MAX))));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(static_cast<int>(std::ceil(charWidth_)));
    syncing_ = wasSyncing;
}

void OutputView::FollowToEnd() {
    const bool wasSyncing = syncing_;
    // The jump is made with syncing_ set, so it is not read as the user scrolling.
    syncing_ = true;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    syncing_ = wasSyncing;
}

void OutputView::EnsureVisible(Position position) {
    position = Clamped(position);
    QScrollBar* vertical = verticalScrollBar();
    // The caret's row is its line's first row plus, wrapped, the row within the line that holds
    // its column.
    const int line = ToInt(RowOf(position.line) +
                           static_cast<std::size_t>(wraps_ ? RowInLine(position, RowStarts(position.line)) : 0));
    const int visible = VisibleLines();
    // The view scrolls only as far as needed to bring that row into view, at the top or the
    // bottom.
    if (line < vertical->value()) vertical->setValue(line);
    else if (line >= vertical->value() + visible) vertical->setValue(line - visible + 1);
    if (wraps_) return;

    QScrollBar* horizontal = horizontalScrollBar();
    const int x = static_cast<int>(std::ceil(ColumnX(position.line, position.column)));
    const int room = viewport()->width() - 2 * kMargin;
    // Horizontal scrolling is in pixels, keeping the caret's x within the room between the
    // margins.
    if (x < horizontal->value()) horizontal->setValue(x);
    else if (x > horizontal->value() + room) horizontal->setValue(x - room);
}

OutputView::Position OutputView::PositionAt(QPoint point) const {
    if (Lines() == 0) return {};
    if (wraps_) {
        // The row under the point, and the boundary nearest it within the row.
        const int y = point.y() - kMargin;
        // Above the text the row is -1, not the 0 that integer division would give for a small
        // negative y.
        const long long offset = y < 0 ? -1 : y / LineHeight();
        const auto row = static_cast<std::size_t>(std::clamp<long long>(verticalScrollBar()->value() + offset, 0,
                                                                        static_cast<long long>(Rows()) - 1));
        const std::size_t at = LineAtRow(row);
        const std::vector<int> starts = RowStarts(at);
        // The row within the line is capped at the line's last row start.
        const std::size_t inLine = std::min(row - RowOf(at), starts.size() - 1);
        const int from = starts[inLine];
        // Past a row's end, the caret goes before the space the row breaks after.
        const QString text = LineText(at);
        int to = inLine + 1 < starts.size() ? starts[inLine + 1] : static_cast<int>(text.size());
        if (inLine + 1 < starts.size() && to > from + 1 && text[to - 1] == u' ') --to;
        // The column is rounded to the nearest character boundary, then kept within the row.
        const int column = from + static_cast<int>(std::round((point.x() - kMargin) / charWidth_));
        return {at, std::clamp(column, from, std::max(from, to))};
    }
    const int y = point.y() - kMargin;
    const long long row = y < 0 ? -1 : y / LineHeight();
    const long long line = std::clamp<long long>(static_cast<long long>(FirstVisibleLine()) + row, 0,
                                                 static_cast<long long>(Lines()) - 1);
    const auto at = static_cast<std::size_t>(line);
    const QString text = LineText(at);
    const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
    // The boundary between characters nearest the point.
    if (Columnar(at))
        return {at, static_cast<int>(std::clamp<qreal>(std::round(x / charWidth_), 0, static_cast<qreal>(text.size())))};
    const QFontMetricsF metrics(font());
    int column = 0;
    qreal left = 0;
    while (column < text.size()) {
        const int next = NextColumn(text, column);
        const qreal width = metrics.horizontalAdvance(text.mid(column, next - column));
        // The boundary goes before a character when the point is left of its middle; past every
        // character it is the line's end.
        if (x < left + width / 2) break;
        left += width;
        column = next;
    }
    return {at, column};
}

// ---- Caret and selection ----

void OutputView::SetSelection(Position anchor, Position caret) {
    anchor_ = Clamped(anchor);
    caret_ = Clamped(caret);
    // A new selection ends any run of vertical moves, so the next Up or Down takes its column
    // afresh.
    goalColumn_ = -1;
    NotifyCaret();
    viewport()->update();
}

QString OutputView::SelectedText() const { return Text(std::min(anchor_, caret_), std::max(anchor_, caret_)); }

QString OutputView::Text(Position start, Position end) const {
    QString text;
    for (std::size_t line = start.line; line <= end.line && line < Lines(); ++line) {
        const QString whole = LineText(line);
        const int from = line == start.line ? start.column : 0;
        const int to = line == end.line ? end.column : static_cast<int>(whole.size());
        text += whole.mid(from, to - from);
        // Lines are joined with '\n' and no break follows the last one taken.
        if (line < end.line) text += QLatin1Char('\n');
    }
    return text;
}

void OutputView::Copy() {
    if (HasSelection()) QGuiApplication::clipboard()->setText(SelectedText());
}

void OutputView::SelectAll() {
    if (Lines() == 0) return;
    anchor_ = {};
    caret_ = {Lines() - 1, LineLength(Lines() - 1)};
    goalColumn_ = -1;
    // Where the platform's clipboard has a selection, the selected text is also put there.
    ShareSelection();
    NotifyCaret();
    viewport()->update();
}

void OutputView::ShareSelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (HasSelection() && clipboard->supportsSelection()) clipboard->setText(SelectedText(), QClipboard::Selection);
}

QString OutputView::PlainText() const {
    QString text;
    for (std::size_t line = 0; line < Lines(); ++line) {
        if (line > 0) text += QLatin1Char('\n');
        text += LineText(line);
    }
    return text;
}

void OutputView::MoveCaret(TextMove move, bool select) {
    if (Lines() == 0) return;
    // Wrapped, Up and Down move by shown rows, not by lines.
    if (wraps_ && (move == TextMove::NextLine || move == TextMove::PreviousLine)) {
        MoveByRow(move == TextMove::NextLine ? 1 : -1, select);
        return;
    }
    const int page = VisibleLines();
    const bool vertical = IsVertical(move);
    // The goal column is taken at the first vertical move and kept through a run of them, so a
    // short line between long ones doesn't pull the caret left.
    if (vertical && goalColumn_ < 0) goalColumn_ = caret_.column;
    if (!vertical) goalColumn_ = -1;
    const TextLines lines{[this](std::size_t line) { return LineText(line); }, Lines(), static_cast<std::size_t>(page)};
    const Position to = Moved(lines, caret_, move, goalColumn_);
    // A page key scrolls the view by a page, as it moves the caret by one.
    if (move == TextMove::NextPage) verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
    if (move == TextMove::PreviousPage) verticalScrollBar()->setValue(verticalScrollBar()->value() - page);
    const int goal = goalColumn_;
    PlaceCaret(to, select);
    // PlaceCaret clears goalColumn_, so it is saved and restored around the call.
    goalColumn_ = goal;
}

void OutputView::MoveByRow(int step, bool select) {
    // Up and Down go by the rows a wrapped line shows, aiming for the place in the row they
    // started from.
    const std::vector<int> starts = RowStarts(caret_.line);
    const int inLine = RowInLine(caret_, starts);
    // Wrapped, the goal is the column within the row, not within the line.
    if (goalColumn_ < 0) goalColumn_ = caret_.column - starts[static_cast<std::size_t>(inLine)];
    const long long row = static_cast<long long>(RowOf(caret_.line)) + inLine + step;
    Position to;
    // Moving above the first row or below the last goes to the start or end of the text.
    if (row < 0) {
        to = {};
    } else if (row >= static_cast<long long>(Rows())) {
        to = {Lines() - 1, LineLength(Lines() - 1)};
    } else {
        const std::size_t line = LineAtRow(static_cast<std::size_t>(row));
        const std::vector<int> lineStarts = RowStarts(line);
        const std::size_t r = std::min(static_cast<std::size_t>(row) - RowOf(line), lineStarts.size() - 1);
        // Within the row: a row that breaks ends before its first character on the next.
        const int end = r + 1 < lineStarts.size() ? lineStarts[r + 1] - 1 : LineLength(line);
        // With row starts {0, 10} and a goal of 15, row 0 ends at column 9, so the caret stops
        // there.
        to = {line, std::min(lineStarts[r] + goalColumn_, std::max(lineStarts[r], end))};
    }
    const int goal = goalColumn_;
    PlaceCaret(to, select);
    goalColumn_ = goal;
}

void OutputView::PlaceCaret(Position to, bool select) {
    caret_ = Clamped(to);
    // Without selecting, the anchor follows the caret and the selection collapses.
    if (!select) anchor_ = caret_;
    goalColumn_ = -1;
    EnsureVisible(caret_);
    // The blink restarts on each move so the caret shows at once at its new place.
    RestartBlink();
    if (select) ShareSelection();
    NotifyCaret();
    viewport()->update();
}

// ---- Painting ----

void OutputView::paintEvent(QPaintEvent* event) {
    if (wraps_) {
        PaintWrapped(event->rect());
        return;
    }
    QPainter painter(viewport());
    const QRect area = event->rect();
    const auto [ascent, height, group, textColor, start, end, caretWidth] = TextPaint();
    const qreal space = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    // The columns a columnar line shows: from just left of the view to just right of it.
    const qreal x0 = kMargin - horizontalScrollBar()->value();
    // Scrolled 800 pixels with 8-pixel characters, x0 is -796 and the first column drawn is 98.
    const int firstColumn = std::max(0, static_cast<int>(-x0 / charWidth_) - 1);
    const int columns = static_cast<int>(viewport()->width() / charWidth_) + 3;

    // Painting starts at the first line the damaged area reaches.
    std::size_t line = FirstVisibleLine() + static_cast<std::size_t>(std::max(0, (area.top() - kMargin) / height));
    for (int y = LineOrigin(line).y(); line < Lines() && y <= area.bottom(); ++line, y += height) {
        // The text drawn, and the column it starts at.
        int from = 0;
        QString text;
        if (Columnar(line)) {
            const std::string_view bytes = ShownLine(line);
            from = std::min(firstColumn, static_cast<int>(bytes.size()));
            // A columnar line draws only the columns that can show, so a very long line is never
            // laid out whole.
            text = QString::fromLatin1(bytes.data() + from, std::min<qsizetype>(columns, static_cast<qsizetype>(bytes.size()) - from));
        } else {
            text = LineText(line);
        }
        // The baseline starts at the first drawn column, so a clipped line lines up with the
        // unclipped columns.
        const QPointF baseline(x0 + from * charWidth_, y + ascent);
        painter.setPen(textColor);
        painter.drawText(baseline, text);
        if (start != end && start.line <= line && line <= end.line) {
            // The selected part in the highlight's colours; a selected line break shows as a
            // space.
            const qreal left = x0 + ColumnX(line, line == start.line ? start.column : 0);
            const qreal right = line == end.line ? x0 + ColumnX(line, end.column)
                                                 : x0 + ColumnX(line, LineLength(line)) + space;
            const QRectF selected(left, y, right - left, height);
            painter.fillRect(selected, palette().color(group, QPalette::Highlight));
            // The text is drawn again clipped to the highlight, so only the selected part takes
            // the highlighted colour.
            painter.save();
            painter.setClipRect(selected);
            painter.setPen(palette().color(group, QPalette::HighlightedText));
            painter.drawText(baseline, text);
            painter.restore();
        }
        if (caretOn_ && line == caret_.line) {
            const qreal x = x0 + ColumnX(line, caret_.column);
            painter.fillRect(QRectF(x, y, caretWidth, height), textColor);
        }
    }
}

OutputView::PaintStyle OutputView::TextPaint() const {
    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled : (hasFocus() ? QPalette::Active : QPalette::Inactive);
    return {QFontMetricsF(font()).ascent(),
            LineHeight(),
            group,
            palette().color(group, QPalette::Text),
            std::min(anchor_, caret_),
            std::max(anchor_, caret_),
            std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this))};
}

void OutputView::PaintWrapped(const QRect& area) {
    QPainter painter(viewport());
    const auto [ascent, height, group, textColor, start, end, caretWidth] = TextPaint();
    const auto top = static_cast<std::size_t>(verticalScrollBar()->value());

    std::size_t row = top + static_cast<std::size_t>(std::max(0, (area.top() - kMargin) / height));
    // A damaged area below the last row has nothing to draw.
    if (row >= Rows()) return;
    int y = kMargin + static_cast<int>(row - top) * height;
    // The first line may start partway, at the row the damaged area reaches; each later line
    // starts at its first row.
    for (std::size_t line = LineAtRow(row); line < Lines() && y <= area.bottom(); ++line) {
        const QString text = LineText(line);
        const std::size_t first = RowOf(line);
        const std::vector<int> starts = RowStarts(line);
        // The row count is kept within both the counted rows and the row starts, so starts[r]
        // stays in range.
        const std::size_t rows = std::min(rowEnds_[line] - first, starts.size());
        const int caretRow = caretOn_ && line == caret_.line ? RowInLine(caret_, starts) : -1;
        for (std::size_t r = row - first; r < rows && y <= area.bottom(); ++r, y += height) {
            // Row r holds the columns [from, to) of the line.
            const int from = starts[r];
            const int to = r + 1 < rows ? starts[r + 1] : static_cast<int>(text.size());
            const QString part = text.mid(from, std::max(0, to - from));
            const QPointF baseline(kMargin, y + ascent);
            auto xOf = [&](int column) { return kMargin + (column - from) * charWidth_; };
            painter.setPen(textColor);
            painter.drawText(baseline, part);
            if (start != end && start.line <= line && line <= end.line) {
                // The selected part of the row; a selected line break shows as a space after
                // the line's last row.
                const int left = std::max(from, line == start.line ? start.column : 0);
                const bool breakSelected = line < end.line && r + 1 == rows;
                const int right = line == end.line ? std::min(to, end.column) : to;
                // A row holding only a selected break still shows its break's width, even when no
                // character on it is selected.
                if (left < right || (breakSelected && left <= right)) {
                    const QRectF selected(xOf(left), y, xOf(right) - xOf(left) + (breakSelected ? charWidth_ : 0), height);
                    painter.fillRect(selected, palette().color(group, QPalette::Highlight));
                    painter.save();
                    painter.setClipRect(selected);
                    painter.setPen(palette().color(group, QPalette::HighlightedText));
                    painter.drawText(baseline, part);
                    painter.restore();
                }
            }
            if (caretRow == static_cast<int>(r))
                painter.fillRect(QRectF(xOf(caret_.column), y, caretWidth, height), textColor);
        }
        // The next line starts at this line's running row end.
        row = rowEnds_[line];
    }
}

void OutputView::RestartBlink() {
    if (!hasFocus()) return;
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // Each phase lasts half the flash time; a flash time under 2 stops the timer and leaves the
    // caret on.
    if (flash >= 2) blink_.start(flash / 2, this);
    else blink_.stop();
}

void OutputView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        const QPointF origin = PlaceOrigin(caret_);
        // A blink repaints only the strip of the caret's row.
        viewport()->update(QRect(0, static_cast<int>(origin.y()), viewport()->width(), LineHeight()));
    } else if (event->timerId() == tripleClick_.timerId()) {
        // The triple-click window closes when this timer fires.
        tripleClick_.stop();
    } else if (event->timerId() == autoScroll_.timerId()) {
        AutoScroll();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// Painting reads the scroll values itself, so a scroll repaints the whole viewport instead of
// shifting pixels.
void OutputView::scrollContentsBy(int, int) { viewport()->update(); }

void OutputView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Rows are recounted only when the resize changed the number of columns.
    if (wraps_ && MeasureWrap()) CountRowsFrom(0);
    UpdateScrollBars();
    if (following_) FollowToEnd();
}

void OutputView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes charWidth_, so wrapping is measured and every row recounted.
        MeasureFont();
        if (wraps_) {
            MeasureWrap();
            CountRowsFrom(0);
        }
        UpdateScrollBars();
        if (following_) FollowToEnd();
    }
    viewport()->update();
}

void OutputView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    RestartBlink();
    viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    // Without focus the caret is hidden, not left blinking.
    caretOn_ = false;
    viewport()->update();
}

// ---- Keys and mouse ----

void OutputView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        event->accept();
        return;
    }
    if (const std::optional<KeyMove> key = KeyMoveFor(*event)) {
        MoveCaret(key->move, key->select);
        event->accept();
        return;
    }
    // Anything else (Escape, a mnemonic) is the window's.
    event->ignore();
}

void OutputView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    // A third click soon after a double click, where it was: the whole line with its break.
    if (tripleClick_.isActive() && (point - doubleClickPoint_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance()) {
        tripleClick_.stop();
        const Position at = PositionAt(point);
        anchor_ = {at.line, 0};
        // The selection runs to the start of the next line so it takes the line break; on the last
        // line it ends at the line's end.
        PlaceCaret(at.line + 1 < Lines() ? Position{at.line + 1, 0} : Position{at.line, LineLength(at.line)}, true);
        return;
    }
    selecting_ = true;
    dragPoint_ = point;
    // Shift extends the selection from the current anchor instead of starting a new one.
    PlaceCaret(PositionAt(dragPoint_), event->modifiers().testFlag(Qt::ShiftModifier));
}

void OutputView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) return;
    dragPoint_ = event->position().toPoint();
    // Only leaving the viewport above or below starts auto-scrolling; inside it, the timer stops.
    const bool outside = dragPoint_.y() < 0 || dragPoint_.y() >= viewport()->height();
    if (outside && !autoScroll_.isActive()) autoScroll_.start(kAutoScrollMs, this);
    if (!outside) autoScroll_.stop();
    PlaceCaret(PositionAt(dragPoint_), true);
}

void OutputView::AutoScroll() {
    if (!selecting_) {
        autoScroll_.stop();
        return;
    }
    QScrollBar* vertical = verticalScrollBar();
    // Each tick scrolls one row toward the pointer and moves the caret to match.
    if (dragPoint_.y() < 0) vertical->setValue(vertical->value() - 1);
    else if (dragPoint_.y() >= viewport()->height()) vertical->setValue(vertical->value() + 1);
    PlaceCaret(PositionAt(dragPoint_), true);
}

void OutputView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    autoScroll_.stop();
}

void OutputView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || Lines() == 0) return;
    // The word under the pointer, or the character when it is no word's.
    const Position at = PositionAt(event->position().toPoint());
    const auto [first, last] = WordAround(LineText(at.line), at.column);
    anchor_ = {at.line, first};
    PlaceCaret({at.line, last}, true);
    // Clearing selecting_ keeps a move before the release from replacing the word selection.
    selecting_ = false;
    doubleClickPoint_ = event->position().toPoint();
    // A third press inside the double-click interval and near this point selects the whole line.
    tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

// ---- Output commands ----

QString OutputView::LastReportText() const { return reports_->LastReportText(model_); }

void OutputView::CopyLastReport() {
    // Pending lines are flushed first so the last report includes them.
    Flush();
    if (HasReports()) QGuiApplication::clipboard()->setText(LastReportText());
}

bool OutputView::SaveOutputTo(const QString& path) {
    // Flushing first includes pending lines in the file; the result is true when the write
    // succeeded.
    Flush();
    const std::optional<QString> failure = WriteLines(path, model_);
    if (failure)
        Message(QStringLiteral("The output could not be saved to %1: %2.")
                    .arg(QString::fromStdString(common::QuotedItem(path.toStdString(), common::kQuotedPathLength)), *failure));
    return !failure;
}

void OutputView::SaveOutputAs() {
    const QString path = AskSavePath(this);
    if (!path.isEmpty()) SaveOutputTo(path);
}

void OutputView::ChooseLimit() {
    if (const std::optional<int> megabytes = AskOutputLimitMB(this, reports_->LimitBytes()))
        reports_->ChooseLimitMB(*megabytes);
}

void OutputView::Message(const QString& text) {
    // A set showMessage_ takes the text in place of a warning box.
    if (showMessage_) {
        showMessage_(text);
        return;
    }
    ShowWarning(window(), QCoreApplication::applicationName(), text);
}

QMenu* OutputView::CreateMenu() { return CreateOutputMenu(*this); }

void OutputView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CreateMenu();
    // The menu deletes itself once closed, so each right click builds a fresh one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace gui
