/*
 * Collects the lines waiting for a memo's widget into one QString. Append adds each line (copied
 * straight when ASCII, decoded from UTF-8 otherwise) and ends it with a line separator, or with
 * '\n' when that closes a paragraph, keeping count of each paragraph's lines for ParagraphLines.
 * TakeText hands the batch over without its final break, and Written or Clear then empties it.
 */
#include "pending_lines.h"

#include "ascii.h"

namespace gui {

namespace {

constexpr qsizetype kKeptChars = qsizetype{1} << 20;

}  // namespace

void PendingLines::Append(std::string_view line, bool grouped) {
    const qsizetype before = text_.size();
    // Report lines are ASCII: those go into the waiting text directly, without a string of
    // their own on the way.
    const auto size = static_cast<qsizetype>(line.size());
    if (IsAscii(line)) {
        text_.append(QLatin1StringView(line.data(), size));
    } else {
        text_ += QString::fromUtf8(line.data(), size);
        counted_ = false;
    }
    linesInBlock_ += 1;
    // The + 1 counts the separator or break added below, so a paragraph's size includes its
    // breaks.
    blockChars_ += text_.size() - before + 1;
    // Example: grouped 40-character lines add 41 each, so the 50th brings blockChars_ to 2050 and
    // ends in '\n', closing a 50-line paragraph.
    if (grouped && linesInBlock_ < kLinesPerBlock && blockChars_ < kCharsPerBlock) {
        text_ += QChar(QChar::LineSeparator);
    } else {
        text_ += QLatin1Char('\n');
        if (counted_) closedParagraphs_.push_back(linesInBlock_);
        StartParagraph();
    }
}

const QString& PendingLines::TakeText() {
    // Chops in place, so Written or Clear must follow before more lines are appended, or the next
    // line would join this one.
    text_.chop(1);
    return text_;
}

void PendingLines::Written(bool keepRoom) {
    if (text_.capacity() > kKeptChars && !keepRoom) text_.clear();
    else text_.truncate(0);
    StartParagraph();
    closedParagraphs_.clear();
    counted_ = true;
}

void PendingLines::Clear() {
    text_.clear();
    StartParagraph();
    closedParagraphs_.clear();
    counted_ = true;
}

std::vector<int> PendingLines::ParagraphLines() const {
    if (!counted_) return {};
    std::vector<int> lines = closedParagraphs_;
    if (linesInBlock_ > 0) lines.push_back(linesInBlock_);
    return lines;
}

QString PendingLines::PlainText() const {
    return QString(text_).replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
}

void PendingLines::StartParagraph() {
    linesInBlock_ = 0;
    blockChars_ = 0;
}

}  // namespace gui
