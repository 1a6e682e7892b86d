/*
 * Implements the control models declared in controls.h. Each setter stores its new state and then
 * calls ViewUpdate, so a view's hook sees the state already changed. A Memo keeps every line's
 * characters in one CharBuffer, with `ends_` holding where each line ends. Every edit shifts
 * `ends_` to match `chars_`. Any change other than an append goes through Reset, which calls
 * OnReset and then ViewUpdate. SetText and SplitLines both split text with ForEachLine.
 */
#include "controls.h"

#include <algorithm>

#include "checked.h"
#include "errors.h"
#include "memory.h"
#include "text.h"

namespace common {

namespace {

// Calls `line` with each line of a text split at CR LF, LF or CR; a final line break adds no
// line.
template <class OnLine>
void ForEachLine(std::string_view text, OnLine line) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line(text.substr(start, i - start));
            // CR LF is one break: the LF after a CR is skipped, so "a\r\nb" gives "a", "b" and not
            // "a", "", "b".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Only text after the last break makes a line, so "a\n" gives just "a".
    if (start < text.size()) line(text.substr(start));
}

}  // namespace

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    ViewUpdate();
}
void Control::SetVisible(bool visible) {
    visible_ = visible;
    ViewUpdate();
}
void Control::SetFontSize(int size) {
    fontSize_ = size;
    ViewUpdate();
}

void Label::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    ViewUpdate();
}

// value_(Parse()) works only because text_, minimum_ and maximum_ are declared before value_, so
// they are set when Parse runs.
SpinEdit::SpinEdit(std::string name, int32_t minimum, int32_t maximum, int32_t value)
    : Control(std::move(name)), text_(std::to_string(value)), minimum_(minimum), maximum_(maximum), value_(Parse()) {}

int32_t SpinEdit::Parse() const {
    int32_t value;
    // A text that is no integer, such as "" or "x", reads as the minimum.
    return TryStrToInt(text_, value) ? value : minimum_;
}

void SpinEdit::SetValue(int32_t value) {
    // Unbounded (minimum equals maximum): the value passes through unclamped.
    if (Bounded()) value = std::clamp(value, minimum_, maximum_);
    SetText(std::to_string(value));
}

void SpinEdit::SetText(std::string text) {
    text_ = std::move(text);
    value_ = Parse();
    ViewUpdate();
    if (OnChange) OnChange();
}

void SpinEdit::Leave() {
    if (!Bounded()) return;
    const int32_t value = Value();
    // With range 0…100, typed text "150" parses to 150 and SetValue rewrites it to "100", firing
    // OnChange. A non-integer text already reads as the minimum, so it is left as typed.
    if (value < minimum_ || value > maximum_) SetValue(value);
}

void Edit::SetText(std::string text) {
    text_ = std::move(text);
    ViewUpdate();
}

void CheckBox::SetChecked(bool checked) {
    checked_ = checked;
    ViewUpdate();
}

RadioGroup::RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int index)
    : Control(std::move(name)), caption_(std::move(caption)), items_(std::move(items)), index_(index) {}

void RadioGroup::SetItemIndex(int index) {
    // -1 is accepted and means no item is selected.
    if (index < -1 || index >= static_cast<int>(items_.size())) ThrowRangeError();
    index_ = index;
    ViewUpdate();
}

void RadioGroup::SetItem(std::size_t i, std::string caption) {
    items_.at(Index(static_cast<int64_t>(i), items_.size())) = std::move(caption);
    ViewUpdate();
}

void Button::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    ViewUpdate();
}

void Button::Click() {
    if (Enabled() && OnClick) OnClick();
}

void PageControl::SetActivePage(int page) {
    // Only the range check matters; it raises before active_ changes.
    Index(page, pages_.size());
    active_ = page;
    ViewUpdate();
}

std::string_view Memo::Line(std::size_t i) const {
    Index(static_cast<int64_t>(i), ends_.size());
    return chars_.View(Start(i), ends_[i] - Start(i));
}

std::vector<std::string> Memo::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) lines.emplace_back(Line(i));
    return lines;
}

void Memo::Append(std::string_view text) {
    // A single line (the usual case) goes in as it is.
    // (Two scans for one character each: a scan for either of two looks up every character.)
    if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos) {
        AppendLine(text);
        return;
    }
    for (const auto& part : ShownLines(text)) AppendLine(part);
}

void Memo::AppendLine(std::string_view line) {
    // The index of the first held line, or the end when nothing is held.
    const std::size_t at = ends_.size() - held_;
    if (held_ == 0) {
        chars_.Append(line);
        ends_.push_back(chars_.Size());
    } else {
        // Example: lines "ab", "c" with one held, so ends are [2,3]. Appending "xy" gives at=1 and
        // Start=2, so chars become "abxyc". Inserting 2 gives [2,2,3], and adding 2 from index 1
        // gives [2,4,5].
        chars_.Insert(Start(at), line);
        ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(at), Start(at));
        for (std::size_t i = at; i < ends_.size(); ++i) ends_[i] += line.size();
    }
    // Line(at) is the line just added, read after `ends_` is final.
    if (OnAppend) OnAppend(Line(at));
}

