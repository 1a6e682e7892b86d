// planner-cli: the planners without a window, for scripted runs, benchmarks and tests.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli_host.h"
#include "command_line.h"
#include "help.h"
#include "options.h"
#include "planners.h"
#include "runner.h"
#include "common/text.h"

namespace {

// Printed alone on stdout for --version, whether the option stands before PLANNER or right after
// it.
constexpr const char* kVersion = "planner-cli 0.1.0";

// Goes to stdout ahead of kHelp for a bare --help, and to stderr after every problem Usage
// reports.
constexpr const char* kUsage =
    "usage: planner-cli [--scoring=fast|full|check] [--search=improve|late|anneal] [--threads=N] PLANNER [ARG]...\n"
    "       planner-cli PLANNER --help\n"
    "       planner-cli --help | --version\n";

// Printed only for --help or -h with no PLANNER; a planner's own help comes from PlannerHelp,
// built from its form.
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
    "  Export:FILE      write the best schedule: .csv the games, .ics the whole event's calendar\n"
    "  ExportTeam:N:FILE\n"
    "                   write team N's games, .csv or .ics\n"
    "  Open=@PLAN       restore the form from a plan file, as File > Open does in the window\n"
    "  Save:FILE        write the plan file (fields, memos, names, grid and search state)\n"
    "\n"
    "--scoring chooses how a search scores its trials: fast (the default) updates the score as\n"
    "the moves change the grid, full rescores the whole grid at every trial, check does both and\n"
    "stops with an error at the first trial where they differ. All three print the same text.\n"
    "\n"
    "--search chooses the acceptance rule: improve (the default, the planner's own search) keeps a\n"
    "trial that scores no worse than the grid; late also keeps one no worse than the score held\n"
    "L trials ago (--late-length=L; by default 20, and 200 in full, ring and partial, whose first\n"
    "trials after a new best make up to 100 moves); anneal keeps a worse one with a chance that falls\n"
    "over the budget, Go:N trials or Go:Ns seconds (without one, over a million trials, then over\n"
    "twice as many each time).\n"
    "--threads=N runs N searches from the same start at once and reports only a new best of them\n"
    "all; a budget of N trials is N trials on every thread, and with a trial budget the same seed,\n"
    "rule and N print the same.\n"
    "\n"
    "planner-cli PLANNER --help (or -h) lists that planner's fields (with default and range), memos\n"
    "and buttons. Options (--scoring=..., --help) may stand before or right after PLANNER.\n"
    "\n"
    "Output: the memo's lines on stdout; message boxes on stderr as \"error: MESSAGE\".\n"
    "Exit status: 2 for a command line that cannot be understood (unknown planner, control or\n"
    "button, malformed budget, a @FILE that cannot be read), before anything runs; otherwise 1\n"
    "when at least one error message was shown, else 0.\n"
    "\n"
    "Examples:\n"
    "  planner-cli partial Setup Go:100000\n"
    "  planner-cli partial Teams=7 GamesPerTeam=3 Setup\n"
    "  planner-cli partial --help\n";

// Exit statuses.
constexpr int kClean = 0;
// The run went through every action, but the host counted at least one message box shown on the
// way.
constexpr int kErrorShown = 1;
// Every path that returns this does so through Usage, before Run is called, so no action has run
// and nothing has gone to stdout.
constexpr int kUsageError = 2;

// The problem goes through common::EscapedText, and the whole text goes out in one fwrite;
// returning the status lets each caller write `return Usage(...)` straight from main.
int Usage(const std::string& problem) {
    const std::string text = "planner-cli: " + common::EscapedText(problem) + "\n" + kUsage;
    std::fwrite(text.data(), 1, text.size(), stderr);
    return kUsageError;
}

}  // namespace

// Reads options, the planner's name, options again, then the ARGs. The ARGs are parsed in full
// before Run, so a bad word anywhere stops the program before any action runs.
int main(int argc, char** argv) {
    // argv[0], the program's own name, is skipped; argv + argc is the end.
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::Options options;
    std::size_t next = 0;
    try {
        // Stops at the first word that does not start with '-'; an unknown option or a refused
        // value throws.
        next = cli::ParseOptions(args, next, options);  // before PLANNER
    } catch (const cli::UsageError& e) {
        return Usage(e.what());
    }
    // Only options were given. --help is checked first, so `planner-cli --version --help` prints
    // the help; with neither option there is nothing to run.
    if (next == args.size()) {
        if (options.help) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return kClean;
        }
        if (options.version) {
            std::puts(kVersion);
            return kClean;
        }
        return Usage("no planner given");
    }

    // The first word that is not an option names the planner.
    const std::string planner = args[next++];
    cli::CliHost host;
    bool known = false;
    // `known` tells an unknown name from a planner left out of this build, and the form is null in
    // both cases, so both checks are needed.
    auto form = cli::CreatePlanner(planner, host, known);
    if (!known) return Usage("unknown planner " + common::QuotedItem(planner));
    if (!form) return Usage("the planner " + common::QuotedItem(planner) + " is not part of this build yet");

    std::vector<std::string> planArgs;
    try {
        // Continues from the word after PLANNER, so options may stand there as well as before it.
        next = cli::ParseOptions(args, next, options);  // right after PLANNER
        planArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
        // --help or -h anywhere among the ARGs turns help on, so `planner-cli partial Teams=7
        // --help` prints the planner's help and runs nothing.
        for (const std::string& arg : planArgs) options.help = options.help || cli::IsHelp(arg);
        // With help or version on, the ARGs are never run, so stray options among them are not
        // refused.
        if (!options.help && !options.version) cli::RefuseOptionsAmongArgs(planArgs);
    } catch (const cli::UsageError& e) {
        return Usage(e.what());
    }
    if (options.help) {
        // The form has not been touched yet, so the help shows the window's defaults, as
        // PlannerHelp requires.
        std::fputs(cli::PlannerHelp(planner, *form).c_str(), stdout);
        return kClean;
    }
    if (options.version) {
        std::puts(kVersion);
        return kClean;
    }
    // When the variable is set, its text is handed to the host as a fixed date and time.
    if (const char* fixed = std::getenv("PLANNER_CLI_TIMESTAMP")) host.SetFixedDateTime(fixed);
    // Both settings reach the form before any action is parsed or run.
    form->SetScoringMode(options.scoring);
    form->SetSearchOptions(options.search);

    std::vector<cli::Action> actions;
    try {
        // Needs the form to resolve control and button names; any word it cannot understand throws
        // here, still before anything runs.
        actions = cli::ParseActions(*form, planArgs);
    } catch (const cli::UsageError& e) {
        return Usage(e.what());
    }
    cli::Run(*form, host, std::move(actions), stdout);
    // Message boxes do not stop the run, so the status is decided only after every action has run.
    return host.MessagesShown() > 0 ? kErrorShown : kClean;
}
