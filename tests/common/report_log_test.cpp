// The output's reports and its memory limit, without a widget.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/report_log.h"

namespace {

using Sizes = std::vector<std::size_t>;
using Flags = std::vector<bool>;
constexpr int64_t kNoLimit = int64_t{1} << 40;
constexpr auto kDocument = common::ReportLog::CharBytes::ModelAndDocument;

// Runs a script of what happens to the output: 'a' appends a line, '|' is a pass of the event
// loop, '[' opens an outermost update bracket.
void Play(common::ReportLog& log, const std::string& script) {
    for (char c : script) {
        if (c == 'a') log.Append(10);
        else if (c == '|') log.EndPass();
        else if (c == '[') log.StartReport();
    }
}

std::vector<std::string> Lines(std::size_t count, std::size_t width = 10) {
    return std::vector<std::string>(count, std::string(width, 'x'));
}

TEST(ReportLog, PiecesAreWhatOnePieceOfWorkAppendsAndReportsWhatABracketOpens) {
    struct Case {
        const char* script;
        Sizes pieces;
        Flags reports;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"aaa", {3}, {false}},
        {"aa|a|aaa", {2, 1, 3}, {false, false, false}},
        {"||a", {1}, {false}},
        // Two search reports written in one pass; a line after a bracket still joins it.
        {"[aa[aaa", {2, 3}, {true, true}},
        {"[aa a", {3}, {true}},
        // A message before a report, and Stop's line after it.
        {"a[a|a", {1, 1, 1}, {false, true, false}},
        {"[[a", {1}, {true}},
    };
    for (const Case& c : cases) {
        common::ReportLog log(kNoLimit, kDocument);
        Play(log, c.script);
        EXPECT_EQ(log.PieceLines(), c.pieces) << c.script;
        EXPECT_EQ(log.PieceIsReport(), c.reports) << c.script;
        EXPECT_EQ(log.HasReport(), std::find(c.reports.begin(), c.reports.end(), true) != c.reports.end()) << c.script;
    }
}

TEST(ReportLog, AppendAsksForTheEndOfThePassOncePerPass) {
    common::ReportLog log(kNoLimit, kDocument);
    EXPECT_TRUE(log.Append(1));
    EXPECT_FALSE(log.Append(1));
    log.StartReport();
    EXPECT_FALSE(log.Append(1));  // a new report, in the pass already under way
    log.EndPass();
    EXPECT_TRUE(log.Append(1));
}

TEST(ReportLog, CountsTheTextAndTheMemoryItTakes) {
    common::ReportLog log(kNoLimit, kDocument);
    log.Append(0);
    log.Append(20);
    EXPECT_EQ(log.TextBytes(), 1 + 21);
    EXPECT_EQ(log.HeldBytes(), log.HeldBytes(0) + log.HeldBytes(20));
    // A character a byte in the model and two in a view's document; a view that paints the
    // model's own lines holds them once.
    EXPECT_EQ(log.HeldBytes(20), 3 * 21 + common::ReportLog::kLineOverheadBytes);
    EXPECT_EQ(common::ReportLog(kNoLimit, common::ReportLog::CharBytes::ModelOnly).HeldBytes(20),
              21 + common::ReportLog::kLineOverheadBytes);

    // Set afresh, the text is counted from its lines.
    log.Reset({"abc", "", "de"});
    EXPECT_EQ(log.TextBytes(), 4 + 1 + 3);
    EXPECT_EQ(log.HeldBytes(), log.HeldBytes(3) + log.HeldBytes(0) + log.HeldBytes(2));
}

TEST(ReportLog, TextSetAfreshIsOneReportUnlessOnlyALineWasReplaced) {
    common::ReportLog log(kNoLimit, kDocument);
    Play(log, "aa|aaa");
    log.Reset(Lines(5));  // a line replaced in place
    EXPECT_EQ(log.PieceLines(), (Sizes{2, 3}));
    log.Reset(Lines(4));
    EXPECT_EQ(log.PieceLines(), (Sizes{4}));
    log.Append(10);  // in the same pass, still a piece of its own
    EXPECT_EQ(log.PieceLines(), (Sizes{4, 1}));
    EXPECT_EQ(log.PieceIsReport(), (Flags{true, false}));
    log.Reset(std::vector<std::string>{});
    EXPECT_TRUE(log.Empty());
}