void Memo::ReplaceLine(std::size_t i, std::string_view text) {
    Index(static_cast<int64_t>(i), ends_.size());
    const std::size_t start = Start(i), length = ends_[i] - start;
    chars_.Replace(start, length, text);
    // Lines from i on shift by the change in length. Each `ends_[j]` is at least `length` past
    // start, so the unsigned subtraction never wraps.
    for (std::size_t j = i; j < ends_.size(); ++j) ends_[j] = ends_[j] - length + text.size();
    held_ = 0;
    Reset();
}

void Memo::ReplaceLines(std::size_t first, std::size_t count, const std::vector<std::string>& lines) {
    // Written as `count > size - first` so that `first + count` cannot overflow.
    if (first > ends_.size() || count > ends_.size() - first) ThrowRangeError();
    std::size_t chars = 0;
    for (const std::string& line : lines) chars += line.size();
    // The memory check runs before anything changes, so a refusal leaves the memo untouched.
    MemoryEstimate need;
    need.AddMemoLines(static_cast<int64_t>(lines.size()), 0);
    need.Add(static_cast<int64_t>(chars), MemoryEstimate::kMemoCharBytes);
    need.Check();

    const std::size_t start = Start(first), end = Start(first + count);
    std::string text;
    text.reserve(chars);
    std::vector<std::size_t> ends;
    ends.reserve(lines.size());
    for (const std::string& line : lines) {
        text += line;
        // New ends are absolute offsets in `chars_`, starting from the first replaced line's
        // start.
        ends.push_back(start + text.size());
    }
    chars_.Replace(start, end - start, text);
    // The lines after the edit move by what it changed in length.
    for (std::size_t j = first + count; j < ends_.size(); ++j) ends_[j] = ends_[j] - (end - start) + text.size();
    // This runs after the tail is shifted, so only the replaced range of `ends_` is swapped out.
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(first), ends_.begin() + static_cast<std::ptrdiff_t>(first + count));
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(first), ends.begin(), ends.end());
    held_ = 0;
    Reset();
}

void Memo::Clear() {
    chars_.Clear();
    std::vector<std::size_t>().swap(ends_);
    held_ = 0;
    Reset();
}

void Memo::RemoveFirstLines(std::size_t count) {
    count = std::min(count, ends_.size());
    if (count > 0) {
        // The end of line count-1 is the character count of the first `count` lines.
        const std::size_t removed = ends_[count - 1];
        chars_.EraseFront(removed);
        ends_.erase(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(count));
        for (std::size_t& end : ends_) end -= removed;
    }
    // Dropping lines may leave fewer than were held.
    held_ = std::min(held_, ends_.size());
    Reset();
}

void Memo::SetText(std::string_view text) {
    // A text whose lines the memory cannot hold (a huge paste of short lines) is refused with
    // "Out of memory" before it is split, and the memo keeps its lines.
    const auto breaks = std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r');
    MemoryEstimate need;
    need.AddMemoLines(breaks + 1, 0);
    need.Add(static_cast<int64_t>(text.size()), MemoryEstimate::kMemoCharBytes);
    need.Check();
    CharBuffer chars;
    std::vector<std::size_t> ends;
    // Break characters are not stored, and CR LF counts as two breaks, so this is exactly the kept
    // character count. breaks + 1 bounds the line count.
    chars.Reserve(text.size() - static_cast<std::size_t>(breaks));
    ends.reserve(static_cast<std::size_t>(breaks) + 1);
    ForEachLine(text, [&](std::string_view line) {
        chars.Append(line);
        ends.push_back(chars.Size());
    });
    // The new lines are built aside and only then moved in; the old block is freed by the move.
    chars_ = std::move(chars);
    ends_ = std::move(ends);
    held_ = 0;
    Reset();
}

void Memo::SetLines(std::vector<std::string> lines) {
    CharBuffer chars;
    std::vector<std::size_t> ends;
    ends.reserve(lines.size());
    for (const std::string& line : lines) {
        chars.Append(line);
        ends.push_back(chars.Size());
    }
    chars_ = std::move(chars);
    ends_ = std::move(ends);
    held_ = 0;
    Reset();
}

std::string Memo::Text() const {
    std::string text;
    // Each line is followed by one LF, including the last one.
    text.reserve(chars_.Size() + ends_.size());
    for (std::size_t i = 0; i < ends_.size(); ++i) {
        text += Line(i);
        text += '\n';
    }
    return text;
}

void Memo::BeginUpdate() {
    // Only the outermost Begin tells the view.
    if (updateDepth_++ == 0 && OnUpdateMode) OnUpdateMode(true);
}

void Memo::EndUpdate() {
    // An EndUpdate without a matching Begin is ignored, so the depth never goes negative.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && OnUpdateMode) OnUpdateMode(false);
}

void Memo::SetFocus() {
    if (OnFocus) OnFocus();
}

void Memo::Reset() {
    if (OnReset) OnReset();
    ViewUpdate();
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> ShownLines(std::string_view text) {
    std::vector<std::string> lines = SplitLines(text);
    // Empty text still shows one empty line.
    if (lines.empty()) lines.emplace_back();
    // The trailing break's empty line, which SplitLines drops, is added back: "a\n" shows "a", "".
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines.emplace_back();
    return lines;
}

}  // namespace common
