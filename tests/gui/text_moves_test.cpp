// Where the output's caret goes, without a widget: words, marks, surrogate pairs, the ends of
// lines and of the text, and the column Up and Down aim for.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "gui/text_moves.h"

namespace gui {

// Google Test finds this overload by argument-dependent lookup, so it has to sit in namespace gui.
// Failed EXPECT_EQ checks then print places as a line and a column.
void PrintTo(const TextPlace& place, std::ostream* out) { *out << "line " << place.line << ", column " << place.column; }

}  // namespace gui

namespace {

using gui::TextMove;
using gui::TextPlace;

const std::vector<QString> kLines = {
    QStringLiteral("Score: 15246 (TimesPlayed 384)"),
    QStringLiteral("ab"),
    QString::fromUtf8("x \xf0\x9f\x98\x80 y"),  // a character outside the basic plane
    QStringLiteral(""),
    QStringLiteral("last line"),
};

// Lines are fetched by index through the lambda. The default page of 2 lines is what the page
// cases rely on: page down from {0, 4} lands on {2, 4}.
gui::TextLines Text(std::size_t page = 2) {
    return {[](std::size_t i) { return kLines[i]; }, kLines.size(), page};
}

TEST(TextMoves, EachMoveFromAPlace) {
    struct Case {
        const char* name;
        TextPlace from;
        TextMove move;
        int goal;
        TextPlace to;
    };
    const Case cases[] = {
        {"next word stops at a mark after the word", {0, 0}, TextMove::NextWord, 0, {0, 5}},
        {"next word from a mark steps over it and the spaces", {0, 5}, TextMove::NextWord, 0, {0, 7}},
        {"next word at a line's end goes to the next line", {1, 2}, TextMove::NextWord, 0, {2, 0}},
        {"previous word from inside a word", {0, 10}, TextMove::PreviousWord, 0, {0, 7}},
        {"previous word over spaces to the word before", {0, 7}, TextMove::PreviousWord, 0, {0, 5}},
        {"previous word at a line's start goes to the line before's end", {1, 0}, TextMove::PreviousWord, 0, {0, 30}},
        {"next char over a surrogate pair is one step", {2, 2}, TextMove::NextChar, 0, {2, 4}},
        {"previous char over a surrogate pair is one step", {2, 4}, TextMove::PreviousChar, 0, {2, 2}},
        {"next char at the very end stays", {4, 9}, TextMove::NextChar, 0, {4, 9}},
        {"previous char at the very start stays", {0, 0}, TextMove::PreviousChar, 0, {0, 0}},
        {"down aims for its goal column, within the line", {0, 20}, TextMove::NextLine, 20, {1, 2}},
        {"down past a short line regains the goal", {1, 2}, TextMove::NextLine, 20, {2, 6}},
        {"up on the first line stays", {0, 3}, TextMove::PreviousLine, 3, {0, 3}},
        {"page down moves a page of lines", {0, 4}, TextMove::NextPage, 4, {2, 4}},
        {"page down stops at the last line", {3, 0}, TextMove::NextPage, 6, {4, 6}},
        {"page up stops at the first line", {1, 1}, TextMove::PreviousPage, 1, {0, 1}},
        {"end of the text", {1, 1}, TextMove::EndOfText, 0, {4, 9}},
        {"start of the line", {4, 5}, TextMove::StartOfLine, 0, {4, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::Moved(Text(), c.from, c.move, c.goal), c.to) << c.name;
}

// WordAround works on one QString and returns the word's start and end columns. At column 5,
// between "Score" and the colon, the word before is chosen. An empty line gives the empty range
// {0, 0}.
TEST(TextMoves, TheWordAroundAColumn) {
    struct Case {
        const char* name;
        int line;
        int column;
        std::pair<int, int> word;
    };
    const Case cases[] = {
        {"inside a word", 0, 2, {0, 5}},
        {"at a word's end", 0, 5, {0, 5}},
        {"a number is a word", 0, 9, {7, 12}},
        {"between two marks: the mark after", 0, 13, {13, 14}},
        {"a surrogate pair as a whole", 2, 2, {2, 4}},
        {"at the end of a line ending in a word", 4, 9, {5, 9}},
        {"an empty line", 3, 0, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(gui::WordAround(kLines[c.line], c.column), c.word) << c.name;
}

}  // namespace
