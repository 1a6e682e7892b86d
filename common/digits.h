// Team digits: one character for a small number, as rulers and starter lines write offsets.
// "0"-"9" are 0 to 9, "a"-"z" 10 to 35, "A"-"Z" 37 to 62 (no character stands for 36).
#pragma once

#include <cstdint>
#include <string_view>

namespace common {

// The value of the first character of a non-empty text; -1 for a character outside the
// alphabet. An empty text has no first character and raises the range error.
int32_t DigitValue(std::string_view text);

// The character a report shows for a count: "0"-"9", "a"-"z" for 10 to 35, then the characters
// that follow "z" up to "~" (39); "*" for any larger or negative count.
char DigitChar(int32_t n);

}  // namespace common
