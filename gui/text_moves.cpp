/*
 * Computes caret positions over lines that a TextLines callback supplies, with no widget involved.
 * Moved dispatches on each TextMove. NextColumn and PreviousColumn treat a surrogate pair as one
 * character. WordAround finds the span a double click would select. KeyMoveFor maps a key event
 * through the kKeys table to a move and whether the selection extends.
 */
#include "text_moves.h"

#include <algorithm>

#include <QKeyEvent>

namespace gui {

namespace {

// Word characters are letters, digits and underscore; any other non-space character counts as a
// one-character mark.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Steps back over a whole surrogate pair. With a pair at units 3–4, column 5 goes to 3. The caller
// must pass a column above 0.
int PreviousColumn(const QString& text, int column) {
    if (column >= 2 && text[column - 1].isLowSurrogate() && text[column - 2].isHighSurrogate()) return column - 2;
    return column - 1;
}

// Each standard key a read-only text view answers with a caret move, and whether it selects.
struct KeyEntry {
    QKeySequence::StandardKey key;
    KeyMove move;
};

// KeyMoveFor returns the first match in this order. The block moves map to the same line moves,
// StartOfLine and EndOfLine.
constexpr KeyEntry kKeys[] = {
    {QKeySequence::MoveToNextChar, {TextMove::NextChar, false}},
    {QKeySequence::SelectNextChar, {TextMove::NextChar, true}},
    {QKeySequence::MoveToPreviousChar, {TextMove::PreviousChar, false}},
    {QKeySequence::SelectPreviousChar, {TextMove::PreviousChar, true}},
    {QKeySequence::MoveToNextWord, {TextMove::NextWord, false}},
    {QKeySequence::SelectNextWord, {TextMove::NextWord, true}},
    {QKeySequence::MoveToPreviousWord, {TextMove::PreviousWord, false}},
    {QKeySequence::SelectPreviousWord, {TextMove::PreviousWord, true}},
    {QKeySequence::MoveToNextLine, {TextMove::NextLine, false}},
    {QKeySequence::SelectNextLine, {TextMove::NextLine, true}},
    {QKeySequence::MoveToPreviousLine, {TextMove::PreviousLine, false}},
    {QKeySequence::SelectPreviousLine, {TextMove::PreviousLine, true}},
    {QKeySequence::MoveToNextPage, {TextMove::NextPage, false}},
    {QKeySequence::SelectNextPage, {TextMove::NextPage, true}},
    {QKeySequence::MoveToPreviousPage, {TextMove::PreviousPage, false}},
    {QKeySequence::SelectPreviousPage, {TextMove::PreviousPage, true}},
    {QKeySequence::MoveToStartOfLine, {TextMove::StartOfLine, false}},
    {QKeySequence::SelectStartOfLine, {TextMove::StartOfLine, true}},
    {QKeySequence::MoveToStartOfBlock, {TextMove::StartOfLine, false}},
    {QKeySequence::SelectStartOfBlock, {TextMove::StartOfLine, true}},
    {QKeySequence::MoveToEndOfLine, {TextMove::EndOfLine, false}},
    {QKeySequence::SelectEndOfLine, {TextMove::EndOfLine, true}},
    {QKeySequence::MoveToEndOfBlock, {TextMove::EndOfLine, false}},
    {QKeySequence::SelectEndOfBlock, {TextMove::EndOfLine, true}},
    {QKeySequence::MoveToStartOfDocument, {TextMove::StartOfText, false}},
    {QKeySequence::SelectStartOfDocument, {TextMove::StartOfText, true}},
    {QKeySequence::MoveToEndOfDocument, {TextMove::EndOfText, false}},
    {QKeySequence::SelectEndOfDocument, {TextMove::EndOfText, true}},
};

}  // namespace

// Reads only within the string; a column at or past the end simply gains 1.
int NextColumn(const QString& text, int column) {
    if (column + 1 < text.size() && text[column].isHighSurrogate() && text[column + 1].isLowSurrogate())
        return column + 2;
    return column + 1;
}

TextPlace Moved(const TextLines& text, TextPlace from, TextMove move, int goal) {
    // Relies on count being at least 1; a count of 0 would wrap last around.
    const std::size_t last = text.count - 1;
    const QString line = text.line(from.line);
    const int length = static_cast<int>(line.size());
    auto lengthOf = [&](std::size_t i) { return static_cast<int>(text.line(i).size()); };
    // Clamps the goal to the target line, so goal 12 on a 5-character line lands at 5. The caller
    // keeps the goal, so a later longer line gets column 12 back.
    auto onLine = [&](std::size_t i) { return TextPlace{i, std::min(goal, lengthOf(i))}; };
    switch (move) {
    case TextMove::NextChar:
        if (from.column < length) return {from.line, NextColumn(line, from.column)};
        // At the end of a line, the caret wraps to the start of the next; at the end of the last
        // line, it stays put.
        return from.line < last ? TextPlace{from.line + 1, 0} : from;
    case TextMove::PreviousChar:
        if (from.column > 0) return {from.line, PreviousColumn(line, from.column)};
        return from.line > 0 ? TextPlace{from.line - 1, lengthOf(from.line - 1)} : from;
    case TextMove::NextWord: {
        // To the start of the next word: past this word (or this mark), then past the spaces.
        if (from.column >= length) return from.line < last ? TextPlace{from.line + 1, 0} : from;
        int column = from.column;
        // In "foo, bar" from 0, the caret skips "foo" to 3 and stops before ','. Next time the
        // mark alone takes it to 4, and the space to 5.
        if (IsWordChar(line[column])) {
            while (column < length && IsWordChar(line[column])) ++column;
        } else if (!line[column].isSpace()) {
            column = NextColumn(line, column);
        }
        while (column < length && line[column].isSpace()) ++column;
        return {from.line, column};
    }
    case TextMove::PreviousWord: {
        // To the start of this word, or of the one before the spaces.
        if (from.column == 0) return from.line > 0 ? TextPlace{from.line - 1, lengthOf(from.line - 1)} : from;
        int column = from.column;
        while (column > 0 && line[column - 1].isSpace()) --column;
        if (column > 0 && IsWordChar(line[column - 1])) {
            while (column > 0 && IsWordChar(line[column - 1])) --column;
        } else if (column > 0) {
            column = PreviousColumn(line, column);
        }
        return {from.line, column};
    }
    case TextMove::NextLine: return from.line < last ? onLine(from.line + 1) : from;
    case TextMove::PreviousLine: return from.line > 0 ? onLine(from.line - 1) : from;
    case TextMove::NextPage: return onLine(std::min(last, from.line + text.page));
    case TextMove::PreviousPage: return onLine(from.line > text.page ? from.line - text.page : 0);
    case TextMove::StartOfLine: return {from.line, 0};
    case TextMove::EndOfLine: return {from.line, length};
    case TextMove::StartOfText: return {};
    case TextMove::EndOfText: return {last, lengthOf(last)};
    }
    // Reached only for a value outside the enum.
    return from;
}

// In "ab cd", column 1 or 2 gives [0, 2). In "- x", column 0 has no word on either side, so it
// gives [0, 1), the mark. At the end of a line with no word before it, the range is empty.
std::pair<int, int> WordAround(const QString& line, int column) {
    int first = column;
    int last = column;
    while (first > 0 && IsWordChar(line[first - 1])) --first;
    while (last < line.size() && IsWordChar(line[last])) ++last;
    if (first == last && last < line.size()) last = NextColumn(line, last);
    return {first, last};
}

// A linear scan of the table; the first matching standard key decides.
std::optional<KeyMove> KeyMoveFor(const QKeyEvent& event) {
    for (const KeyEntry& entry : kKeys)
        if (event.matches(entry.key)) return entry.move;
    return std::nullopt;
}

}  // namespace gui
