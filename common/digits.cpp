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
    const uint32_t code = n < 10 ? 48u + static_cast<uint32_t>(n) : 87u + static_cast<uint32_t>(n);
    return static_cast<char>(static_cast<unsigned char>(code & 0xFFu));
}

}  // namespace common
