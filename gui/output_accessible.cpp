/*
 * A screen reader sees an OutputView through OutputAccessible, a QAccessibleWidget that also
 * answers the text interface. Each offset it is given goes through the view's PositionOf, and each
 * one it hands out comes from OffsetOf, clamped into int range. The caret, selection, line text
 * and character boxes all come from the view's own calls, so nothing is cached here.
 * InstallOutputAccessibility registers the factory for the process, and the factory builds an
 * interface only for an OutputView.
 */
#include "output_accessible.h"

#include <algorithm>
#include <climits>

#include <QAccessibleWidget>

#include "output_view.h"

namespace gui {

namespace {

class OutputAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputAccessible(OutputView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Read from the view at each query, so the state follows a change between editable and
        // read-only.
        state.readOnly = !View().IsEditable();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return View().PlainText();
        return QAccessibleWidget::text(kind);
    }

    // The selection: one, or none.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        // Only index 0 exists. Any other index, or no selection, reports start = end = 0. Taking
        // the min and max of anchor and caret gives start <= end even for a selection made
        // backwards.
        if (index != 0 || !View().HasSelection()) return;
        *start = Clamp(View().OffsetOf(std::min(View().Anchor(), View().Caret())));
        *end = Clamp(View().OffsetOf(std::max(View().Anchor(), View().Caret())));
    }
    int selectionCount() const override { return View().HasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        // Removing the selection collapses it onto the caret, which stays where it was.
        if (index == 0) View().SetSelection(View().Caret(), View().Caret());
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) View().SetSelection(View().PositionOf(start), View().PositionOf(end));
    }

    int cursorPosition() const override { return Clamp(View().OffsetOf(View().Caret())); }
    // The caret is set as an empty selection at the offset, then scrolled into view.
    void setCursorPosition(int position) override {
        const OutputView::Position at = View().PositionOf(position);
        View().SetSelection(at, at);
        View().EnsureVisible(at);
    }

    QString text(int start, int end) const override {
        return View().Text(View().PositionOf(start), View().PositionOf(end));
    }
    // A line is found from its own offsets; any other piece of text by the general rules.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
        if (boundary != QAccessible::LineBoundary) return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        const OutputView::Position at = View().PositionOf(offset);
        *start = Clamp(View().OffsetOf({at.line, 0}));
        *end = Clamp(View().OffsetOf({at.line, View().LineLength(at.line)}));
        return View().LineText(at.line);
    }
    int characterCount() const override { return Clamp(View().CharacterCount()); }

    QRect characterRect(int offset) const override {
        const OutputView::Position at = View().PositionOf(offset);
        const QPointF left = View().PlaceOrigin(at);
        // The width is the x of the next column minus this one's, with the next column capped at
        // the line end. At the end of a line the width is zero, and the max below keeps the box 1
        // pixel wide.
        const qreal width = View().ColumnX(at.line, std::min(at.column + 1, View().LineLength(at.line))) -
                            View().ColumnX(at.line, at.column);
        const QRect rect(static_cast<int>(left.x()), static_cast<int>(left.y()), std::max(1, static_cast<int>(width)),
                         View().LineHeight());
        // The box is mapped from viewport to screen coordinates, as the interface expects.
        return QRect(View().viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    // The character under the point (the view's own PositionAt gives the nearest boundary).
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = View().viewport()->mapFromGlobal(point);
        OutputView::Position at = View().PositionAt(local);
        // If PositionAt returns column 3, whose boundary is at x 20, for a point at x 14, the
        // character under the point is column 2.
        if (at.column > 0 && View().PlaceOrigin(at).x() > local.x()) --at.column;
        return Clamp(View().OffsetOf(at));
    }
    // Only the start is brought into view; the end is ignored.
    void scrollToSubstring(int start, int) override { View().EnsureVisible(View().PositionOf(start)); }
    // Plain text: no attributes, all of it alike.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    OutputView& View() const { return *static_cast<OutputView*>(widget()); }
    // The view's offsets are 64-bit. Any offset past INT_MAX reports as INT_MAX, and a negative
    // one as 0.
    static int Clamp(qint64 offset) { return static_cast<int>(std::clamp<qint64>(offset, 0, INT_MAX)); }
};

QAccessibleInterface* OutputAccessibleFactory(const QString&, QObject* object) {
    // Any object that is not an OutputView gets null, leaving it to the other factories.
    if (auto* view = qobject_cast<OutputView*>(object)) return new OutputAccessible(view);
    return nullptr;
}

}  // namespace

void InstallOutputAccessibility() {
    // A function-local static initializes once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(OutputAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace gui
