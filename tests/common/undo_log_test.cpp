#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/undo_log.h"

namespace {

using common::UndoLog;

// Entries of every logged width, written several times each, come back to their values before
// the first write; writes made while not recording stay.
TEST(UndoLog, UndoPutsBackEveryWidthInReverse) {
    UndoLog log;
    uint8_t flag = 1;
    int32_t count = 10;
    float share = 0.5f;
    int64_t total = -7;
    double cost = 2.25;
    std::vector<int32_t> table(3000, 0);

    count = 11;  // before recording: stays
    log.Record(true);
    log.Set(flag, uint8_t{0});
    log.Set(count, 12);
    log.Set(count, 13);  // the same entry twice: the first old value wins
    log.Set(share, 0.75f);
    log.Set(total, int64_t{1} << 40);
    log.Set(cost, -1.0);
    log.Set(cost, 3.5);
    for (std::size_t i = 0; i < table.size(); ++i) log.Set(table[i], static_cast<int32_t>(i) + 1);  // past the first growth
    log.Set(table[5], 99);
    log.Record(false);
    log.Set(total, int64_t{5});  // not recorded: undone only through the recorded writes before it
    EXPECT_EQ(count, 13);

    log.Undo();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(share, 0.5f);
    EXPECT_EQ(total, -7);
    EXPECT_EQ(cost, 2.25);
    EXPECT_EQ(table, std::vector<int32_t>(3000, 0));

    // An undo leaves the log empty: a second one changes nothing.
    count = 20;
    log.Undo();
    EXPECT_EQ(count, 20);
}

// Clear keeps the writes made so far and forgets them, so that a later undo goes back only to
// the clear; Reserve changes nothing of what is logged.
TEST(UndoLog, ClearKeepsWritesAndStartsAfresh) {
    UndoLog log;
    log.Reserve(4);
    int32_t a = 1;
    uint64_t b = 2;
    log.Record(true);
    EXPECT_TRUE(log.Recording());
    log.Set(a, 5);
    log.Set(b, uint64_t{6});
    log.Clear();
    log.Set(a, 7);
    log.Undo();
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6u);
}

}  // namespace
