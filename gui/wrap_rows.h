// Where a wrapped line breaks into rows of at most a view's width in characters, as a text
// view wrapping at word boundaries does: after the last space that lets a row hold the most (a
// space just past the edge ends the row too, shown as nothing), or anywhere within a word longer
// than a row. Knows no widget: the view gives it the line's characters.
#pragma once

#include <string_view>
#include <vector>

#include <QStringView>

namespace gui {

// Calls `row(start)` with where each row after the first starts; `at(i)` is the line's i-th
// character and `length` how many it has.
template <class CharAt, class OnRow>
void WrapRows(int length, int columns, CharAt at, OnRow row) {
    int start = 0;
    while (length - start > columns) {
        const int edge = start + columns;  // the first character past the row
        int next = edge;
        if (at(edge) == u' ') {
            next = edge + 1;
        } else {
            int space = edge - 1;
            while (space > start && at(space) != u' ') --space;
            if (space > start) next = space + 1;
        }
        if (next >= length) return;
        row(next);
        start = next;
    }
}

// The starts of a line's rows, the first being 0.
inline std::vector<int> WrapRowStarts(QStringView line, int columns) {
    std::vector<int> starts{0};
    WrapRows(static_cast<int>(line.size()), columns, [line](int i) { return line[i].unicode(); },
             [&starts](int start) { starts.push_back(start); });
    return starts;
}

// The rows of an ASCII line (a byte a character).
inline int WrapRowCount(std::string_view line, int columns) {
    int rows = 1;
    WrapRows(static_cast<int>(line.size()), columns, [line](int i) { return static_cast<char16_t>(line[i]); },
             [&rows](int) { ++rows; });
    return rows;
}

}  // namespace gui
