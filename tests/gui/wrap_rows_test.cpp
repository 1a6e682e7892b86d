// Where a wrapped line breaks into rows, for the view's width in characters.
#include "gui/wrap_rows.h"

#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

namespace {

// starts holds the column where each row begins, so its size is the row count.
struct WrapCase {
    const char* name;
    std::string line;
    int columns;
    std::vector<int> starts;
};

TEST(WrapRows, BreakAfterTheLastSpaceThatFitsOrWithinALongWord) {
    const std::vector<WrapCase> cases = {
        {"a line no wider than a row", "abc", 5, {0}},
        {"exactly a row", "abcde", 5, {0}},
        {"a space just past the edge ends the row", "ab cd ef", 5, {0, 6}},
        {"back to the last space in the row", "ab cdef gh", 5, {0, 3, 8}},
        {"a word longer than a row breaks anywhere", "abcdefgh", 3, {0, 3, 6}},
        {"a trailing space past the edge adds no row", "abc ", 3, {0}},
        {"a row starting with a space keeps it", " abcdef", 3, {0, 3, 6}},
        {"a grid line breaks between its teams", "01 02 04; 02 03 05; 03 04 06;", 12, {0, 13, 26}},
    };
    for (const WrapCase& c : cases) {
        // For "ab cdef gh" in 5 columns, the first row could hold "ab cd" but breaks after the
        // space at column 2, so rows start at 0, 3 and 8. WrapRowCount takes the std::string, and
        // its count must agree with the number of starts.
        EXPECT_EQ(gui::WrapRowStarts(QString::fromStdString(c.line), c.columns), c.starts) << c.name;
        EXPECT_EQ(gui::WrapRowCount(c.line, c.columns), static_cast<int>(c.starts.size())) << c.name;
    }
}

}  // namespace
