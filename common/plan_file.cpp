/*
 * Saves a planner form as a JSON plan and restores a form from one. PlanJson gathers each
 * control's value and look, the event's controls, the kept output lines, the generator's seed and
 * the form's own state, then Write lays the text out. OpenPlan works in two phases. First, parsing
 * and LoadControl check every entry and queue one step for each. Then the steps, the seed, the
 * state and the event's handler run only after every check has passed, so a refused plan runs no
 * step. Failed checks raise PlanError, which leaves OpenPlan as a RuntimeError that names the
 * file.
 */
#include "plan_file.h"

#include <functional>
#include <limits>

#include "errors.h"
#include "memory.h"
#include "plan_json.h"
#include "read_file.h"
#include "safe_file.h"
#include "text.h"

namespace common {

namespace {

// A fresh control's font size. SaveLook omits this size, and LoadControl falls back to it when
// fontSize is absent.
constexpr int kDefaultFontSize = 8;
// The parse callback refuses any value nested deeper than this.
constexpr int kPlanDepth = 16;

// What the window shows of any control beyond its value: written only where it differs from a
// fresh control, so a plan lists what matters.
void SaveLook(const Control& control, PlanValue& entry) {
    // A missing key means enabled, visible and the default size. LoadControl's defaults match
    // these, so a look saved and loaded comes back the same.
    if (!control.Enabled()) entry["enabled"] = false;
    if (!control.Visible()) entry["visible"] = false;
    if (control.FontSize() != kDefaultFontSize) entry["fontSize"] = control.FontSize();
}

PlanValue SaveControl(const Control& control) {
    PlanValue entry = PlanValue::object();
    // The first type that matches decides the entry. LoadControl tests the types in the same
    // order, so saving and loading agree on every control. A control of none of these types gets
    // only its look.
    if (const auto* spin = dynamic_cast<const SpinEdit*>(&control)) {
        entry["text"] = TextValue(spin->Text());
    } else if (const auto* edit = dynamic_cast<const Edit*>(&control)) {
        entry["text"] = TextValue(edit->Text());
    } else if (const auto* box = dynamic_cast<const CheckBox*>(&control)) {
        entry["checked"] = box->Checked();
    } else if (const auto* group = dynamic_cast<const RadioGroup*>(&control)) {
        entry["index"] = group->ItemIndex();
        entry["items"] = TextsValue(group->Items());
    } else if (const auto* label = dynamic_cast<const Label*>(&control)) {
        entry["caption"] = TextValue(label->Caption());
    } else if (const auto* button = dynamic_cast<const Button*>(&control)) {
        entry["caption"] = TextValue(button->Caption());
    } else if (const auto* pages = dynamic_cast<const PageControl*>(&control)) {
        entry["page"] = pages->ActivePage();
    } else if (const auto* memo = dynamic_cast<const Memo*>(&control)) {
        entry["lines"] = TextsValue(memo->Lines());
    }
    SaveLook(control, entry);
    return entry;
}

PlanValue SaveControls(const std::vector<Control*>& controls, const Control* skipped) {
    PlanValue entries = PlanValue::object();
    // The output memo is passed in as skipped, because PlanJson saves it under its own key.
    for (const Control* control : controls)
        if (control != skipped) entries[control->Name()] = SaveControl(*control);
    return entries;
}

using Steps = std::vector<std::function<void()>>;

// Checks one control's entry and adds the steps that restore it. The program sets every value
// as it was, without running change handlers: the captions and figures they derive are in the
// plan themselves.
void LoadControl(Control& control, const PlanValue& entry, Steps& steps) {
    if (!entry.is_object()) throw PlanError("it is no object");
    // Each key is read while the step is built, not when it runs. So a missing or wrong key throws
    // before any step of the plan has run.
    auto text = [&](const char* key) { return PlanString(entry, key); };
    if (auto* spin = dynamic_cast<SpinEdit*>(&control)) {
        steps.push_back([spin, typed = text("text")] {
            // The change handler is taken out while the text is set and then put back, so
            // restoring the text does not run it.
            auto handler = std::move(spin->OnChange);
            spin->OnChange = nullptr;
            spin->SetText(typed);
            spin->OnChange = std::move(handler);
        });
    } else if (auto* edit = dynamic_cast<Edit*>(&control)) {
        steps.push_back([edit, typed = text("text")] { edit->SetText(typed); });
    } else if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        const PlanValue& checked = PlanMember(entry, "checked");
        if (!checked.is_boolean()) throw PlanError("'checked' is neither true nor false");
        steps.push_back([box, on = checked.get<bool>()] { box->SetChecked(on); });
    } else if (auto* group = dynamic_cast<RadioGroup*>(&control)) {
        const int64_t count = static_cast<int64_t>(group->Items().size());
        // An index of -1 passes the range check, as do 0 up to count - 1. The list of items must
        // have exactly count entries, since the step writes each one over an existing item.
        const int64_t index = PlanInteger(entry, "index", -1, count - 1);
        std::vector<std::string> items = PlanStrings(entry, "items");
        if (static_cast<int64_t>(items.size()) != count)
            throw PlanError("'items' lists " + std::to_string(items.size()) + " items, not " +
                            std::to_string(count));
        steps.push_back([group, index, items = std::move(items)] {
            for (std::size_t i = 0; i < items.size(); ++i) group->SetItem(i, items[i]);
            group->SetItemIndex(static_cast<int>(index));
        });
    } else if (auto* label = dynamic_cast<Label*>(&control)) {
        steps.push_back([label, caption = text("caption")] { label->SetCaption(caption); });
    } else if (auto* button = dynamic_cast<Button*>(&control)) {
        steps.push_back([button, caption = text("caption")] { button->SetCaption(caption); });
    } else if (auto* pages = dynamic_cast<PageControl*>(&control)) {
        // The page must be one of the control's pages, from 0 up to the page count - 1.
        const int64_t page = PlanInteger(entry, "page", 0, static_cast<int64_t>(pages->Pages().size()) - 1);
        steps.push_back([pages, page] { pages->SetActivePage(static_cast<int>(page)); });
    } else if (auto* memo = dynamic_cast<Memo*>(&control)) {
        steps.push_back([memo, lines = PlanStrings(entry, "lines")] { memo->SetLines(lines); });
    }
    // An absent flag reads as true, because SaveLook writes a flag only when it is false.
    auto flag = [&](const char* key) {
        const auto it = entry.find(key);
        if (it == entry.end()) return true;
        if (!it->is_boolean()) throw PlanError("'" + std::string(key) + "' is neither true nor false");
        return it->get<bool>();
    };
    const bool enabled = flag("enabled"), visible = flag("visible");
    int64_t fontSize = kDefaultFontSize;
    if (entry.contains("fontSize")) fontSize = PlanInteger(entry, "fontSize", 1, 999);
    // The control is captured by reference, so it must still exist when the steps run at the end
    // of OpenPlan.
    steps.push_back([&control, enabled, visible, fontSize] {
        control.SetEnabled(enabled);
        control.SetVisible(visible);
        control.SetFontSize(static_cast<int>(fontSize));
    });
}

// Every control of the list must be in the plan (a plan of this planner's format lists them
// all), and the plan names no other.
void LoadControls(const std::vector<Control*>& controls, const Control* skipped, const PlanValue& entries,
                  const std::string& key, Steps& steps) {
    if (!entries.is_object()) throw PlanError("'" + key + "' is no object");
    // Each control of the list that is not skipped either counts here or has already thrown. So a
    // count that differs from the plan's entries means the plan names a control the list lacks.
    std::size_t found = 0;
    for (Control* control : controls) {
        if (control == skipped) continue;
        const auto it = entries.find(control->Name());
        if (it == entries.end()) throw PlanError("'" + key + "' lacks the control '" + control->Name() + "'");
        try {
            LoadControl(*control, *it, steps);
        } catch (const PlanError& error) {
            // The control's name is put in front of the message, so the final message reads as a
            // path, for example: controls, then the control, then the key at fault.
            throw PlanError("the control '" + control->Name() + "': " + error.what());
        }
        ++found;
    }
    if (found != entries.size()) {
        // This runs only after a mismatch of counts. It finds the first name in the plan that no
        // control of the list has.
        for (const auto& [name, entry] : entries.items()) {
            bool known = false;
            for (const Control* control : controls) known = known || (control != skipped && control->Name() == name);
            if (!known) throw PlanError("'" + key + "' names a control this planner has not: " + QuotedItem(name));
        }
    }
}

// JSON laid out for a reader: a short list or object of plain values on one line (a control,
// a game of the grid), anything longer one entry a line.
void Write(const PlanValue& value, int depth, std::string& out) {
    constexpr std::size_t kShortLine = 100;
    const bool container = value.is_array() || value.is_object();
    if (container && !value.empty()) {
        bool plain = true;
        for (const PlanValue& item : value) plain = plain && !item.is_array() && !item.is_object();
        // Example: {"text": "5", "enabled": false} is plain and under 100 characters, so it stays
        // on one line. The top-level plan holds objects, so it always spreads out one entry a
        // line.
        if (!plain || value.dump().size() > kShortLine) {
            // Entries are indented one space past the depth, and the closing bracket sits at the
            // depth itself. Empty containers fall through and print as {} or [].
            const std::string indent(static_cast<std::size_t>(depth + 1), ' ');
            out += value.is_array() ? '[' : '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                out += first ? "\n" : ",\n";
                first = false;
                out += indent;
                // The key is dumped through PlanValue, so its quotes and escapes are JSON.
                if (value.is_object()) out += PlanValue(key).dump() + ": ";
                Write(item, depth + 1, out);
            }
            out += "\n" + std::string(static_cast<std::size_t>(depth), ' ') + (value.is_array() ? ']' : '}');
            return;
        }
    }
    // One line, with a space after each comma and colon.
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            out += PlanValue(key).dump() + ": " + item.dump();
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += ']';
    } else {
        out += value.dump();
    }
}

