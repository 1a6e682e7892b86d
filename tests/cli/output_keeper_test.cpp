// planner-cli's output memo: every line reaches the output, the memo keeps only its newest
// reports within its limit, and the last lines a handler reads stay whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cli/cli_host.h"
#include "cli/output_keeper.h"
#include "common/controls.h"

namespace {

struct ClosedFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string Contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

std::string Line(int report, int line) { return "report " + std::to_string(report) + " line " + std::to_string(line); }

TEST(OutputKeeper, KeepsTheNewestReportsWithinItsLimitAndPrintsEveryLine) {
    constexpr int64_t kLimit = 4096;
    std::unique_ptr<std::FILE, ClosedFile> out(std::tmpfile());
    common::Memo memo("GridMemo");
    cli::CliHost host;
    cli::OutputKeeper keeper(memo, host, out.get(), kLimit);

    // A search's reports, a pump between each two.
    std::string printed;
    for (int report = 0; report < 2000; ++report) {
        host.ProcessMessages();
        for (int line = 0; line < 5; ++line) {
            memo.Append(Line(report, line));
            printed += Line(report, line) + "\n";
        }
        ASSERT_LE(keeper.Log().HeldBytes(), kLimit) << report;
    }
    EXPECT_EQ(Contents(out.get()), printed);
    EXPECT_LT(memo.Count(), 100u);
    EXPECT_EQ(memo.Count() % 5, 0u);  // whole reports only
    for (int line = 0; line < 5; ++line) EXPECT_EQ(memo.Line(memo.Count() - 5 + line), Line(1999, line));

    // A report larger than the limit stays whole while it is the newest.
    keeper.EndPass();
    for (int line = 0; line < 400; ++line) memo.Append(Line(2000, line));
    ASSERT_GE(memo.Count(), 400u);
    EXPECT_EQ(memo.Line(memo.Count() - 400), Line(2000, 0));

    // A line appended by the next action is the last line the next handler reads.
    keeper.EndPass();
    memo.Append("x12,13");
    EXPECT_EQ(memo.Line(memo.Count() - 1), "x12,13");
    EXPECT_LE(keeper.Log().HeldBytes(), kLimit);
}

TEST(OutputKeeper, ALineSetOrAnUpdateBracketStartsAReport) {
    std::unique_ptr<std::FILE, ClosedFile> out(std::tmpfile());
    common::Memo memo("GridMemo");
    cli::CliHost host;
    cli::OutputKeeper keeper(memo, host, out.get(), 1 << 20);
    memo.SetText("a\nb\nc");
    memo.Append("d");
    {
        common::MemoUpdate update(memo);
        memo.Append("e");
        memo.Append("f");
    }
    EXPECT_EQ(keeper.Log().PieceLines(), (std::vector<std::size_t>{3, 1, 2}));
    EXPECT_EQ(Contents(out.get()), "d\ne\nf\n");  // what was set is no output
}

}  // namespace
