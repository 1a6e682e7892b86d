/*
 * Text helpers for messages and the comma-list syntax: printf-style and fixed-point formatting
 * that ignores the locale's decimal point, strict integer parsing, half-to-even rounding,
 * comma-list splitting, and display of arbitrary bytes with UTF-8 checks and escapes. EscapedText
 * and QuotedItem share one walk, ForEachShown, built on Utf8Length, and LocalDateTimeText keeps
 * one LocalClockText per thread.
 */
#include "text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>
#include <iomanip>

#include "errors.h"

namespace common {

std::string Sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf consumes args, so this copy is kept for a second pass when the text
    // outgrows the 256-byte buffer.
    va_copy(again, args);
    char small[256];
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        throw RuntimeError("Invalid format");
    }
    std::string text;
    if (static_cast<std::size_t>(length) < sizeof small) {
        text.assign(small, static_cast<std::size_t>(length));
    } else {
        text.resize(static_cast<std::size_t>(length));
        // length excludes the terminating null; size() + 1 lets vsnprintf place it on the string's
        // own terminator.
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

std::string FormatReal(double value, int width, int decimals, char separator) {
    // to_chars prints as printf's "%.*f" does, but never takes the decimal point from the
    // process's locale (a window's toolkit may have switched that to the user's).
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    // A failed conversion yields "?"; 3.14159 with width 8, 2 decimals and ',' gives "    3,14",
    // and text longer than width is never cut.
    std::string text = result.ec == std::errc() ? std::string(digits, result.ptr) : std::string("?");
    if (separator != '.') {
        const auto point = text.find('.');
        if (point != std::string::npos) text[point] = separator;
    }
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // An empty text, blanks alone or a bare sign fail here, and trailing blanks fail in the loop
    // below; value changes only on success.
    if (i == text.size()) return false;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        // The cap lets "-2147483648" through and stops a long digit run before it overflows;
        // "2147483648" is then rejected by the positive limit below.
        if (magnitude > 2147483648LL) return false;
    }
    const int64_t v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL) return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(std::string_view text) {
    int32_t value;
    if (!TryStrToInt(text, value)) ThrowNotAnInteger(std::string(text));
    return value;
}

int64_t RoundHalfEven(double value) {
    // nearbyint rounds in the current mode, which is to nearest with ties to even.
    const double r = std::nearbyint(value);
    // The negated test also rejects NaN; the bounds are ±2^63, and 2.5 gives 2 while 3.5 gives 4.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) ThrowInvalidFloatOperation();
    return static_cast<int64_t>(r);
}

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> items;
    // Blanks are characters 1 … 32; a NUL is no blank and ends the list.
    auto blank = [](char c) { return c >= 1 && c <= ' '; };
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && blank(text[p])) ++p;
    while (p < n) {
        std::string item;
        // A quoted item keeps blanks and commas, "" inside it gives one quote, and an unterminated
        // quote takes the rest of the text.
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && !blank(text[p]) && text[p] != ',' && text[p] != '\0') ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        while (p < n && blank(text[p])) ++p;
        // Only one comma is consumed, so "a,,b" gives a, an empty item and b, while a trailing
        // comma adds no item.
        if (p < n && text[p] == ',') {
            do ++p;
            while (p < n && blank(text[p]));
        }
        if (p < n && text[p] == '\0') break;
    }
    return items;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Scanning resumes after the inserted text, so a `to` that contains `from` is not replaced
        // again.
        at += to.size();
    }
    return text;
}

namespace {

// The length of the UTF-8 character at text[at], or 0 when the bytes there are none (a stray
// continuation byte, an overlong form, a surrogate, a sequence cut short).
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length;
    // Leads C0, C1, F5 and above and stray continuation bytes fall to 0; the narrowed second-byte
    // ranges for E0, ED, F0 and F4 exclude overlong forms, surrogates and code points above
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// The characters of a text one by one as a message shows them: `shown` is the character, or
// its escape; `width` how many characters it takes on the screen.
template <class Visit>
void ForEachShown(std::string_view text, Visit visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Utf8Length(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        // Controls are the C0 bytes, DEL, and the C1 characters U+0080 … U+009F, which UTF-8
        // encodes as C2 80 … C2 9F.
        const bool control = (length == 1 && (lead < 0x20 || lead == 0x7F)) ||
                             (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
        if (length == 0 || control) {
            // A bad sequence is escaped one byte at a time so the walk can find the next valid
            // character; each escaped byte takes four characters on screen.
            const std::size_t bytes = length == 0 ? 1 : length;
            std::string escape;
            for (std::size_t i = 0; i < bytes; ++i)
                escape += Sprintf("\\x%02x", static_cast<unsigned char>(text[at + i]));
            if (!visit(std::string_view(escape), escape.size())) return;
            at += bytes;
        } else {
            if (!visit(text.substr(at, length), std::size_t{1})) return;
            at += length;
        }
    }
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    ForEachShown(text, [&](std::string_view piece, std::size_t) {
        shown += piece;
        return true;
    });
    return shown;
}

std::string QuotedItem(std::string_view item, std::size_t length) {
    constexpr std::string_view ellipsis = "...";
    // kept is the width left beside the "...", and cut records where the text reaches it, so a cut
    // item and its ellipsis fit in length: length 10 and twelve letters give 'abcdefg...'. An
    // escape wider than what remains is dropped whole.
    const std::size_t kept = length > ellipsis.size() ? length - ellipsis.size() : 0;
    std::string shown = "'";
    std::size_t width = 0;
    std::size_t cut = std::string::npos;  // where the shown text ends when it must be cut
    bool tooLong = false;
    ForEachShown(item, [&](std::string_view piece, std::size_t pieceWidth) {
        if (cut == std::string::npos && width + pieceWidth > kept) cut = shown.size();
        if (width + pieceWidth > length) {
            tooLong = true;
            return false;
        }
        shown += piece;
        width += pieceWidth;
        return true;
    });
    if (tooLong) {
        shown.resize(cut);
        shown += ellipsis;
    }
    return shown + "'";
}

LocalClockText::LocalClockText() {
    try {
        // The environment's locale gives %x and %X below its own date and time forms.
        out_.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        // An environment naming a locale the system lacks keeps the classic one.
    }
}

std::string LocalClockText::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // localtime_s and localtime_r fill the caller's tm rather than a shared one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // The stream is reused, so its text and error state are reset before each write.
    out_.str(std::string());
    out_.clear();
    out_ << std::put_time(&local, "%x %X");
    return out_.str();
}

std::string LocalDateTimeText() {
    // thread_local gives each thread its own stream, so no two threads write into one.
    thread_local LocalClockText clock;
    return clock.Now();
}

}  // namespace common
