// Whether a line of report text is ASCII: one byte a character, one column in a fixed-pitch
// font. Eight bytes at a time, so a report's long lines are checked at the speed they are
// copied.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace gui {

inline bool IsAscii(std::string_view line) {
    const char* p = line.data();
    const char* const end = p + line.size();
    uint64_t any = 0;
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; p < end; ++p) any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080u) == 0;
}

}  // namespace gui
