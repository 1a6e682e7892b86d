// Plan files: every planner's plan reopens into the same form, and a plan that cannot be used
// is refused with a message that says why, leaving the form exactly as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/cli_host.h"
#include "cli/command_line.h"
#include "cli/planners.h"
#include "cli/runner.h"
#include "common/errors.h"
#include "common/plan_file.h"
#include "common/plan_json.h"

namespace {

using common::PlanValue;

struct Planner {
    cli::CliHost host;
    std::unique_ptr<common::PlannerForm> form;

    explicit Planner(const std::string& name, const std::vector<std::string>& args = {}) {
        bool known = false;
        form = cli::CreatePlanner(name, host, known);
        host.SetFixedDateTime("fixed");
        if (!args.empty()) Run(args);
    }
    // Works the form through planner-cli's arguments, its output thrown away.
    void Run(const std::vector<std::string>& args) {
        std::FILE* sink = std::tmpfile();
        cli::Run(*form, host, cli::ParseActions(*form, args), sink);
        std::fclose(sink);
    }
    // Everything a plan holds, and the output memo beside it.
    std::string State() { return common::PlanJson(*form) + form->OutputMemo().Text(); }
    // The message a refused plan shows, or "" when it opened.
    std::string Refusal(const std::string& text) {
        try {
            common::OpenPlan(*form, text, "league.json");
        } catch (const common::RuntimeError& e) {
            return e.what();
        }
        return "";
    }
};

// Each planner after a setup and a search, with its sizes changed since.
struct Worked {
    const char* planner;
    std::vector<std::string> args;
};
const Worked kWorked[] = {
    {"partial", {"Teams=12", "GamesPerTeam=4", "SessionLengths=4,4;8", "Setup", "Go:300", "Teams=13"}},
    {"full", {"Teams=9", "GamesPerTeam=4", "BreakAfter=5", "Setup", "GoTeam:300", "BreakAfter=7", "GridMemo+=x12"}},
    {"ring", {"Teams=21", "Rings=2", "Setup", "GoGame:300", "TotalGamesDblClick"}},
    {"cascade", {"Teams=8", "GamesPerTeam=3", "Setup", "GoTeam:300", "Symmetric=0"}},
    {"flat", {"Teams=10", "GamesPerTeam=3", "TeamsPerGame=4", "Go:300", "BackToBackPenalty=-3"}},
};

// Each worked planner's plan is saved, then opened into a new planner of the same kind, and the
// reopened plan must print back byte for byte.
TEST(PlanFile, ReopensIntoTheSameFormInAFreshPlanner) {
    for (const Worked& worked : kWorked) {
        Planner saved(worked.planner, worked.args);
        // The names are set after the arguments ran, so they reach the plan only through PlanJson.
        // They hold a quote, a comma and an empty last line.
        saved.form->Event().TeamNamesMemo.SetText("Ann, \"the\" 1st\nB\xe9la\n\n");  // not UTF-8
        const std::string plan = common::PlanJson(*saved.form);
        // No arguments are given here, so everything the opened form holds must have come from the
        // plan text.
        Planner opened(worked.planner);
        EXPECT_EQ(opened.Refusal(plan), "") << worked.planner;
        EXPECT_EQ(common::PlanJson(*opened.form), plan) << worked.planner;
        // The memo's lines are compared directly as well as through the JSON, so the bytes
        // themselves must come back and not only their encoding.
        EXPECT_EQ(opened.form->Event().TeamNamesMemo.Lines(), saved.form->Event().TeamNamesMemo.Lines());
    }
}

TEST(PlanFile, KeepsOfTheOutputOnlyATypedStarterLine) {
    // "GridMemo+=x12,13" types a line into full's output memo after Setup has written there.
    Planner full("full", {"Setup", "GridMemo+=x12,13"});
    Planner opened("full");
    // Refusal's message is ignored here; only what opening leaves in the output memo is checked.
    opened.Refusal(common::PlanJson(*full.form));
    EXPECT_EQ(opened.form->OutputMemo().Lines(), std::vector<std::string>{"x12,13"});
    Planner partial("partial", {"Setup"});
    // This guard matters: if Setup wrote no output, a count of 0 after opening would show nothing.
    ASSERT_GT(partial.form->OutputMemo().Count(), 0u);
    Planner opened2("partial");
    opened2.Refusal(common::PlanJson(*partial.form));
    EXPECT_EQ(opened2.form->OutputMemo().Count(), 0u);
}

// A plan changed by `edit` (full's after Setup and a search), and what the refusal must say.
struct Bad {
    const char* what;
    // The edit receives the good plan already parsed and returns the text to open. Some cases
    // ignore it and return fixed text.
    std::function<std::string(PlanValue)> edit;
    const char* says;
};

TEST(PlanFile, RefusesAPlanThatDoesNotFitAndChangesNothing) {
    // The Planner is a temporary that dies at the end of this statement; only its plan text is
    // kept. It was made with full's default sizes, so the team bounds in the messages below, 1 to
    // 24, come from the plan and not from the 7 or 8 teams of the planner it is opened into.
    const std::string good = common::PlanJson(*Planner("full", {"Setup", "GoTeam:200"}).form);
    // This is the plan of another planner, for the case where the kind does not match.
    const std::string partialPlan = common::PlanJson(*Planner("partial", {"Setup"}).form);
    // The returned edit writes `value` at the JSON pointer and prints the plan again. Pointers
    // count games from 0 while messages count from 1, so "/state/grid/3" is reported as game 4.
    auto set = [](const char* pointer, PlanValue value) {
        return [pointer, value](PlanValue plan) {
            plan[PlanValue::json_pointer(pointer)] = value;
            return plan.dump();
        };
    };
    // The returned edit removes `key` from the object at `parent`. The empty pointer names the
    // whole plan, which the "no planner's part" case uses to drop "state".
    auto erase = [](const char* parent, const char* key) {
        return [parent, key](PlanValue plan) {
            plan[PlanValue::json_pointer(parent)].erase(key);
            return plan.dump();
        };
    };
    const Bad cases[] = {
        {"no JSON", [](PlanValue) { return std::string("Teams=10\nSetup\n"); }, "is not a plan file: it is not valid JSON"},
        {"truncated", [&](PlanValue) { return good.substr(0, good.size() / 2); }, "is not valid JSON"},
        {"empty", [](PlanValue) { return std::string(); }, "is not valid JSON"},
        {"nested without end", [](PlanValue) { return std::string(100000, '[') + std::string(100000, ']'); }, "its values nest too deep"},
        {"JSON of something else", [](PlanValue) { return std::string("{\"games\": [[1, 2, 3]]}"); }, "is not a plan file of the planners"},
        {"another planner's", [&](PlanValue) { return partialPlan; }, "is a plan of PartialPlanner, not of FullPlanner"},
        {"a newer version", set("/version", 2), "newer version of the planners (plan format 2)"},
        {"version no number", set("/version", "1"), "'version' is no whole number"},
        {"a game of four teams", set("/state/grid/3", PlanValue::array({1, 2, 3, 4})), "game 4 holds 4 teams, not 3"},
        {"a team above the tables", set("/state/grid/0/1", 25), "game 1 holds team 25, outside 1 to 24"},
        {"team 0", set("/state/grid/5/2", 0), "game 6 holds team 0, outside 1 to 24"},
        {"a team beyond 64 bits", set("/state/grid/0/0", PlanValue::parse("18446744073709551615")), "outside 1 to 24"},
        {"a grid that is no list", set("/state/grid", "1-2-4"), "'grid' is no list of games"},
        {"tables too large to hold", set("/state/tableTeams", 2000000000), "need more memory than this machine has"},
        {"a field that is no text", set("/controls/Teams/text", 10), "the control 'Teams': 'text' is no text"},
        {"a control missing", erase("/controls", "BreakAfter"), "lacks the control 'BreakAfter'"},
        {"a control unknown", set("/controls/Rings", PlanValue::object({{"text", "5"}})), "has not: 'Rings'"},
        {"a font size out of range", set("/controls/FontSize/fontSize", 5000), "'fontSize' is 5000, outside 1 to 999"},
        {"a seed out of range", set("/random/seed", -1), "'seed' is -1, outside 0 to 4294967295"},
        {"no planner's part", erase("", "state"), "'state' is missing"},
        {"team names no list", set("/event/TeamNames/lines", "Ann"), "the control 'TeamNames': 'lines' is no list"},
    };
    for (const Bad& bad : cases) {
        // Each case opens into a planner set up, searched and then resized to differ from `good`.
        // If a refusal applied any part of the plan, it would show in State.
        Planner planner("full", {"Teams=7", "GamesPerTeam=4", "Setup", "GoGame:100", "Teams=8"});
        const std::string before = planner.State();
        const std::string message = planner.Refusal(bad.edit(PlanValue::parse(good)));
        // Only a fragment of the message is required, so each reason can be worded around it.
        EXPECT_NE(message.find(bad.says), std::string::npos) << bad.what << ": " << message;
        // The file name given to OpenPlan must start at index 1, with exactly one character before
        // it.
        EXPECT_EQ(message.find("league.json"), 1u) << bad.what << ": " << message;
        // A refused plan must leave the grid, controls and output memo exactly as they were.
        EXPECT_EQ(planner.State(), before) << bad.what;
    }
}

// Here each planner edits its own plan, so the bounds come from its own sizes. Partial's grid
// counts teams from 0, while the other planners' grids count them from 1.
TEST(PlanFile, PlannersRefuseTheirOwnPartsThatDoNotFit) {
    struct Case {
        const char* planner;
        std::vector<std::string> args;
        const char* pointer;
        PlanValue value;
        const char* says;
    } cases[] = {
        {"partial", {"Teams=7", "GamesPerTeam=3", "Setup"}, "/state/targetDifficulties", PlanValue::array({1.0}), "lists 1 teams, not 7"},
        {"partial", {"Teams=7", "GamesPerTeam=3", "Setup"}, "/state/grid/0/0", 9, "outside 0 to 8"},
        {"partial", {"Setup"}, "/controls/RadioWhat/index", 3, "'index' is 3, outside -1 to 2"},
        {"partial", {"Setup"}, "/controls/Shuffle/items", PlanValue::array({"all"}), "lists 1 items, not 6"},
        {"partial", {"Setup"}, "/controls/PageControl1/page", 3, "'page' is 3, outside 0 to 2"},
        {"ring", {"Setup"}, "/state/grid/2", PlanValue::array({1, 2}), "game 3 holds 2 teams, not 3"},
        {"cascade", {"Setup"}, "/state/bestScore", 1.5, "'bestScore' is no whole number"},
        {"cascade", {"Setup"}, "/state/targetDifficulties/0", "x", "holds an entry that is no number"},
        {"flat", {"Go:10"}, "/state/grid/1/0", -2, "outside 1 to 45"},
        {"flat", {"Go:10"}, "/state/grid/0/0", 46, "game 1 holds team 46, outside 1 to 45"},
        {"flat", {"Go:10"}, "/state/grid/1", PlanValue::array(), "game 2 holds 0 teams"},
    };
    for (const Case& c : cases) {
        Planner planner(c.planner, c.args);
        // The plan is the planner's own, parsed, with a single value replaced at the pointer.
        PlanValue plan = PlanValue::parse(common::PlanJson(*planner.form));
        plan[PlanValue::json_pointer(c.pointer)] = c.value;
        const std::string before = planner.State();
        const std::string message = planner.Refusal(plan.dump());
        EXPECT_NE(message.find(c.says), std::string::npos) << c.planner << " " << c.pointer << ": " << message;
        EXPECT_EQ(planner.State(), before) << c.planner << " " << c.pointer;
    }
}

// Each test gets a folder of its own, named by process id and test name, so parallel runs do not
// meet. The folder is removed with everything in it after the test.
class PlanFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("plan_file_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(PlanFiles, RefusesByItsSizeAFileTooLargeBeforeReadingIt) {
    {
        // The ofstream temporary creates an empty file and closes it at the end of the statement,
        // before it is resized.
        std::ofstream(Path("huge.json")).flush();
    }
    // Two gigabytes, sparse: nothing is written, and nothing may be read.
    std::filesystem::resize_file(Path("huge.json"), uint64_t{2} << 30);
    // ReadPlanFile must refuse on the size alone. Two shifted left by 30 is 2048 MB, far above the
    // 64 MB limit named in the message.
    try {
        common::ReadPlanFile(Path("huge.json"));
        FAIL() << "a 2 GB plan was read";
    } catch (const common::RuntimeError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than 64 MB, too large for a plan"), std::string::npos) << e.what();
    }
    // planner-cli reads plans with the other @FILEs: one it cannot read stops it before anything runs.
    Planner planner("partial");
    // The four arguments are: a plan too large, one that does not exist, Open without "@", and
    // Save without a path. Each must be refused with UsageError.
    for (const std::string& arg : {"Open=@" + Path("huge.json"), "Open=@" + Path("missing.json"), "Open=" + Path("a"),
                                   std::string("Save")}) {
        // Only ParseActions is called, so each refusal happens while the arguments are parsed,
        // before any action runs.
        EXPECT_THROW(cli::ParseActions(*planner.form, {"Setup", arg}), cli::UsageError) << arg;
    }
}

TEST_F(PlanFiles, ASaveThatFailsSaysSoAndLeavesTheEarlierFile) {
    Planner planner("ring", {"Setup"});
    common::SavePlanFile(*planner.form, Path("plan.json"));
    const std::string earlier = common::ReadPlanFile(Path("plan.json"));
    planner.Run({"GoTeam:100"});
    // A folder in the file's place, and a file's name used as a folder.
    for (const std::string& path : {dir_.string(), Path("plan.json") + "/inside.json"}) {
        // Each bad path gets a new planner, so the message count starts from nothing.
        Planner cli("ring");
        std::FILE* sink = std::tmpfile();
        // One path names a folder and the other goes through a file as if it were a folder. The
        // failed Save must be reported through the host and must not throw out of cli::Run.
        cli::Run(*cli.form, cli.host, cli::ParseActions(*cli.form, {"Setup", "Save:" + path}), sink);
        std::fclose(sink);
        EXPECT_EQ(cli.host.MessagesShown(), 1) << path;
    }
    // Neither failed save may have replaced or cut short the file saved earlier.
    EXPECT_EQ(common::ReadPlanFile(Path("plan.json")), earlier);
    // Open and Save on the command line print nothing.
    Planner cli("ring");
    std::FILE* out = std::tmpfile();
    // Open=@ reads plan.json while parsing. The Save then writes what was opened.
    cli::Run(*cli.form, cli.host,
             cli::ParseActions(*cli.form, {"Open=@" + Path("plan.json"), "Save:" + Path("again.json")}), out);
    // A position of 0 means nothing at all was written to the output.
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
    // Opening the saved ring plan and saving it again gives the same text.
    EXPECT_EQ(common::ReadPlanFile(Path("again.json")), earlier);
}

}  // namespace
