// planner-cli's arguments, understood before anything runs: a command line with a word the
// program cannot understand stops with a usage message before any work is done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli_host.h"
#include "common/planner_form.h"

namespace cli {

struct Action {
    enum Kind {
        kSetControl,     // NAME=VALUE
        kFillMemo,       // NAME=@FILE
        kAppendMemo,     // NAME+=TEXT
        kClipboard,      // Clipboard=@FILE
        kSeed,           // Seed=N
        kPressButton,    // Setup, Go:N, …
        kDoubleClick,    // TotalGamesDblClick
    } kind;
    std::string name;   // the control's name (buttons with their "Button" suffix)
    std::string value;  // the typed text, file name or line
    Budget budget;
    uint32_t seed = 0;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the ARGs after the planner's name against that planner's controls.
std::vector<Action> ParseActions(const common::PlannerForm& form, const std::vector<std::string>& args);

// "Go:100000" or "Go:30s": the budget after the colon.
Budget ParseBudget(const std::string& text);

}  // namespace cli
