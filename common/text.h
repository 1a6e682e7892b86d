// The run time's text and number services: printf-style formatting, integer conversion,
// rounding, comma-text splitting and the current date and time.
#pragma once

#include <cstdint>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// printf-style formatting into a string ("%d", "%.02d", "%3d", "%s").
std::string Sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A real number as "%*.*f" prints it, with `separator` as the decimal separator. An exact
// binary half rounds to even, as printf does (4.125 with two decimals prints 4.12).
std::string FormatReal(double value, int width, int decimals, char separator);

// The integer in a text: optional blanks before it, an optional sign, decimal digits, nothing
// after, within the signed 32-bit range. False for anything else.
bool TryStrToInt(std::string_view text, int32_t& value);
// As TryStrToInt, raising "'%s' is not a valid integer value" for a text that is no integer.
int32_t StrToInt(std::string_view text);

// Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4). A value beyond
// the 64-bit range (or not a number) is an invalid floating-point operation.
int64_t RoundHalfEven(double value);

// Splits a comma list: commas and blanks separate items, double quotes group an item (a doubled
// quote inside stands for one quote). An empty item between two commas is kept; a separator
// at the end adds none.
std::vector<std::string> SplitCommaText(std::string_view text);

// Replaces every occurrence of `from` in text by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Text a message shows as it is, except what would act on a terminal or hide the rest:
// every control character (NUL, tab, escape, bell, DEL, the C1 controls) and every byte that
// is no part of a UTF-8 character is written as \xHH, byte by byte ("\x1b[31m", "ab\x00cd").
// Text without such bytes comes back unchanged.
std::string EscapedText(std::string_view text);

// An item the user typed or a file held, as every message quotes it: in single quotes, escaped
// as EscapedText does, and, when its shown form is longer than `length` characters (a whole
// pasted text, say), cut to its first characters followed by "...", so a message stays one
// readable line. A character or an escape is never cut in two.
inline constexpr std::size_t kQuotedItemLength = 64;
// A file's path keeps more of itself: its folders are what tell two paths apart.
inline constexpr std::size_t kQuotedPathLength = 256;
std::string QuotedItem(std::string_view item, std::size_t length = kQuotedItemLength);

// The local date and time in the environment's short-date and long-time formats. The locale is
// loaded once, when the clock text is made; every report's timestamp then only formats.
class LocalClockText {
public:
    LocalClockText();
    std::string Now();

private:
    std::ostringstream out_;
};

// The same, from one clock text kept per thread.
std::string LocalDateTimeText();

}  // namespace common
