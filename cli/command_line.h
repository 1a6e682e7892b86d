// planner-cli's arguments, understood before anything runs: a command line with a word the
// program cannot understand stops with a usage message before any work is done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli_host.h"
#include "export_command.h"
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
        kExport,         // Export:FILE, ExportTeam:N:FILE
        kOpenPlan,       // Open=@PLAN
        kSavePlan,       // Save:FILE
    } kind;
    std::string name;   // the control's name (buttons with their "Button" suffix)
    std::string value;  // the typed text, file name or line
    std::string text;   // a file's text, read before anything runs
    Budget budget;
    uint32_t seed = 0;
    ExportFormat format = ExportFormat::kCsv;
    int32_t team = 0;  // ExportTeam's team; 0 for the whole event
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the ARGs after the planner's name against that planner's controls, and the text of
// every @FILE they name: a file that cannot be read is a usage error, before anything runs.
std::vector<Action> ParseActions(const common::PlannerForm& form, const std::vector<std::string>& args);

// "Go:100000" or "Go:30s": the budget after the colon. At least 1; a time budget at most
// Budget::kMaxSeconds, the longest the clock can count.
Budget ParseBudget(const std::string& text);

// The text of a file named with @FILE, or a usage error naming the file and why it cannot be
// read: missing, a directory, unreadable, or larger than common::kChartByteLimit.
std::string ReadChartFile(const std::string& path);

// A button that takes a budget (Go, GoGame, GoTeam, ...), by its name without "Button".
bool IsSearchButton(const std::string& name);

}  // namespace cli
