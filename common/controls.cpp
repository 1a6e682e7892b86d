#include "controls.h"

#include <algorithm>

#include "checked.h"
#include "errors.h"
#include "memory.h"
#include "text.h"

namespace common {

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

SpinEdit::SpinEdit(std::string name, int32_t minimum, int32_t maximum, int32_t value)
    : Control(std::move(name)), text_(std::to_string(value)), minimum_(minimum), maximum_(maximum), value_(Parse()) {}

int32_t SpinEdit::Parse() const {
    int32_t value;
    return TryStrToInt(text_, value) ? value : minimum_;
}

void SpinEdit::SetValue(int32_t value) {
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
    Index(page, pages_.size());
    active_ = page;
    ViewUpdate();
}

const std::string& Memo::Line(std::size_t i) const {
    return lines_[Index(static_cast<int64_t>(i), lines_.size())];
}

void Memo::Append(std::string_view text) {
    // A single line (the usual case) goes in as it is.
    // (Two scans for one character each: a scan for either of two looks up every character.)
    if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos) {
        lines_.emplace_back(text);
        if (OnAppend) OnAppend(lines_.back());
        return;
    }
    std::vector<std::string> parts = SplitLines(text);
    if (parts.empty()) parts.emplace_back();
    // A final line break leaves one empty line after it.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) parts.emplace_back();
    for (auto& part : parts) {
        lines_.push_back(std::move(part));
        if (OnAppend) OnAppend(lines_.back());
    }
}

void Memo::ReplaceLine(std::size_t i, std::string text) {
    lines_[Index(static_cast<int64_t>(i), lines_.size())] = std::move(text);
    Reset();
}

void Memo::Clear() {
    lines_.clear();
    Reset();
}

void Memo::RemoveFirstLines(std::size_t count) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines_.size())));
    Reset();
}

void Memo::SetText(std::string_view text) {
    // A text whose lines the memory cannot hold (a huge paste of short lines) is refused with
    // "Out of memory" before it is split, and the memo keeps its lines.
    MemoryEstimate need;
    need.AddMemoLines(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\r') + 1, 0);
    need.Add(static_cast<int64_t>(text.size()), MemoryEstimate::kMemoCharBytes);
    need.Check();
    lines_ = SplitLines(text);
    Reset();
}

void Memo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Reset();
}

std::string Memo::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    return text;
}

void Memo::BeginUpdate() {
    if (updateDepth_++ == 0 && OnUpdateMode) OnUpdateMode(true);
}

void Memo::EndUpdate() {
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
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace common
