/*
 * Turns each command-line word into an Action, checking it against the form's controls and reading
 * every named file up front, so any bad word throws UsageError before anything runs. ParseActions
 * picks a form by the word's shape and hands assignments to ParseAssignment, exports to
 * ParseExport and budgets to ParseBudget. Errors from file and event checks are rethrown as
 * UsageError, so the caller catches one type.
 */
#include "command_line.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/controls.h"
#include "common/errors.h"
#include "common/memory.h"
#include "common/plan_file.h"
#include "common/read_file.h"
#include "common/text.h"

namespace cli {

namespace {

// Accepts only 1 to 18 ASCII digits, with no sign or spaces; 18 nines is still below the int64_t
// maximum of about 9.22e18, so the running value never overflows.
bool ParseCount(const std::string& digits, int64_t& value) {
    if (digits.empty() || digits.size() > 18) return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

template <class T>
const T* ControlAs(const common::PlannerForm& form, const std::string& name) {
    return dynamic_cast<const T*>(form.FindControl(name));
}

// Seed, Open and Clipboard are matched before the form's controls are looked up, so those names
// never reach a control.
Action ParseAssignment(const common::PlannerForm& form, const std::string& name, const std::string& value) {
    if (name == "Seed") {
        int64_t seed;
        const bool negative = !value.empty() && value[0] == '-';
        // A leading minus is stripped here and applied after parsing, and the cast to uint32_t
        // wraps modulo 2^32: Seed=-1 gives 4294967295, Seed=4294967296 gives 0.
        if (!ParseCount(negative ? value.substr(1) : value, seed))
            throw UsageError("Seed takes a whole number: " + common::QuotedItem(value));
        return {Action::kSeed, name, value, {}, {}, static_cast<uint32_t>(negative ? -seed : seed)};
    }
    if (name == "Open") {
        if (value.size() < 2 || value[0] != '@') throw UsageError("Open takes @PLAN, a plan file");
        // The plan file is read now and its text kept in the Action; any RuntimeError from reading
        // it becomes a usage error.
        try {
            return {Action::kOpenPlan, name, value.substr(1), common::ReadPlanFile(value.substr(1)), {}};
        } catch (const common::RuntimeError& error) {
            throw UsageError(error.what());
        }
    }
    if (name == "Clipboard") {
        if (value.empty() || value[0] != '@') throw UsageError("Clipboard takes @FILE");
        return {Action::kClipboard, name, value.substr(1), ReadChartFile(value.substr(1)), {}};
    }
    const common::Control* control = form.FindControl(name);
    if (!control) throw UsageError("unknown control " + common::QuotedItem(name));
    if (dynamic_cast<const common::Memo*>(control)) {
        if (value.empty() || value[0] != '@') throw UsageError(name + " takes @FILE");
        return {Action::kFillMemo, name, value.substr(1), ReadChartFile(value.substr(1)), {}};
    }
    if (dynamic_cast<const common::CheckBox*>(control)) {
        if (value != "0" && value != "1") throw UsageError(name + " takes 0 or 1");
    } else if (const auto* group = dynamic_cast<const common::RadioGroup*>(control)) {
        int32_t index;
        // The index must name an existing item: a group of three items takes 0, 1 or 2.
        if (!common::TryStrToInt(value, index) || index < 0 || index >= static_cast<int32_t>(group->Items().size()))
            throw UsageError(name + " takes an item index from 0 to " + std::to_string(group->Items().size() - 1));
    } else if (!dynamic_cast<const common::SpinEdit*>(control) && !dynamic_cast<const common::Edit*>(control)) {
        throw UsageError(common::QuotedItem(name) + " cannot be typed into");
    }
    // An event date or time the schedule could not read is refused before anything runs.
    try {
        form.Event().Check(*control, value);
    } catch (const common::RuntimeError& error) {
        throw UsageError(error.what());
    }
    return {Action::kSetControl, name, value, {}, {}};
}

// Export:FILE or ExportTeam:N:FILE, the format from FILE's extension.
Action ParseExport(const std::string& arg) {
    // The first colon ends the command; for ExportTeam the next one ends the team number, so
    // ExportTeam:3:out.csv gives team 3 and file out.csv, and the file name may hold further
    // colons.
    const bool oneTeam = arg.starts_with("ExportTeam:");
    Action action{Action::kExport, oneTeam ? "ExportTeam" : "Export", {}, {}, {}};
    std::string file = arg.substr(arg.find(':') + 1);
    if (oneTeam) {
        const auto colon = file.find(':');
        int64_t team = 0;
        // Team 0 is refused because 0 means the whole event; the upper bound keeps the cast to
        // int32_t exact.
        if (colon == std::string::npos || !ParseCount(file.substr(0, colon), team) || team < 1 ||
            team > std::numeric_limits<int32_t>::max())
            throw UsageError("ExportTeam takes N:FILE, N a team number from 1: " + common::QuotedItem(arg));
        action.team = static_cast<int32_t>(team);
        file = file.substr(colon + 1);
    }
    if (file.empty()) throw UsageError(action.name + " takes a file name: " + common::QuotedItem(arg));
    // The format is settled while parsing, so a bad extension fails before any action runs.
    action.format = ExportFormatOf(action.name, file, oneTeam);
    action.value = file;
    return action;
}

}  // namespace

Budget ParseBudget(const std::string& text) {
    Budget budget;
    std::string digits = text;
    budget.kind = Budget::kTrials;
    // A trailing s makes a time budget: 30s is 30 seconds and 100000 is trials. A bare s leaves no
    // digits and is refused, as is 0.
    if (!digits.empty() && digits.back() == 's') {
        budget.kind = Budget::kSeconds;
        digits.pop_back();
    }
    if (!ParseCount(digits, budget.amount) || budget.amount == 0)
        throw UsageError("malformed budget " + common::QuotedItem(text) + ": give N trials or Ns seconds, N at least 1");
    // Only seconds are capped, because a larger count would overflow the clock's duration when
    // CliHost converts it.
    if (budget.kind == Budget::kSeconds && budget.amount > Budget::kMaxSeconds)
        throw UsageError("malformed budget " + common::QuotedItem(text) + ": the clock counts at most " +
                         std::to_string(Budget::kMaxSeconds) + " seconds (give no budget to run until Stop)");
    return budget;
}

// Matches by prefix, so Go, GoTeam and GoGame all take a budget.
bool IsSearchButton(const std::string& name) { return name.starts_with("Go"); }

std::string ReadChartFile(const std::string& path) {
    constexpr uint64_t limit = common::kChartByteLimit;
    try {
        // limit >> 20 divides by 1,048,576, rounding down, to state the limit in MB.
        return common::ReadFileWithin(path, limit,
                                      "it is larger than " + std::to_string(limit >> 20) + " MB, too large for a chart");
    } catch (const common::FileReadError& error) {
        throw UsageError("cannot read " + common::QuotedItem(path, common::kQuotedPathLength) + ": " + error.what());
    }
}

std::vector<Action> ParseActions(const common::PlannerForm& form, const std::vector<std::string>& args) {
    std::vector<Action> actions;
    for (const std::string& arg : args) {
        // Before the forms with '=' or "+=": a file name may hold either.
        if (arg.starts_with("Export:") || arg.starts_with("ExportTeam:")) {
            actions.push_back(ParseExport(arg));
        } else if (const auto plus = arg.find("+="); plus != std::string::npos && plus < arg.find('=')) {
            const std::string name = arg.substr(0, plus);
            if (!ControlAs<common::Memo>(form, name)) throw UsageError(common::QuotedItem(name) + " is not a memo");
            actions.push_back({Action::kAppendMemo, name, arg.substr(plus + 2), {}, {}});
        } else if (const auto equals = arg.find('='); equals != std::string::npos) {
            actions.push_back(ParseAssignment(form, arg.substr(0, equals), arg.substr(equals + 1)));
        } else if (arg.size() > 9 && arg.ends_with("DblClick")) {
            const std::string name = arg.substr(0, arg.size() - 8);
            const auto* label = ControlAs<common::Label>(form, name);
            if (!label) throw UsageError("unknown label " + common::QuotedItem(name));
            actions.push_back({Action::kDoubleClick, name, {}, {}, {}});
        } else if (arg == "Save" || arg.starts_with("Save:")) {
            if (arg.size() <= 5) throw UsageError("Save takes :FILE, the plan file to write");
            actions.push_back({Action::kSavePlan, "Save", arg.substr(5), {}, {}});
        } else {
            // Any other word names a button without its suffix: Setup presses SetupButton, and
            // Go:30s presses GoButton with a 30-second budget. With no colon, substr takes the
            // whole word.
            const auto colon = arg.find(':');
            const std::string name = arg.substr(0, colon) + "Button";
            if (!ControlAs<common::Button>(form, name)) throw UsageError("unknown button " + common::QuotedItem(arg.substr(0, colon)));
            Action action{Action::kPressButton, name, {}, {}, {}};
            if (colon != std::string::npos) {
                if (!IsSearchButton(arg.substr(0, colon)))
                    throw UsageError("only a search button takes a budget: " + common::QuotedItem(arg));
                action.budget = ParseBudget(arg.substr(colon + 1));
            }
            actions.push_back(action);
        }
    }
    return actions;
}

}  // namespace cli
