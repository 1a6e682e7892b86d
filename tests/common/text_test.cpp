/*
 * Checks the text helpers: printf-style formatting, fixed-point numbers with a chosen decimal
 * separator, strict integer parsing, round-half-to-even, splitting a comma- or blank-separated
 * list with quotes, and replacing every occurrence of a substring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/text.h"

namespace {

using namespace common;
using Items = std::vector<std::string>;

TEST(Sprintf, FormatsLikePrintf) {
    // Precision .02 sets a minimum of two digits, so 5 becomes 05 while 123 is left whole.
    EXPECT_EQ(Sprintf("%.02d ", 5), "05 ");
    EXPECT_EQ(Sprintf("%.02d", 123), "123");
    EXPECT_EQ(Sprintf("%.02d", 0), "00");
    EXPECT_EQ(Sprintf("T%2d g %3d to %3d: %d\t", 1, 3, 4, 16), "T 1 g   3 to   4: 16\t");
    EXPECT_EQ(Sprintf("%s|%d", "ab", -7), "ab|-7");
}

TEST(Sprintf, LongTextIsNotCut) {
    const std::string long_text(1000, 'x');
    EXPECT_EQ(Sprintf("<%s>", long_text.c_str()), "<" + long_text + ">");
}

// Width is a minimum, so 1234.50 keeps all seven characters, and the separator takes the place of
// the point.
TEST(FormatReal, WidthDecimalsAndSeparator) {
    struct Case {
        double value;
        int width, decimals;
        char separator;
        const char* text;
    } cases[] = {
        {4.125, 6, 2, '.', "  4.12"},  // an exact binary half rounds to even
        {4.375, 6, 2, '.', "  4.38"},
        {-1.0, 6, 2, '.', " -1.00"},
        {16.0, 4, 2, ',', "16,00"},
        {2.5, 4, 2, ',', "2,50"},
        {1234.5, 6, 2, '.', "1234.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReal(c.value, c.width, c.decimals, c.separator), c.text) << c.value;
}

// Leading blanks and a sign are accepted, trailing blanks or any other character are not, and
// values outside 32 bits fail rather than wrap.
TEST(StrToInt, ValidAndInvalidTexts) {
    struct Case {
        const char* text;
        bool valid;
        int32_t value;
    } cases[] = {
        {"0", true, 0},          {"42", true, 42},       {"-42", true, -42},
        {"+7", true, 7},         {"  9", true, 9},       {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},          {" ", false, 0},        {"-", false, 0},
        {"5 ", false, 0},        {"5x", false, 0},       {"1.5", false, 0},
        {"abc", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel 12345 shows whether a failed conversion touched the output.
        int32_t value = 12345;
        EXPECT_EQ(TryStrToInt(c.text, value), c.valid) << "'" << c.text << "'";
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            EXPECT_EQ(value, 12345) << "a failed conversion leaves the value alone";
        }
    }
}

TEST(StrToInt, ErrorQuotesTheText) {
    for (const char* text : {"", "5x", "abc def"}) {
        // FAIL ends the test if StrToInt does not throw; otherwise the message must quote the text
        // exactly, the empty text as ''.
        try {
            StrToInt(text);
            FAIL() << text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int64_t rounded;
    } cases[] = {{2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},
                 {1.5, 2},   {2.4999, 2}, {2.5001, 3}, {192.08, 192}, {-0.4, 0}};
    // 192.08 shows that non-halves go to the nearest integer, and -0.4 gives 0.
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, ValuesBeyondSixtyFourBitsAreInvalid) {
    // 1e19 lies past the int64 maximum of about 9.22e18, so it, its negative and a NaN all throw
    // instead of rounding.
    EXPECT_THROW(RoundHalfEven(1e19), RuntimeError);
    EXPECT_THROW(RoundHalfEven(-1e19), RuntimeError);
    EXPECT_THROW(RoundHalfEven(std::nan("")), RuntimeError);
}

// Blanks separate like commas and are trimmed, a doubled quote inside quotes gives one quote
// character, a trailing separator adds nothing, but a leading comma or two in a row keep an empty
// item.
TEST(SplitCommaText, SeparatorsQuotesAndBlanks) {
    struct Case {
        const char* text;
        Items items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"5", {"5"}},
        {"5,5,", {"5", "5"}},  // a separator at the end adds no item
        {"5,,5", {"5", "", "5"}},  // an empty item between two commas is kept
        {"134,279,568", {"134", "279", "568"}},
        {"134 279", {"134", "279"}},  // blanks separate too
        {"  8 , 8 ", {"8", "8"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {",5", {"", "5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.items) << "'" << c.text << "'";
}

TEST(ReplaceAll, EveryOccurrence) {
    EXPECT_EQ(ReplaceAll("5;5;", ";", ","), "5,5,");
    // The inserted text is not searched again, so "aaa" grows once to six letters instead of
    // looping; an empty pattern changes nothing.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

}  // namespace