// Paths in messages are quoted and cut to kQuotedPathLength.
std::string Quoted(const std::string& fileName) { return QuotedItem(fileName, kQuotedPathLength); }

}  // namespace

std::string PlanJson(const PlannerForm& form) {
    PlanValue plan = PlanValue::object();
    plan["format"] = kPlanFormat;
    plan["version"] = kPlanVersion;
    plan["planner"] = form.Title();
    // OutputMemo is called on a non-const form. The memo is only read here.
    const Memo& output = const_cast<PlannerForm&>(form).OutputMemo();
    plan["controls"] = SaveControls(form.Controls(), &output);
    plan["event"] = SaveControls(form.Event().Controls(), nullptr);
    PlanValue outputEntry = PlanValue::object();
    // Only the lines the form chooses to keep are saved, not the memo's whole text.
    outputEntry["lines"] = TextsValue(form.OutputLinesToKeep());
    SaveLook(output, outputEntry);
    plan["output"] = std::move(outputEntry);
    plan["random"] = {{"seed", const_cast<PlannerForm&>(form).RandomGenerator().Seed()}};
    PlanValue state = PlanValue::object();
    form.SavePlanState(state);
    plan["state"] = std::move(state);
    std::string text;
    Write(plan, 0, text);
    // Write adds no final newline, so one is added here.
    return text + "\n";
}

