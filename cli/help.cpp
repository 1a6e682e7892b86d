/*
 * Builds planner-cli's help text for one planner from its form. Each control is described with its
 * current value as the default and with its range or caption, grouped by kind into sections. The
 * team-name and event controls follow in their own section, then the Seed and Clipboard words.
 * Columns line up because names and defaults are padded to fixed widths.
 */
#include "help.h"

#include <string_view>

#include "command_line.h"
#include "common/controls.h"

namespace cli {

namespace {

// Pads to width, or adds a single space when the text already fills it: at width 24, Seed gets 20
// spaces, while a 30-character name gets one.
std::string Padded(std::string_view text, std::size_t width) {
    std::string line(text);
    line.append(line.size() < width ? width - line.size() : 1, ' ');
    return line;
}

constexpr std::size_t kNameWidth = 24;
constexpr std::size_t kDefaultWidth = 12;

std::string Range(const common::SpinEdit& spin) {
    // An unbounded spin edit is shown as any whole number; otherwise its minimum and maximum are
    // shown.
    if (!spin.Bounded()) return "any whole number";
    return std::to_string(spin.Minimum()) + " to " + std::to_string(spin.Maximum());
}

// Flags a control that starts disabled or hidden; both notes can appear together.
std::string Notes(const common::Control& control) {
    std::string notes;
    if (!control.Enabled()) notes += " (disabled at start)";
    if (!control.Visible()) notes += " (hidden at start)";
    return notes;
}

// The team names and event times every planner holds beside its own controls: what each
// takes, its default, and what it is.
std::string EventHelp(const common::PlannerForm& form) {
    std::string help =
        "\nTeam names and event times (for the schedule's views and exports, never the report):\n";
    for (const common::Control* control : form.Event().Controls()) {
        std::string shown = control->Name();
        std::string takes;
        if (const auto* spin = dynamic_cast<const common::SpinEdit*>(control)) {
            shown += "=N";
            // A spin edit's default goes in parentheses after its hint, because this section has
            // no default column.
            takes = Range(*spin) + ": " + control->Hint() + " (" + spin->Text() + ")";
        } else if (dynamic_cast<const common::Memo*>(control)) {
            shown += "=@FILE";
            takes = control->Hint();
        } else {
            shown += "=TEXT";
            takes = control->Hint();
        }
        help += "  " + Padded(shown, kNameWidth) + takes + "\n";
    }
    return help;
}

}  // namespace

std::string PlannerHelp(const std::string& planner, const common::PlannerForm& form) {
    std::string fields, boxes, groups, memos, buttons, labels;
    // One pass puts each control into the section of the first kind it matches, keeping the form's
    // control order; empty sections are left out below.
    for (const common::Control* control : form.Controls()) {
        const std::string& name = control->Name();
        if (const auto* spin = dynamic_cast<const common::SpinEdit*>(control)) {
            fields += "  " + Padded(name, kNameWidth) + Padded(spin->Text(), kDefaultWidth) + Range(*spin) +
                      Notes(*spin) + "\n";
        } else if (const auto* edit = dynamic_cast<const common::Edit*>(control)) {
            fields += "  " + Padded(name, kNameWidth) + Padded("\"" + edit->Text() + "\"", kDefaultWidth) + "text" +
                      Notes(*edit) + "\n";
        } else if (const auto* box = dynamic_cast<const common::CheckBox*>(control)) {
            boxes += "  " + Padded(name, kNameWidth) + Padded(box->Checked() ? "1" : "0", kDefaultWidth) + "\"" +
                     box->Caption() + "\"" + Notes(*box) + "\n";
        } else if (const auto* group = dynamic_cast<const common::RadioGroup*>(control)) {
            groups += "  " + Padded(name, kNameWidth) + Padded(std::to_string(group->ItemIndex()), kDefaultWidth) +
                      "\"" + group->Caption() + "\"" + Notes(*group) + "\n";
            // Items are indented 40 spaces (2 + 24 + 12 + 2), two past the column where the
            // caption starts, each with its index.
            for (std::size_t i = 0; i < group->Items().size(); ++i)
                groups += std::string(2 + kNameWidth + kDefaultWidth + 2, ' ') + std::to_string(i) + "  " +
                          group->Items()[i] + "\n";
        } else if (const auto* memo = dynamic_cast<const common::Memo*>(control)) {
            memos += "  " + name;
            // The output memo is recognised by address; the form is cast to non-const to reach
            // OutputMemo.
            if (memo == &const_cast<common::PlannerForm&>(form).OutputMemo())
                memos += std::string(name.size() < kNameWidth ? kNameWidth - name.size() : 1, ' ') +
                         "the output memo, also printed on stdout";
            memos += "\n";
        } else if (const auto* button = dynamic_cast<const common::Button*>(control)) {
            std::string shown = name;
            // The Button suffix is cut only when something comes before it, so GoTeamButton shows
            // as GoTeam[:BUDGET], the word ParseActions takes.
            if (shown.size() > 6 && shown.ends_with("Button")) shown.resize(shown.size() - 6);
            if (IsSearchButton(shown)) shown += "[:BUDGET]";
            buttons += "  " + Padded(shown, kNameWidth) + "\"" + button->Caption() + "\"" + Notes(*button) + "\n";
        } else if (const auto* label = dynamic_cast<const common::Label*>(control); label && label->OnDblClick) {
            labels += "  " + name + "DblClick\n";
        }
    }

    std::string help = form.Title() + " (planner-cli " + planner + "): its controls, with their defaults.\n";
    if (!fields.empty())
        help += "\nFields (NAME=VALUE types VALUE and leaves the field; a value out of range is brought\n"
                "into range):\n" +
                std::string("  ") + Padded("NAME", kNameWidth) + Padded("DEFAULT", kDefaultWidth) + "RANGE\n" + fields;
    if (!boxes.empty()) help += "\nCheck boxes (NAME=0 or NAME=1):\n" + boxes;
    if (!groups.empty()) help += "\nRadio groups (NAME=INDEX, the 0-based index of an item):\n" + groups;
    if (!memos.empty()) help += "\nMemos (NAME=@FILE replaces the lines with FILE's, NAME+=TEXT appends a line):\n" + memos;
    if (!buttons.empty())
        help += "\nButtons (pressed by NAME; BUDGET is N trials or Ns seconds, then Stop is pressed):\n" + buttons;
    if (!labels.empty()) help += "\nLabels (double-clicked):\n" + labels;
    help += EventHelp(form);
    help += "\nAlso: Seed=N sets the random generator's seed; Clipboard=@FILE puts FILE's text on the\n"
            "clipboard.\n";
    return help;
}

}  // namespace cli
