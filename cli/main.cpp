// planner-cli: the planners without a window, for scripted runs, benchmarks and tests.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli_host.h"
#include "command_line.h"
#include "planners.h"
#include "runner.h"

namespace {

constexpr const char* kVersion = "planner-cli 0.1.0";

constexpr const char* kUsage =
    "usage: planner-cli PLANNER [ARG]...\n"
    "       planner-cli --help | --version\n";

constexpr const char* kHelp =
    "Runs a planner without its window: sets its fields and presses its buttons in the order\n"
    "given, printing every line the window would append to its output memo.\n"
    "\n"
    "PLANNER: partial (PartialPlanner), full, ring, cascade, flat\n"
    "\n"
    "ARG:\n"
    "  NAME=VALUE       type VALUE into the field NAME and leave it (Teams=10, SessionLengths=8,8;8);\n"
    "                   check boxes take 0 or 1, radio groups the 0-based item index\n"
    "  NAME=@FILE       fill the memo NAME (InputMemo, GridMemo, ...) with the lines of FILE\n"
    "  NAME+=TEXT       append one line typed by the user to the memo NAME\n"
    "  Clipboard=@FILE  put FILE's text on the clipboard (for ClearPasteRead)\n"
    "  Seed=N           set the random generator's seed\n"
    "  BUTTON           press a button by its name without \"Button\": Setup, Go, Stop, Read, ...\n"
    "  Go:N, Go:Ns      run the search for N trials or N seconds, then press Stop;\n"
    "                   without a budget it runs until a score of 0 or Ctrl-C\n"
    "  LABELDblClick    double-click a label (TotalGamesDblClick)\n"
    "\n"
    "Output: the memo's lines on stdout; message boxes on stderr as \"error: MESSAGE\".\n"
    "Exit status: 0; 2 for a command line that cannot be understood.\n"
    "\n"
    "Examples:\n"
    "  planner-cli partial Setup Go:100000\n"
    "  planner-cli partial Teams=7 GamesPerTeam=3 Setup\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "planner-cli: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // --scoring=fast|full|check: how a search scores its trials (all three print the same).
    common::ScoringMode scoring = common::ScoringMode::kFast;
    if (argc >= 2 && std::strncmp(argv[1], "--scoring=", 10) == 0) {
        const std::string mode = argv[1] + 10;
        if (mode == "fast") scoring = common::ScoringMode::kFast;
        else if (mode == "full") scoring = common::ScoringMode::kFull;
        else if (mode == "check") scoring = common::ScoringMode::kCheck;
        else return Usage("--scoring takes fast, full or check: '" + mode + "'");
        --argc;
        ++argv;
    }
    if (argc < 2) return Usage("no planner given");
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (first == "--version") {
        std::puts(kVersion);
        return 0;
    }

    cli::CliHost host;
    bool known = false;
    auto form = cli::CreatePlanner(first, host, known);
    if (!known) return Usage("unknown planner '" + first + "'");
    if (!form) return Usage("the planner '" + first + "' is not part of this build yet");
    if (const char* fixed = std::getenv("PLANNER_CLI_TIMESTAMP")) host.SetFixedDateTime(fixed);
    form->SetScoringMode(scoring);

    std::vector<cli::Action> actions;
    try {
        actions = cli::ParseActions(*form, std::vector<std::string>(argv + 2, argv + argc));
    } catch (const cli::UsageError& e) {
        return Usage(e.what());
    }
    cli::Run(*form, host, actions, stdout);
    return 0;
}
