// The window's controls as plain models. A form holds its settings in these; the Qt window
// mirrors them into widgets and forwards what the user does, planner-cli sets them from its
// arguments, and tests drive them directly, so all three run the same handlers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "char_buffer.h"

namespace common {

class Control {
public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return name_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);

    // The view's hook: called after any change of what the control shows.
    std::function<void()> OnViewUpdate;

protected:
    void ViewUpdate() const {
        if (OnViewUpdate) OnViewUpdate();
    }

private:
    std::string name_;
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    int fontSize_ = 8;
};

// A caption-only control (label, group caption).
class Label : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    std::function<void()> OnDblClick;

private:
    std::string caption_;
};

// An integer field. Its value is the integer in its text; a text that is no integer reads as
// the minimum. With minimum and maximum equal there are no bounds; otherwise a value out of
// range is brought into range when the field is left.
class SpinEdit : public Control {
public:
    SpinEdit(std::string name, int32_t minimum, int32_t maximum, int32_t value);

    const std::string& Text() const { return text_; }
    // Read at every trial of a search, so the text is parsed once, when it changes.
    int32_t Value() const { return value_; }
    int32_t Minimum() const { return minimum_; }
    int32_t Maximum() const { return maximum_; }
    bool Bounded() const { return minimum_ != maximum_; }

    // The program sets the value: it is brought into range, the text becomes its decimal form
    // and the change handler runs.
    void SetValue(int32_t value);
    // The user types a text: the change handler runs on it.
    void SetText(std::string text);
    // The user leaves the field: an integer outside the range is brought into range.
    void Leave();

    std::function<void()> OnChange;

private:
    int32_t Parse() const;

    std::string text_;
    int32_t minimum_;
    int32_t maximum_;
    int32_t value_;
};

class Edit : public Control {
public:
    using Control::Control;
    const std::string& Text() const { return text_; }
    void SetText(std::string text);

private:
    std::string text_;
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, std::string caption) : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

private:
    std::string caption_;
    bool checked_ = false;
};

class RadioGroup : public Control {
public:
    RadioGroup(std::string name, std::string caption, std::vector<std::string> items, int index);
    const std::string& Caption() const { return caption_; }
    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);
    const std::vector<std::string>& Items() const { return items_; }
    void SetItem(std::size_t i, std::string caption);

private:
    std::string caption_;
    std::vector<std::string> items_;
    int index_;
};

class Button : public Control {
public:
    Button(std::string name, std::string caption) : Control(std::move(name)), caption_(std::move(caption)) {}
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // Pressing a disabled button does nothing.
    void Click();
    std::function<void()> OnClick;

private:
    std::string caption_;
};

// A page control: the tab captions and the page shown.
class PageControl : public Control {
public:
    PageControl(std::string name, std::vector<std::string> pages) : Control(std::move(name)), pages_(std::move(pages)) {}
    const std::vector<std::string>& Pages() const { return pages_; }
    int ActivePage() const { return active_; }
    void SetActivePage(int page);

private:
    std::vector<std::string> pages_;
    int active_ = 0;
};

// A multi-line memo. Lines are stored in order, compactly: their characters one after another
// in one buffer, and where each ends, so a short line costs little more than its characters.
// The listeners let a view (or planner-cli's stdout) follow appends and whole-text changes
// without re-reading everything.
class Memo : public Control {
public:
    using Control::Control;

    std::size_t Count() const { return ends_.size(); }
    // Valid until the lines next change.
    std::string_view Line(std::size_t i) const;
    // A copy of every line.
    std::vector<std::string> Lines() const;

    // A text with line breaks becomes one line per line; a final line break leaves one empty
    // line after it.
    void Append(std::string_view text);
    void ReplaceLine(std::size_t i, std::string_view text);
    // Replaces the `count` lines from line `first` by `lines` (none: the lines go), as an edit
    // of the user's does. A text the memory cannot hold is refused with "Out of memory" and the
    // memo keeps its lines.
    void ReplaceLines(std::size_t first, std::size_t count, const std::vector<std::string>& lines);
    void Clear();
    // Drops the oldest lines (a view that bounds its memory keeps the newest output).
    void RemoveFirstLines(std::size_t count);
    // Replaces every line by the lines of a text (as a paste into an empty memo does).
    void SetText(std::string_view text);
    // Replaces every line, exactly these (a restored plan; no line break is split).
    void SetLines(std::vector<std::string> lines);
    std::string Text() const;

    // The last lines the user is typing while output arrives: appends go before them, so the
    // line being typed stays whole and stays the last. Any change of the lines other than an
    // append or a drop of the oldest lines ends the hold.
    void HoldLastLines(std::size_t count) { held_ = std::min(count, ends_.size()); }
    std::size_t HeldLines() const { return held_; }

    // Update mode suspends the view's repainting; nests.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }

    // Asks the view to give this memo the keyboard focus.
    void SetFocus();

    std::function<void(std::string_view)> OnAppend;
    std::function<void()> OnReset;  // the lines changed other than by appending
    std::function<void(bool)> OnUpdateMode;
    std::function<void()> OnFocus;

private:
    void Reset();
    // Adds a line before the held ones and tells the listener.
    void AppendLine(std::string_view line);
    std::size_t Start(std::size_t i) const { return i == 0 ? 0 : ends_[i - 1]; }

    CharBuffer chars_;               // every line's characters, one line after another
    std::vector<std::size_t> ends_;  // where each line ends in chars_
    std::size_t held_ = 0;
    int updateDepth_ = 0;
};

// Keeps the update mode for a scope, ending it even when writing fails.
class MemoUpdate {
public:
    explicit MemoUpdate(Memo& memo) : memo_(memo) { memo_.BeginUpdate(); }
    ~MemoUpdate() { memo_.EndUpdate(); }
    MemoUpdate(const MemoUpdate&) = delete;
    MemoUpdate& operator=(const MemoUpdate&) = delete;

private:
    Memo& memo_;
};

// Splits a text at CR LF, LF or CR into lines; a final line break adds no line.
std::vector<std::string> SplitLines(std::string_view text);
// The lines a text shows: at least one, and a final line break leaves one empty line after it
// (as appended to a memo, or typed into one).
std::vector<std::string> ShownLines(std::string_view text);

}  // namespace common
