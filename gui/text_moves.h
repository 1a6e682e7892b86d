// Where a caret goes in lines of text, as a read-only text view's keys move it: by characters
// (a surrogate pair is one), words, lines and pages, to either end of a line or of the text.
// Knows no widget: the view gives it the lines and the size of its page.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include <QKeySequence>
#include <QString>

class QKeyEvent;

namespace gui {

// A place in the text: a line, and a character of it in UTF-16 units, as the copied text
// counts them. Column 0 is before the first character.
struct TextPlace {
    std::size_t line = 0;
    int column = 0;
    auto operator<=>(const TextPlace&) const = default;
};

enum class TextMove {
    NextChar, PreviousChar, NextWord, PreviousWord, NextLine, PreviousLine,
    NextPage, PreviousPage, StartOfLine, EndOfLine, StartOfText, EndOfText
};

// Up and Down (and the page keys) aim for the column they started from.
inline bool IsVertical(TextMove move) {
    return move == TextMove::NextLine || move == TextMove::PreviousLine || move == TextMove::NextPage ||
           move == TextMove::PreviousPage;
}

// The text a caret moves in: its lines (at least one) and a page's lines.
struct TextLines {
    std::function<QString(std::size_t)> line;
    std::size_t count = 1;
    std::size_t page = 1;
};

// Where `move` takes a caret at `from`; a vertical move aims for column `goal`.
TextPlace Moved(const TextLines& text, TextPlace from, TextMove move, int goal);

// The column one character on, a surrogate pair being one character.
int NextColumn(const QString& line, int column);

// The word around a column, [first, last); where there is none, the character after it.
std::pair<int, int> WordAround(const QString& line, int column);

// The move a key asks for, and whether it selects; nothing for a key that moves no caret.
struct KeyMove {
    TextMove move;
    bool select;
};
std::optional<KeyMove> KeyMoveFor(const QKeyEvent& event);

}  // namespace gui
