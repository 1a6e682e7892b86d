/*
 * Checks planner-cli's command-line pieces on their own: the option reader and its refusals, the
 * budget a search may take, the chart-file reader, and, for each planner this build creates, that
 * its help and the action parser agree. Every refusal arrives as a cli::UsageError whose what() is
 * the exact text the user sees, so the cases compare whole messages. The chart tests work in a
 * fresh temporary directory per test, and the event test runs parsed actions through cli::Run to
 * read back the times the form kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli_host.h"
#include "cli/command_line.h"
#include "cli/help.h"
#include "cli/options.h"
#include "cli/planners.h"
#include "cli/runner.h"
#include "common/controls.h"
#include "common/memory.h"

namespace {

using cli::Budget;

// The options stand before PLANNER and right after it; the first word that is none ends them.
TEST(Options, ReadUntilTheFirstWordThatIsNone) {
    using common::ScoringMode;
    // next is the index of the first word that is not an option; scoring and help keep their
    // defaults when a case leaves them out.
    struct Case {
        std::vector<std::string> args;
        std::size_t first;  // the index ParseOptions starts at
        std::string refusal;  // empty when the options are understood
        std::size_t next = 0;
        ScoringMode scoring = ScoringMode::kFast;
        bool help = false;
    } cases[] = {
        {{"partial", "Setup"}, 0, "", 0},
        {{"--scoring=check", "partial", "Setup"}, 0, "", 1, ScoringMode::kCheck},
        {{"partial", "--scoring=full", "Setup"}, 1, "", 2, ScoringMode::kFull},
        {{"--scoring=fast", "--help"}, 0, "", 2, ScoringMode::kFast, true},
        {{"partial", "-h"}, 1, "", 2, ScoringMode::kFast, true},
        {{"--scoring=full", "--scoring=check", "partial"}, 0, "", 2, ScoringMode::kCheck},  // the last one holds
        {{"--scoring"}, 0, "--scoring takes fast, full or check"},
        {{"--scoring="}, 0, "--scoring takes fast, full or check, not ''"},
        {{"--scoring=slow"}, 0, "--scoring takes fast, full or check, not 'slow'"},
        {{"--help=1"}, 0, "--help takes no value: '--help=1'"},
        {{"partial", "--bogus\x1b"}, 1, "unknown option '--bogus\\x1b'"},
    };
    // Each case gets a fresh Options. A thrown refusal is compared with the expected text, and an
    // accepted case that expected a refusal fails on the first check.
    for (const Case& c : cases) {
        cli::Options options;
        try {
            // For {"partial", "--scoring=full", "Setup"} read from index 1, the result is 2, the
            // index of Setup.
            const std::size_t next = cli::ParseOptions(c.args, c.first, options);
            EXPECT_EQ(c.refusal, "") << c.args[c.first];
            EXPECT_EQ(next, c.next) << c.args[c.first];
            EXPECT_EQ(options.scoring, c.scoring) << c.args[c.first];
            EXPECT_EQ(options.help, c.help) << c.args[c.first];
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal) << c.args[c.first];
        }
    }
}

// Once PLANNER's ARGs begin, only --help and -h pass; a known option is refused for its place and
// an unknown one as unknown, while IsHelp accepts only the exact word.
TEST(Options, AmongTheArgsOnlyHelpStands) {
    auto refusal = [](const std::vector<std::string>& args) -> std::string {
        try {
            cli::RefuseOptionsAmongArgs(args);
        } catch (const cli::UsageError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(refusal({"Teams=7", "Setup", "Go:100", "--help", "-h"}), "");
    EXPECT_EQ(refusal({"Setup", "--scoring=full"}),
              "an option stands before or right after PLANNER, not among its ARGs: '--scoring=full'");
    EXPECT_EQ(refusal({"Setup", "--threads=2"}),
              "an option stands before or right after PLANNER, not among its ARGs: '--threads=2'");
    EXPECT_EQ(refusal({"Setup", "--colour=2"}), "unknown option '--colour=2'");
    EXPECT_TRUE(cli::IsHelp("--help"));
    EXPECT_FALSE(cli::IsHelp("--help=1"));
    EXPECT_FALSE(cli::IsHelp("Help"));
}

// Digits alone are a count of trials, and digits followed by s are seconds; zero, signs, fractions
// and other units are refused. The seconds limit is (2⁶³ − 1) / 10⁹ rounded down: 9223372036 × 10⁹
// fits below 9223372036854775807 and one second more does not, while 9999999999999999999 trials is
// itself past 2⁶³ − 1.
TEST(Budget, ParsesCountsAndSecondsWithinWhatTheClockHolds) {
    struct Case {
        const char* text;
        bool ok;
        Budget::Kind kind = Budget::kNone;
        int64_t amount = 0;
    } cases[] = {
        {"1", true, Budget::kTrials, 1},
        {"300000", true, Budget::kTrials, 300000},
        {"999999999999999999", true, Budget::kTrials, 999999999999999999},
        {"30s", true, Budget::kSeconds, 30},
        {"9223372036s", true, Budget::kSeconds, 9223372036},  // the longest the clock counts
        {"9223372037s", false},                               // one second more overflows it
        {"999999999999999999s", false},
        {"9999999999999999999", false},  // beyond 64 bits
        {"0", false},
        {"0s", false},
        {"", false},
        {"s", false},
        {"-1", false},
        {"1.5s", false},
        {"10m", false},
        {"abc", false},
    };
    // Refused texts must throw UsageError; accepted ones are checked for their kind and amount.
    for (const Case& c : cases) {
        if (!c.ok) {
            EXPECT_THROW(cli::ParseBudget(c.text), cli::UsageError) << c.text;
            continue;
        }
        const Budget budget = cli::ParseBudget(c.text);
        EXPECT_EQ(budget.kind, c.kind) << c.text;
        EXPECT_EQ(budget.amount, c.amount) << c.text;
    }
}

// Each test works in its own directory, named from the run's random seed and the test's name, and
// removes it in TearDown, so no file outlives the test.
class ChartFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("cli_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    // Returns the refusal text, or "read" when the file was accepted.
    std::string Refusal(const std::string& path) {
        try {
            cli::ReadChartFile(path);
        } catch (const cli::UsageError& e) {
            return e.what();
        }
        return "read";
    }
    std::filesystem::path dir_;
};

TEST_F(ChartFile, ReadsTheBytesOfAFile) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // they are read; the \r\n comes back unchanged.
    std::ofstream(Path("chart")) << "RB.\r\n.GY\n";
    EXPECT_EQ(cli::ReadChartFile(Path("chart")), "RB.\r\n.GY\n");
    std::ofstream(Path("empty")).flush();
    EXPECT_EQ(cli::ReadChartFile(Path("empty")), "");
}

// The two sparse files sit at the limit and one byte past it. /dev/zero yields bytes without end
// and is refused with the same message as the oversized file.
TEST_F(ChartFile, RefusesNamingTheFileAndTheReason) {
    // A file a byte past the limit (sparse, so nothing is written) and a device that never ends.
    std::ofstream(Path("huge")).flush();
    std::filesystem::resize_file(Path("huge"), common::kChartByteLimit + 1);
    std::ofstream(Path("limit")).flush();
    std::filesystem::resize_file(Path("limit"), common::kChartByteLimit);
    EXPECT_EQ(Refusal(Path("missing")), "cannot read '" + Path("missing") + "': no such file");
    EXPECT_EQ(Refusal(dir_.string()), "cannot read '" + dir_.string() + "': it is a directory");
    EXPECT_EQ(Refusal(Path("huge")), "cannot read '" + Path("huge") + "': it is larger than 64 MB, too large for a chart");
    EXPECT_EQ(Refusal("/dev/zero"), "cannot read '/dev/zero': it is larger than 64 MB, too large for a chart");
    EXPECT_EQ(Refusal(Path("limit")), "read");  // exactly the limit is still a chart
}

// Everything the help lists is accepted by the command line as the help says, for every
// planner in this build, so the help cannot promise what the parser refuses.
TEST(PlannerHelp, ListsEveryControlAsTheCommandLineTakesIt) {
    // planners counts the planners this build creates. known must be set for every listed name,
    // and a null form, a planner known but not in this build, is skipped.
    int planners = 0;
    for (const char* name : {"partial", "full", "ring", "cascade", "flat"}) {
        cli::CliHost host;
        bool known = false;
        auto form = cli::CreatePlanner(name, host, known);
        ASSERT_TRUE(known) << name;
        if (!form) continue;
        ++planners;
        const std::string help = cli::PlannerHelp(name, *form);
        EXPECT_NE(help.find(form->Title()), std::string::npos);
        auto listed = [&](const std::string& shown, const std::string& after) {
            EXPECT_NE(help.find("  " + shown + after), std::string::npos) << name << ": " << shown;
        };
        // Each control kind must be listed in the help and parse in the form the help gives. A
        // spin edit is written as Name=its current text, with its minimum in the help; a check box
        // as 0 or 1; a radio group by the index of its last item; a memo with +=; and a label only
        // when it has a double-click handler.
        for (const common::Control* control : form->Controls()) {
            const std::string& n = control->Name();
            std::vector<std::string> args;
            if (const auto* spin = dynamic_cast<const common::SpinEdit*>(control)) {
                listed(n, " ");
                EXPECT_NE(help.find(std::to_string(spin->Minimum())), std::string::npos);
                args = {n + "=" + spin->Text()};
            } else if (dynamic_cast<const common::Edit*>(control)) {
                listed(n, " ");
                args = {n + "=x"};
            } else if (const auto* box = dynamic_cast<const common::CheckBox*>(control)) {
                listed(n, " ");
                args = {n + "=" + (box->Checked() ? "1" : "0")};
            } else if (const auto* group = dynamic_cast<const common::RadioGroup*>(control)) {
                listed(n, " ");
                for (const std::string& item : group->Items()) EXPECT_NE(help.find(item), std::string::npos) << item;
                args = {n + "=" + std::to_string(group->Items().size() - 1)};
            } else if (dynamic_cast<const common::Memo*>(control)) {
                listed(n, "");
                args = {n + "+=line"};
            } else if (dynamic_cast<const common::Button*>(control)) {
                // The last six characters are dropped, so SetupButton is listed and typed as
                // Setup; search buttons also take a count or a number of seconds after a colon.
                std::string shown = n.substr(0, n.size() - 6);
                if (cli::IsSearchButton(shown)) {
                    listed(shown, "[:BUDGET]");
                    args = {shown, shown + ":10", shown + ":2s"};
                } else {
                    listed(shown, " ");
                    args = {shown};
                }
            } else if (const auto* label = dynamic_cast<const common::Label*>(control); label && label->OnDblClick) {
                listed(n + "DblClick", "");
                args = {n + "DblClick"};
            }
            // Every argument built above must parse without a UsageError, so nothing the help
            // lists is refused.
            for (const std::string& arg : args) EXPECT_NO_THROW(cli::ParseActions(*form, {arg})) << name << ": " << arg;
        }
    }
    // At least one planner must be in the build, or the test would pass with nothing checked.
    EXPECT_GE(planners, 1);
}

// The event fields and the team names are set like the planner's own controls, after them in
// the help; a date or time the schedule could not read is refused before anything runs.
TEST(EventFields, SetByNameListedAfterThePlannersOwnControls) {
    for (const char* name : {"partial", "full", "ring", "cascade", "flat"}) {
        cli::CliHost host;
        bool known = false;
        auto form = cli::CreatePlanner(name, host, known);
        if (!form) continue;
        const std::string help = cli::PlannerHelp(name, *form);
        // The event section must come after the Buttons section.
        const auto section = help.find("\nTeam names and event times");
        ASSERT_NE(section, std::string::npos) << name;
        EXPECT_GT(section, help.find("\nButtons")) << name;
        for (const char* field : {"  EventDate=TEXT ", "  GameMinutes=N ", "  DayStart=TEXT ", "  TeamNames=@FILE "})
            EXPECT_NE(help.find(field, section), std::string::npos) << name << ": " << field;

        // 2026 has no 29 February and no time has minute 60, so these are refused while parsing,
        // before anything runs.
        for (const char* bad : {"EventDate=2026-02-29", "EventDate=", "EventStart=7", "DayStart=12:60"})
            EXPECT_THROW(cli::ParseActions(*form, {bad}), cli::UsageError) << name << ": " << bad;

        // Out-of-range or unreadable numbers are accepted here and brought into range when the
        // field is left during Run.
        auto actions = cli::ParseActions(*form, {"EventDate=2027-05-01", "EventStart=10:30", "GameMinutes=-5",
                                                 "BreakMinutes=abc", "DayStart=8:00", "TeamNames+=Ants"});
        // The run's output is discarded; only the form's state is checked.
        std::FILE* out = std::fopen("/dev/null", "w");
        ASSERT_NE(out, nullptr);
        cli::Run(*form, host, std::move(actions), out);
        std::fclose(out);
        const common::EventTimes times = form->Event().Times();
        // The date is packed as year × 10000 + month × 100 + day: 2027 × 10000 + 5 × 100 + 1 =
        // 20270501.
        EXPECT_EQ(times.year * 10000 + times.month * 100 + times.day, 20270501) << name;
        // Times are minutes after midnight, so 10:30 is 630.
        EXPECT_EQ(times.firstStart, 10 * 60 + 30);
        EXPECT_EQ(times.gameMinutes, 1) << "brought into range on leaving";
        // The unreadable abc leaves 0 break minutes.
        EXPECT_EQ(times.breakMinutes, 0);
        EXPECT_EQ(times.dayStart, 8 * 60);
        // TeamNames+= appends a name, so the first team is named Ants.
        EXPECT_EQ(form->Event().Names().Name(1), "Ants");
    }
}

}  // namespace
