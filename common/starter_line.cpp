/*
 * Lays the starter line into a grid: the text is split into rulers, and ruler k fills the block of
 * `teams` games from game k × teams. Each game's three teams follow from the game number and the
 * ruler's two steps.
 */
#include "starter_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "checked.h"
#include "digits.h"
#include "text.h"

namespace common {

void ExpandRuler(Grid& grid, int32_t k, int32_t teams, std::string_view ruler) {
    // The check comes before any write, so a short ruler leaves its own block untouched; the
    // message counts rulers from 1.
    if (ruler.size() < 2)
        ThrowRangeError("ruler " + std::to_string(int64_t{k} + 1) +
                            (ruler.empty() ? std::string(" is empty") : " (" + QuotedItem(ruler) + ") has one digit"),
                        "give every ruler two team digits, as in 12,13");
    const int32_t a = DigitValue(ruler);
    const int32_t b = DigitValue(ruler.size() > 1 ? ruler.substr(1) : std::string_view());
    const int64_t first = int64_t{k} * teams;
    const int64_t end = std::min(first + teams, int64_t{grid.Games()});
    // With teams = 7, a = 1 and b = 2, game 9 (ruler 1) gets 9 mod 7 + 1 = 3, then 10 mod 7 + 1 =
    // 4, then 12 mod 7 + 1 = 6.
    for (int64_t r = first; r < end; ++r) {
        const int32_t row = static_cast<int32_t>(r);
        grid(r, 0) = Add(Mod(row, teams), 1);
        grid(r, 1) = Add(Mod(Add(row, a), teams), 1);
        grid(r, 2) = Add(Mod(Add(Add(row, a), b), teams), 1);
    }
}

void ReadStarterLine(Grid& grid, int32_t teams, std::string_view text) {
    const std::vector<std::string> rulers = SplitCommaText(text);
    for (std::size_t k = 0; k < rulers.size(); ++k)
        ExpandRuler(grid, Narrow32(static_cast<int64_t>(k)), teams, rulers[k]);
}

}  // namespace common
