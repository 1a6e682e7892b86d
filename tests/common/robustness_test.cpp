// The run time's guards against hostile sizes and texts: the memory estimate, the items
// messages quote, and the pacing of the clock in a search's pump.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/clock_pacer.h"
#include "common/errors.h"
#include "common/event_settings.h"
#include "common/memory.h"
#include "common/text.h"

namespace {

using namespace common;

TEST(MemoryEstimate, OverflowIsOutOfMemoryAndNegativeSizesAreRangeErrors) {
    MemoryEstimate small;
    small.Add(1000, 4);
    small.Add(10, 10, 8);
    small.AddMemoLines(2, 10);
    EXPECT_EQ(small.Bytes(), 4000u + 800u + 2 * (MemoryEstimate::kMemoLineBytes + 10 * MemoryEstimate::kMemoCharBytes));
    EXPECT_NO_THROW(small.Check());

    auto message = [](auto add) {
        try {
            MemoryEstimate need;
            add(need);
            need.Check();
        } catch (const RuntimeError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(INT64_MAX, 4); }), kOutOfMemory);
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(INT64_MAX, INT64_MAX, 1); }), kOutOfMemory);
    EXPECT_EQ(message([](MemoryEstimate& n) { n.AddMemoLines(2, INT64_MAX); }), kOutOfMemory);
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(2147483647, 2147483647, 4); }), kOutOfMemory);
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(-1, 4); }), "Range check error");
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(3, -1, 4); }), "Range check error");
    // Beyond what the process may take, never beyond the physical memory.
    EXPECT_EQ(message([](MemoryEstimate& n) { n.Add(int64_t{1} << 50, 1); }), kOutOfMemory);
    EXPECT_GT(AvailableMemory(), 0u);
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(QuotedItem, LongItemsAreCutControlsEscapedOrdinaryOnesKept) {
    using namespace std::string_literals;
    struct Case {
        std::string item, shown;
    } cases[] = {
        {"", "''"},
        {"8,8;8", "'8,8;8'"},
        {"Teams \xc3\xa9", "'Teams \xc3\xa9'"},
        {std::string(64, 'x'), "'" + std::string(64, 'x') + "'"},
        {std::string(65, 'x'), "'" + std::string(61, 'x') + "...'"},
        {std::string(100000, '1'), "'" + std::string(61, '1') + "...'"},
        // Characters are counted, not bytes, and a character of several bytes is never cut in two.
        {Repeat("\xc3\xa9", 64), "'" + Repeat("\xc3\xa9", 64) + "'"},
        {Repeat("\xc3\xa9", 100), "'" + Repeat("\xc3\xa9", 61) + "...'"},
        {std::string(60, 'x') + "\xc3\xa9\xc3\xa9" + std::string(10, 'x'), "'" + std::string(60, 'x') + "\xc3\xa9...'"},
        // A NUL byte, escape sequences, bells, tabs, DEL and the C1 controls are shown escaped.
        {"ab\0cd"s, "'ab\\x00cd'"},
        {"\x1b[31mred\a", "'\\x1b[31mred\\x07'"},
        {"a\tb\r\n\x7f", "'a\\x09b\\x0d\\x0a\\x7f'"},
        {"\xc2\x9b" "2J", "'\\xc2\\x9b2J'"},
        // Bytes that are no UTF-8: a stray continuation byte, an overlong form, a surrogate, a cut sequence.
        {"\x80\xc0\xaf\xed\xa0\x80\xe2\x82", "'\\x80\\xc0\\xaf\\xed\\xa0\\x80\\xe2\\x82'"},
        // An escape is never cut in two: it counts four characters.
        {std::string(59, 'x') + "\x1b\x1b", "'" + std::string(59, 'x') + "...'"},
        {std::string(60, 'x') + "\x1b", "'" + std::string(60, 'x') + "\\x1b'"},
        {std::string(100000, '\0'), "'" + Repeat("\\x00", 15) + "...'"},
        {std::string(40, '\xc3'), "'" + Repeat("\\xc3", 15) + "...'"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedItem(c.item), c.shown) << EscapedText(c.item);
    EXPECT_EQ(QuotedItem("/a/long/path", 8), "'/a/lo...'");
    EXPECT_EQ(EscapedText("Teams 7\x1b]0;title\a"), "Teams 7\\x1b]0;title\\x07");
    EXPECT_EQ(EscapedText(std::string(100000, 'x')), std::string(100000, 'x'));
    try {
        StrToInt(std::string(100000, '7') + "x");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + std::string(61, '7') + "...' is not a valid integer value");
    }
    try {
        StrToInt("12a");
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(std::string(e.what()), "'12a' is not a valid integer value");
    }
    // The event's fields quote what was typed the same way.
    EventSettings event;
    event.EventDate.SetText("2026\x1b[2J" + std::string(100, '1'));
    try {
        event.Times();
        FAIL();
    } catch (const RuntimeError& e) {
        const std::string shown = "The event date '2026\\x1b[2J" + std::string(50, '1') + "...' is no date:";
        EXPECT_EQ(std::string(e.what()).substr(0, shown.size()), shown);
    }
}

// A clock the test moves: every trial costs `step`.
std::chrono::steady_clock::time_point fakeNow{};
std::chrono::steady_clock::time_point FakeClock() { return fakeNow; }

struct Reads {
    int64_t count = 0;
    std::chrono::nanoseconds longestGap{0};  // the longest time between two reads
};

Reads RunTrials(ClockPacer& pacer, int64_t trials, std::chrono::nanoseconds step) {
    Reads reads;
    auto last = fakeNow;
    for (int64_t i = 0; i < trials; ++i) {
        fakeNow += step;
        if (pacer.Due()) {
            ++reads.count;
            reads.longestGap = std::max<std::chrono::nanoseconds>(reads.longestGap, fakeNow - last);
            last = fakeNow;
        }
    }
    return reads;
}

TEST(ClockPacer, ReadsTheClockByElapsedTime) {
    using namespace std::chrono_literals;
    ClockPacer pacer(2ms, &FakeClock);
    pacer.Restart();
    // Fast trials (100 ns): read about every interval, not at every trial.
    const Reads fast = RunTrials(pacer, 10'000'000, 100ns);
    EXPECT_LT(fast.count, 1000);
    EXPECT_LE(fast.longestGap, 4ms);
    // Trials fifty times slower (the first trials after an improvement move much more): one
    // gap of up to fifty intervals, then back to about one interval.
    const Reads slower = RunTrials(pacer, 50, 5us);
    const Reads settled = RunTrials(pacer, 1'000'000, 5us);
    EXPECT_LE(std::max(slower.longestGap, settled.longestGap), 200ms);
    EXPECT_LE(RunTrials(pacer, 1'000'000, 5us).longestGap, 4ms);
    // Slow trials (half a second each) after a restart: every trial reads the clock.
    pacer.Restart();
    const Reads slow = RunTrials(pacer, 20, 500ms);
    EXPECT_EQ(slow.count, 20);
    EXPECT_EQ(pacer.Stride(), 1);
    // Very fast trials: batches grow to the cap and no further.
    RunTrials(pacer, 10'000'000, 1ns);
    EXPECT_EQ(pacer.Stride(), ClockPacer::kMaxStride);
}

}  // namespace
