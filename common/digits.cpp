#include "digits.h"

#include "errors.h"

namespace common {

int32_t DigitValue(std::string_view text) {
    if (text.empty()) ThrowRangeError();
    const char c = text.front();
    if (c >= '0' && c <= '9') return c - 48;
    if (c >= 'A' && c <= 'Z') return c - 28;
    if (c >= 'a' && c <= 'z') return c - 87;
    return -1;
}

char DigitChar(int32_t n) {
    if (n < 0) return '*';
    const int64_t code = n < 10 ? 48 + int64_t{n} : 87 + int64_t{n};
    // Past "~" the character table holds no printable one-column characters (a control
    // character or a byte that is no text would break the report's columns), so every larger
    // count shares one mark.
    return code <= '~' ? static_cast<char>(code) : '*';
}

}  // namespace common
