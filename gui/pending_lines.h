// The appended lines waiting for a memo's widget, as the text one insertion writes. An
// unwrapped memo keeps up to kLinesPerBlock lines (of kCharsPerBlock characters) in a
// paragraph, broken by line separators: inserting costs the document per paragraph, and
// laying out per character of the paragraphs in view. Each line is still a line of its own
// to the caret, the scroll bar, the selection and the copied text.
#pragma once

#include <string_view>
#include <vector>

#include <QString>

namespace gui {

class PendingLines {
public:
    static constexpr int kLinesPerBlock = 64;
    static constexpr qsizetype kCharsPerBlock = 2048;

    // Adds a line; `grouped`: it may share the newest paragraph.
    void Append(std::string_view line, bool grouped);
    bool IsEmpty() const { return text_.isEmpty(); }
    // The text to insert after the widget's last line: the last line without its break,
    // which would open one line too many. Written() then empties the batch.
    const QString& TakeText();
    // The lines reached the widget; the next quarter second's lines reuse the room. Room a
    // burst made large is given back, unless `keepRoom`: while a search runs, its batches are
    // as large from one flush to the next, and growing the room afresh each time (copies, and
    // fresh memory for every page) would cost more than writing the text.
    void Written(bool keepRoom = false);
    // Forgets the waiting lines (the model's text was set afresh).
    void Clear();
    // The waiting lines as plain text, each ending in a line break.
    QString PlainText() const;
    // The lines of each paragraph the text writes, in order, so the document need not count
    // them; empty when a line holds characters beyond ASCII (a separator of its own, perhaps),
    // and the document counts what it took.
    std::vector<int> ParagraphLines() const;

private:
    void StartParagraph();

    QString text_;              // each line ending in a line break or a line separator
    int linesInBlock_ = 0;      // lines of the newest paragraph
    qsizetype blockChars_ = 0;  // and their characters
    std::vector<int> closedParagraphs_;  // lines of each paragraph before the newest
    bool counted_ = true;       // every line so far is ASCII: the paragraphs are as counted
};

}  // namespace gui