TEST(ReportLog, EditsKeepTheReportsTheTextStillHas) {
    struct Case {
        std::size_t lines;  // after the user's edit
        Sizes reports;
    };
    // Reports of 2, 3 and 1 lines before the edit.
    const Case cases[] = {
        {6, {2, 3, 1}}, {5, {2, 3}}, {4, {2, 2}}, {2, {2}}, {1, {1}}, {0, {}},
        {8, {2, 3, 3}},  // typed lines join the newest report
    };
    for (const Case& c : cases) {
        common::ReportLog log(kNoLimit, kDocument);
        Play(log, "aa|aaa|a");
        log.Edited(Lines(c.lines, 4));
        EXPECT_EQ(log.PieceLines(), c.reports) << c.lines << " lines";
        EXPECT_EQ(log.TextBytes(), static_cast<int64_t>(5 * c.lines)) << c.lines << " lines";
    }
    common::ReportLog empty(kNoLimit, kDocument);
    empty.Edited(Lines(2));
    EXPECT_EQ(empty.PieceLines(), (Sizes{2}));
}

TEST(ReportLog, OverItsLimitDropsTheOldestWholeReportsToThreeQuarters) {
    // Five reports of one line each of 10 characters.
    const int64_t line = common::ReportLog(kNoLimit, kDocument).HeldBytes(10);
    struct Case {
        const char* name;
        int64_t limit;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"at the limit", 5 * line, 0},
        {"just over: down to three quarters", 5 * line - 1, 2},
        {"room for two", 2 * line + line / 2, 4},
        {"the newest stays whatever its size", 1, 4},
    };
    for (const Case& c : cases) {
        common::ReportLog log(c.limit, kDocument);
        Play(log, "[a|[a|[a|[a|[a");
        const common::ReportLog::Dropped dropped = log.DropOldReports();
        EXPECT_EQ(dropped.reports, c.dropped) << c.name;
        EXPECT_EQ(dropped.lines, c.dropped) << c.name;
        EXPECT_EQ(dropped.bytes, static_cast<int64_t>(11 * c.dropped)) << c.name;
        EXPECT_EQ(log.PieceLines(), Sizes(5 - c.dropped, 1)) << c.name;
        EXPECT_EQ(log.HeldBytes(), static_cast<int64_t>(5 - c.dropped) * line) << c.name;
        EXPECT_EQ(log.TextBytes() + log.DroppedBytes(), 5 * 11) << c.name;
        EXPECT_EQ(log.DroppedReports(), static_cast<int64_t>(c.dropped)) << c.name;
    }
}

TEST(ReportLog, DroppingKeepsTheNewestReportAndWhatFollowsIt) {
    const int64_t line = common::ReportLog(kNoLimit, kDocument).HeldBytes(10);
    common::ReportLog log(1, kDocument);
    Play(log, "a|[a|[a|a|a");  // a message, two reports, Stop's line, a message
    const common::ReportLog::Dropped dropped = log.DropOldReports();
    EXPECT_EQ(dropped.lines, 2u);
    EXPECT_EQ(dropped.reports, 1u);
    EXPECT_EQ(log.PieceLines(), (Sizes{1, 1, 1}));
    EXPECT_EQ(log.PieceIsReport(), (Flags{true, false, false}));
    EXPECT_EQ(log.HeldBytes(), 3 * line);
    // Without a report, the newest piece stays.
    common::ReportLog lines(1, kDocument);
    Play(lines, "a|a|a");
    EXPECT_EQ(lines.DropOldReports().lines, 2u);
    EXPECT_EQ(lines.DroppedReports(), 0);
}

TEST(ReportLog, DropsAddUpAndTheLimitIsNeverBelowOneByte) {
    common::ReportLog log(0, kDocument);
    EXPECT_EQ(log.LimitBytes(), 1);
    Play(log, "[aa|[a");
    EXPECT_EQ(log.DropOldReports().lines, 2u);
    Play(log, "|[aaa");
    EXPECT_EQ(log.DropOldReports().lines, 1u);
    EXPECT_EQ(log.DroppedReports(), 2);
    EXPECT_EQ(log.DroppedBytes(), 3 * 11);
    EXPECT_EQ(log.DropOldReports().reports, 0u);  // one report left, however large
}

TEST(ReportLog, LastReportIsTheNewestBracketedPieceWithoutTheBlankLinesAroundIt) {
    struct Case {
        const char* script;
        std::vector<std::string> lines;
        std::size_t first, last;
    };
    const Case cases[] = {
        {"", {}, 0, 0},
        {"[aa|[aaa", {"a", "", "", "b", ""}, 3, 4},
        {"[aa|[aa", {"a", "b", "", ""}, 4, 4},  // nothing but blank lines
        {"[aaa", {"a", "b", "c"}, 0, 3},
        // Stop's line and a message after the newest report; lines of no report at all.
        {"[aa|a|a", {"r", "", "Stop", "message"}, 0, 1},
        {"a[aa", {"message", "", "r"}, 2, 3},
        {"aa|a", {"a", "b", "c"}, 3, 3},
    };
    for (const Case& c : cases) {
        common::ReportLog log(kNoLimit, kDocument);
        Play(log, c.script);
        const auto [first, last] = log.LastReport(c.lines);
        EXPECT_EQ(first, c.first) << c.script;
        EXPECT_EQ(last, c.last) << c.script;
    }
}

}  // namespace
