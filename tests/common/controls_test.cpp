/*
 * Tests the SpinEdit, Memo and Button controls directly, without a host. A spin edit reads its
 * value from its text and clamps only on Leave or SetValue. A memo splits text into lines,
 * replaces lines or ranges, keeps held last lines below later appends, and nests update mode. The
 * handlers OnChange, OnReset, OnAppend, OnUpdateMode and OnClick are counted or recorded to show
 * when each control calls them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls.h"
#include "common/errors.h"

namespace {

using common::Memo;
using common::SpinEdit;
using Lines = std::vector<std::string>;

TEST(SpinEdit, ValueIsTheIntegerInItsTextOrTheMinimum) {
    SpinEdit spin("s", 2, 999, 3);
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {{"17", 17}, {"abc", 2}, {"", 2}, {"1.5", 2}, {"0", 0}, {"5000", 5000}, {"-4", -4}};
    for (const Case& c : cases) {
        spin.SetText(c.text);
        EXPECT_EQ(spin.Value(), c.value) << c.text;
    }
    // Seven texts were set, so the handler ran seven times, whether or not the value changed.
    EXPECT_EQ(changes, 7) << "every typed text runs the change handler";
}

TEST(SpinEdit, LeaveBringsTheValueIntoRange) {
    struct Case {
        const char* typed;
        const char* after;
    } cases[] = {{"0", "2"}, {"5000", "999"}, {"50", "50"}, {"abc", "abc"}};
    for (const Case& c : cases) {
        SpinEdit spin("s", 2, 999, 3);
        spin.SetText(c.typed);
        spin.Leave();
        EXPECT_EQ(spin.Text(), c.after) << c.typed;
    }
}

TEST(SpinEdit, SetValueClampsWhenBounded) {
    SpinEdit spin("s", 1, 10, 5);
    // SetValue clamps at once into 1 to 10, unlike SetText.
    spin.SetValue(0);
    EXPECT_EQ(spin.Text(), "1");
    spin.SetValue(11);
    EXPECT_EQ(spin.Text(), "10");
}

TEST(SpinEdit, EqualBoundsMeanNoBounds) {
    SpinEdit spin("s", 0, 0, 1000);
    EXPECT_FALSE(spin.Bounded());
    spin.SetText("-123456");
    spin.Leave();
    EXPECT_EQ(spin.Value(), -123456);
    spin.SetValue(2147483647);
    EXPECT_EQ(spin.Value(), 2147483647);
    spin.SetText("x");
    // Unbounded, text that is no number falls back to the minimum, which is 0 here.
    EXPECT_EQ(spin.Value(), 0);
}

TEST(Memo, AppendSplitsLineBreaks) {
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\r\n", {"a", ""}},  // a final line break leaves one empty line
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"\r\n", {"", ""}},
    };
    for (const Case& c : cases) {
        Memo memo("m");
        // A first line is added beforehand, so each case shows that Append adds lines after it
        // rather than joining them to it.
        memo.Append("first");
        memo.Append(c.text);
        Lines expected = {"first"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(memo.Lines(), expected) << "'" << c.text << "'";
    }
}

TEST(Memo, SetTextReplaceAndRangeChecks) {
    Memo memo("m");
    // Unlike Append, SetText drops the empty line after a final break. Text then ends every line
    // with "\n".
    memo.SetText("x\r\ny\r\n");
    EXPECT_EQ(memo.Lines(), (Lines{"x", "y"}));
    memo.ReplaceLine(1, "z");
    EXPECT_EQ(memo.Text(), "x\nz\n");
    // Index 2 is past the last of two lines, so ReplaceLine and Line refuse it.
    EXPECT_THROW(memo.ReplaceLine(2, "w"), common::RangeError);
    EXPECT_THROW(memo.Line(2), common::RangeError);
    memo.Clear();
    EXPECT_EQ(memo.Count(), 0u);
}

TEST(Memo, LinesKeepTheirTextThroughReplacesAndDrops) {
    Memo memo("m");
    memo.SetText("alpha\n\nbeta\ngamma");
    memo.ReplaceLine(0, "a");
    memo.ReplaceLine(1, "a longer line than it was");
    EXPECT_EQ(memo.Lines(), (Lines{"a", "a longer line than it was", "beta", "gamma"}));
    memo.RemoveFirstLines(2);
    memo.Append("delta");
    EXPECT_EQ(memo.Lines(), (Lines{"beta", "gamma", "delta"}));
    // Each append copies the memo's own last line while the memo grows, so 3 + 20 = 23 lines, the
    // last still "delta".
    for (int i = 0; i < 20; ++i) memo.Append(memo.Line(memo.Count() - 1));  // its own line, as it grows
    EXPECT_EQ(memo.Count(), 23u);
    EXPECT_EQ(memo.Line(22), "delta");
    // Removing more lines than there are empties the memo rather than failing.
    memo.RemoveFirstLines(99);
    EXPECT_EQ(memo.Count(), 0u);
}

TEST(Memo, ReplaceLinesPutsLinesInPlaceOfARangeAndEndsTheHold) {
    struct Case {
        const char* name;
        std::size_t first, count;
        Lines lines, after;
    };
    // Each case starts from "a", "b", "c" and replaces the lines from `first` up to `first +
    // count`. A `first` of 3, the line count, with a count of 0 appends at the end.
    const std::vector<Case> cases = {
        {"a line by one", 1, 1, {"B"}, {"a", "B", "c"}},
        {"a line by two", 1, 1, {"b1", "b2"}, {"a", "b1", "b2", "c"}},
        {"two lines by one", 0, 2, {"ab"}, {"ab", "c"}},
        {"lines put in before a line", 1, 0, {"x", "y"}, {"a", "x", "y", "b", "c"}},
        {"lines put in after the last", 3, 0, {"d"}, {"a", "b", "c", "d"}},
        {"lines taken out", 1, 2, {}, {"a"}},
        {"every line", 0, 3, {""}, {""}},
    };
    for (const Case& c : cases) {
        Memo memo("m");
        int resets = 0;
        memo.OnReset = [&resets] { ++resets; };
        memo.SetText("a\nb\nc");
        memo.HoldLastLines(1);
        // The count is reset after SetText and the hold, so only the ReplaceLines call is counted,
        // and it must reset exactly once.
        resets = 0;
        memo.ReplaceLines(c.first, c.count, c.lines);
        EXPECT_EQ(memo.Lines(), c.after) << c.name;
        EXPECT_EQ(resets, 1) << c.name;
        EXPECT_EQ(memo.HeldLines(), 0u) << c.name;
        memo.Append("z");  // the lines that follow still end where they should
        EXPECT_EQ(memo.Line(memo.Count() - 1), "z") << c.name;
    }
    Memo memo("m");
    memo.SetText("a\nb");
    // 1 + 2 goes past two lines, and a start of 3 lies beyond the end. Both are refused with the
    // lines untouched.
    EXPECT_THROW(memo.ReplaceLines(1, 2, {"x"}), common::RangeError);
    EXPECT_THROW(memo.ReplaceLines(3, 0, {"x"}), common::RangeError);
    EXPECT_EQ(memo.Lines(), (Lines{"a", "b"}));
}

TEST(Memo, AppendsGoBeforeTheLinesHeldUntilTheLinesChangeOtherwise) {
    Memo memo("m");
    std::vector<std::string> appended;
    memo.OnAppend = [&appended](std::string_view line) { appended.emplace_back(line); };
    memo.SetText("report\nx1");
    // Holding "x1" keeps it last: the two appended lines go in above it.
    memo.HoldLastLines(1);
    memo.Append("next\nreport");
    EXPECT_EQ(memo.Lines(), (Lines{"report", "next", "report", "x1"}));
    // OnAppend sees each new line alone, never the held line below them.
    EXPECT_EQ(appended, (Lines{"next", "report"}));
    memo.RemoveFirstLines(1);  // dropping the oldest keeps the hold
    memo.Append("more");
    EXPECT_EQ(memo.Lines(), (Lines{"next", "report", "more", "x1"}));
    // ReplaceLine ends the hold, so "after" goes to the very end.
    memo.ReplaceLine(3, "x12,13");  // any other change ends it
    memo.Append("after");
    EXPECT_EQ(memo.Line(memo.Count() - 1), "after");
    memo.HoldLastLines(9);  // no more than there are
    // The hold is cut down to the line count.
    EXPECT_EQ(memo.HeldLines(), memo.Count());
    memo.Clear();
    EXPECT_EQ(memo.HeldLines(), 0u);
}

TEST(Memo, UpdateModeNestsAndEndsOnScopeExit) {
    Memo memo("m");
    std::vector<bool> modes;
    memo.OnUpdateMode = [&](bool on) { modes.push_back(on); };
    try {
        // With two nested updates, OnUpdateMode fires only when the outer one starts and ends. The
        // throw shows that the destructors end update mode while the stack unwinds.
        common::MemoUpdate outer(memo);
        common::MemoUpdate inner(memo);
        EXPECT_TRUE(memo.Updating());
        throw common::RangeError();
    } catch (const common::RangeError&) {
    }
    EXPECT_FALSE(memo.Updating());
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST(Button, DisabledButtonDoesNothing) {
    common::Button button("b", "Go");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    // Only this click counts. After SetEnabled(false), Click does not run OnClick.
    button.Click();
    button.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
