#include "pending_lines.h"

#include <cstdint>
#include <cstring>

namespace gui {

namespace {

constexpr qsizetype kKeptChars = qsizetype{1} << 20;

// Whether every byte is ASCII: eight bytes at a time, so a report's long lines are checked at
// the speed they are copied.
bool IsAscii(const std::string& line) {
    const char* p = line.data();
    const char* const end = p + line.size();
    uint64_t any = 0;
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p) any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080u) == 0;
}

}  // namespace

void PendingLines::Append(const std::string& line, bool grouped) {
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
    blockChars_ += text_.size() - before + 1;
    if (grouped && linesInBlock_ < kLinesPerBlock && blockChars_ < kCharsPerBlock) {
        text_ += QChar(QChar::LineSeparator);
    } else {
        text_ += QLatin1Char('\n');
        if (counted_) closedParagraphs_.push_back(linesInBlock_);
        StartParagraph();
    }
}

const QString& PendingLines::TakeText() {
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