void SavePlanFile(const PlannerForm& form, const std::string& path) { WriteFileSafely(path, PlanJson(form)); }

std::string ReadPlanFile(const std::string& path) {
    try {
        // A file over the limit is refused before it is read whole. The message states the limit
        // in MB, as the byte count shifted down by 20.
        return ReadFileWithin(path, kPlanByteLimit,
                              "it is larger than " + std::to_string(kPlanByteLimit >> 20) + " MB, too large for a plan");
    } catch (const FileReadError& error) {
        throw RuntimeError("Cannot open the plan " + Quoted(path) + ": " + error.what());
    }
}

void OpenPlan(PlannerForm& form, std::string_view text, const std::string& fileName) {
    const std::string file = Quoted(fileName);
    // A running search is refused before any memory is counted or any text is parsed.
    if (form.Progress().running) throw RuntimeError("Stop the search before opening a plan.");
    // Every value of the text takes at least two of its bytes and at most 16 bytes of memory
    // once parsed, with a little more for the containers that hold it.
    MemoryEstimate need;
    // Example: a 300,000-byte text counts 3,600,000 bytes. That is below kAlwaysAllowed, so no
    // memory figure is read. A 1 MB text counts 12 MB and is checked against TableByteLimit.
    need.Add(static_cast<int64_t>(text.size()), 12);
    need.Check();
    PlanValue plan;
    try {
        // A plan nests a few levels deep; a text nested far deeper is no plan, and is refused
        // before its levels take the memory and the time.
        plan = PlanValue::parse(text, [&](int depth, PlanValue::parse_event_t, PlanValue&) {
            // This is a RuntimeError, not a parse_error, so the catch below lets it pass with its
            // own message.
            if (depth > kPlanDepth) throw RuntimeError(file + " is not a plan file: its values nest too deep.");
            return true;
        });
    } catch (const PlanValue::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 1, …": the part after the tag.
        std::string reason = error.what();
        // Without a tag, the whole message is kept.
        if (const auto tag = reason.find("] "); tag != std::string::npos) reason.erase(0, tag + 2);
        throw RuntimeError(file + " is not a plan file: it is not valid JSON (" + reason + ").");
    }
    // contains is checked first, so reading plan["format"] never adds a member.
    if (!plan.is_object() || !plan.contains("format") || plan["format"] != kPlanFormat)
        throw RuntimeError(file + " is not a plan file of the planners.");
    try {
        // A version from 1 up to kPlanVersion is read. Higher versions are refused with a message
        // that names both versions.
        const int64_t version = PlanInteger(plan, "version", 1, std::numeric_limits<int32_t>::max());
        if (version > kPlanVersion)
            throw RuntimeError(file + " was written by a newer version of the planners (plan format " +
                               std::to_string(version) + "); this version reads plan format " +
                               std::to_string(kPlanVersion) + ". Open it with a newer version.");
        const std::string planner = PlanString(plan, "planner");
        // The foreign title is cut to 64 characters and escaped before it goes into the message.
        if (planner != form.Title())
            throw RuntimeError(file + " is a plan of " + EscapedText(planner.substr(0, 64)) + ", not of " + form.Title() + ".");

        Steps steps;
        Memo& output = form.OutputMemo();
        // The output memo is skipped here and checked on its own under "output", so its entry gets
        // its own prefix in messages.
        LoadControls(form.Controls(), &output, PlanMember(plan, "controls"), "controls", steps);
        LoadControls(form.Event().Controls(), nullptr, PlanMember(plan, "event"), "event", steps);
        const PlanValue& outputEntry = PlanMember(plan, "output");
        try {
            LoadControl(output, outputEntry, steps);
        } catch (const PlanError& error) {
            throw PlanError("'output': " + std::string(error.what()));
        }
        const auto seed = static_cast<uint32_t>(
            PlanInteger(PlanMember(plan, "random"), "seed", 0, std::numeric_limits<uint32_t>::max()));
        // LoadPlanState checks the form's own state now. The function it returns, which may be
        // empty, installs that state only after the steps have run.
        std::function<void()> installState = form.LoadPlanState(PlanMember(plan, "state"));

        // Everything is checked: from here on the form changes.
        for (const auto& step : steps) step();
        form.RandomGenerator().SetSeed(seed);
        if (installState) installState();
        // The event's handler runs once, after the controls, the seed and the state are all in
        // place.
        if (form.Event().OnChange) form.Event().OnChange();
    } catch (const PlanError& error) {
        // A PlanError from any check is turned into one message that names the file and the
        // planner.
        throw RuntimeError(file + " does not fit " + form.Title() + ": " + error.what() + ".");
    }
}

}  // namespace common
