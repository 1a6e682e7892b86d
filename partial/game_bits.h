// A team's games as one bit per game (bit g of word g / 64), read by the day walk: the first
// and the last game it plays in a range, found a word at a time.
#pragma once

#include <bit>
#include <cstdint>

namespace partial {

struct GameBits {
    const uint64_t* bits;

    // The first game in from … to it plays, or -1.
    int32_t First(int32_t from, int32_t to) const {
        if (from > to) return -1;
        int32_t w = from >> 6;
        uint64_t word = bits[w] & (~uint64_t{0} << (from & 63));
        const int32_t lastWord = to >> 6;
        while (true) {
            if (word) {
                const int32_t g = (w << 6) + std::countr_zero(word);
                return g <= to ? g : -1;
            }
            if (++w > lastWord) return -1;
            word = bits[w];
        }
    }
    // The last game in from … to it plays, or -1.
    int32_t Last(int32_t from, int32_t to) const {
        if (from > to) return -1;
        int32_t w = to >> 6;
        uint64_t word = bits[w] & (~uint64_t{0} >> (63 - (to & 63)));
        const int32_t firstWord = from >> 6;
        while (true) {
            if (word) {
                const int32_t g = (w << 6) + 63 - std::countl_zero(word);
                return g >= from ? g : -1;
            }
            if (--w < firstWord) return -1;
            word = bits[w];
        }
    }
};

}  // namespace partial
