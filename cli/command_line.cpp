#include "command_line.h"

#include "common/controls.h"
#include "common/text.h"

namespace cli {

namespace {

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

Action ParseAssignment(const common::PlannerForm& form, const std::string& name, const std::string& value) {
    if (name == "Seed") {
        int64_t seed;
        const bool negative = !value.empty() && value[0] == '-';
        if (!ParseCount(negative ? value.substr(1) : value, seed))
            throw UsageError("Seed takes a whole number: '" + value + "'");
        return {Action::kSeed, name, value, {}, static_cast<uint32_t>(negative ? -seed : seed)};
    }
    if (name == "Clipboard") {
        if (value.empty() || value[0] != '@') throw UsageError("Clipboard takes @FILE");
        return {Action::kClipboard, name, value.substr(1), {}};
    }
    const common::Control* control = form.FindControl(name);
    if (!control) throw UsageError("unknown control '" + name + "'");
    if (dynamic_cast<const common::Memo*>(control)) {
        if (value.empty() || value[0] != '@') throw UsageError(name + " takes @FILE");
        return {Action::kFillMemo, name, value.substr(1), {}};
    }
    if (dynamic_cast<const common::CheckBox*>(control)) {
        if (value != "0" && value != "1") throw UsageError(name + " takes 0 or 1");
    } else if (const auto* group = dynamic_cast<const common::RadioGroup*>(control)) {
        int32_t index;
        if (!common::TryStrToInt(value, index) || index < 0 || index >= static_cast<int32_t>(group->Items().size()))
            throw UsageError(name + " takes an item index from 0 to " + std::to_string(group->Items().size() - 1));
    } else if (!dynamic_cast<const common::SpinEdit*>(control) && !dynamic_cast<const common::Edit*>(control)) {
        throw UsageError("'" + name + "' cannot be typed into");
    }
    return {Action::kSetControl, name, value, {}};
}

}  // namespace

Budget ParseBudget(const std::string& text) {
    Budget budget;
    std::string digits = text;
    budget.kind = Budget::kTrials;
    if (!digits.empty() && digits.back() == 's') {
        budget.kind = Budget::kSeconds;
        digits.pop_back();
    }
    if (!ParseCount(digits, budget.amount) || budget.amount == 0)
        throw UsageError("malformed budget '" + text + "': give N trials or Ns seconds, N at least 1");
    return budget;
}

std::vector<Action> ParseActions(const common::PlannerForm& form, const std::vector<std::string>& args) {
    std::vector<Action> actions;
    for (const std::string& arg : args) {
        if (const auto plus = arg.find("+="); plus != std::string::npos && plus < arg.find('=')) {
            const std::string name = arg.substr(0, plus);
            if (!ControlAs<common::Memo>(form, name)) throw UsageError("'" + name + "' is not a memo");
            actions.push_back({Action::kAppendMemo, name, arg.substr(plus + 2), {}});
        } else if (const auto equals = arg.find('='); equals != std::string::npos) {
            actions.push_back(ParseAssignment(form, arg.substr(0, equals), arg.substr(equals + 1)));
        } else if (arg.size() > 9 && arg.ends_with("DblClick")) {
            const std::string name = arg.substr(0, arg.size() - 8);
            const auto* label = ControlAs<common::Label>(form, name);
            if (!label) throw UsageError("unknown label '" + name + "'");
            actions.push_back({Action::kDoubleClick, name, {}, {}});
        } else {
            const auto colon = arg.find(':');
            const std::string name = arg.substr(0, colon) + "Button";
            if (!ControlAs<common::Button>(form, name)) throw UsageError("unknown button '" + arg.substr(0, colon) + "'");
            Action action{Action::kPressButton, name, {}, {}};
            if (colon != std::string::npos) {
                if (!arg.starts_with("Go")) throw UsageError("only a search button takes a budget: '" + arg + "'");
                action.budget = ParseBudget(arg.substr(colon + 1));
            }
            actions.push_back(action);
        }
    }
    return actions;
}

}  // namespace cli
