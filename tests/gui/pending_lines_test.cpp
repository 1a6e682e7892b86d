// The appended lines waiting for a memo's widget, grouped into paragraphs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>

#include "gui/pending_lines.h"

namespace {

// The shape of one TakeText: paragraphs are split by '\n', and the lines inside a paragraph by
// QChar::LineSeparator.
struct Shape {
    qsizetype paragraphs;
    qsizetype lines;
};

// The paragraphs and lines of the text one insertion writes.
Shape ShapeOf(gui::PendingLines& pending) {
    // No break follows the last line. 65 lines give one '\n' and 63 separators, so 1 + 1 = 2
    // paragraphs and 1 + 63 + 1 = 65 lines.
    const QString& text = pending.TakeText();
    const qsizetype breaks = text.count(QLatin1Char('\n'));
    return {breaks + 1, breaks + text.count(QChar(QChar::LineSeparator)) + 1};
}

TEST(PendingLines, GroupsLinesIntoParagraphsUpToTheirSize) {
    struct Case {
        const char* name;
        int lines;
        std::size_t width;
        bool grouped;
        qsizetype paragraphs;
    };
    // A paragraph closes after 64 lines, or once it passes 2048 characters counting each line's
    // break. Lines of 99 x's plus a break come to 100 each, so 21 of them reach 2100; the 21st
    // still joins the first paragraph and the 22nd opens the second. A 5000-character line fills a
    // paragraph alone, and ungrouped lines each take one.
    const Case cases[] = {
        {"one line", 1, 5, true, 1},
        {"a full paragraph", 64, 5, true, 1},
        {"one line more", 65, 5, true, 2},
        {"long lines: 21 of 100 characters pass 2048", 21, 99, true, 1},
        {"and the next starts a paragraph", 22, 99, true, 2},
        {"a line longer than a paragraph", 2, 5000, true, 2},
        {"wrapped: a line a paragraph", 3, 5, false, 3},
    };
    for (const Case& c : cases) {
        gui::PendingLines pending;
        for (int i = 0; i < c.lines; ++i) pending.Append(std::string(c.width, 'x'), c.grouped);
        const Shape shape = ShapeOf(pending);
        EXPECT_EQ(shape.paragraphs, c.paragraphs) << c.name;
        EXPECT_EQ(shape.lines, c.lines) << c.name;
        // The counts handed to the document say the same, paragraph by paragraph.
        const QStringList paragraphs = pending.TakeText().split(QLatin1Char('\n'));
        const std::vector<int> counted = pending.ParagraphLines();
        // The text was taken a second time just above, so these counts rely on TakeText giving the
        // same text until Written is called.
        ASSERT_EQ(qsizetype(counted.size()), paragraphs.size()) << c.name;
        for (qsizetype i = 0; i < paragraphs.size(); ++i)
            EXPECT_EQ(counted[std::size_t(i)], paragraphs[i].count(QChar(QChar::LineSeparator)) + 1) << c.name;
    }
}

TEST(PendingLines, ALineBeyondAsciiLeavesTheCountingToTheDocument) {
    // The character beyond ASCII first, inside the first eight bytes, past them, and last.
    for (const char* line : {"\xc3\xbc and more text", "ab\xc3\xbc", "Timestamp: 12\xe2\x82\xac:00 ok",
                             "Timestamp: \xc3\xbc"}) {
        gui::PendingLines pending;
        pending.Append("plain", true);
        pending.Append(line, true);
        // A line beyond ASCII anywhere among the pending lines leaves ParagraphLines empty, while
        // PlainText still carries every line with its break.
        EXPECT_TRUE(pending.ParagraphLines().empty()) << line;
        EXPECT_EQ(pending.PlainText(), QStringLiteral("plain\n") + QString::fromUtf8(line) + QLatin1Char('\n'));
        pending.TakeText();
        pending.Written();
        // After Written, the fallback does not linger: a fresh ASCII line is counted again as one
        // paragraph of one line.
        pending.Append("plain ASCII of more than eight bytes", true);
        EXPECT_EQ(pending.ParagraphLines(), std::vector<int>{1}) << line;
    }
}

// The 40 written lines no longer count toward a paragraph's limit; with them, 104 lines would pass
// 64 and make two paragraphs.
TEST(PendingLines, WrittenLinesLeaveAFreshParagraph) {
    gui::PendingLines pending;
    for (int i = 0; i < 40; ++i) pending.Append("x", true);
    ShapeOf(pending);
    pending.Written();
    EXPECT_TRUE(pending.IsEmpty());
    for (int i = 0; i < 64; ++i) pending.Append("y", true);
    EXPECT_EQ(ShapeOf(pending).paragraphs, 1);
}

TEST(PendingLines, PlainTextHasEveryLineWithItsBreak) {
    gui::PendingLines pending;
    for (const char* line : {"Timestamp: \xc3\xbc", "", "r1"}) pending.Append(line, true);
    // The empty line keeps its own break, so two '\n' follow each other, and the last line ends
    // with one as well.
    EXPECT_EQ(pending.PlainText(), QStringLiteral("Timestamp: ü\n\nr1\n"));
    // Clear drops every pending line, so the next Append starts a text of its own.
    pending.Clear();
    EXPECT_TRUE(pending.IsEmpty());
    pending.Append("a", true);
    EXPECT_EQ(pending.PlainText(), QStringLiteral("a\n"));
}

}  // namespace
