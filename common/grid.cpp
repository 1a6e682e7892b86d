/*
 * Copies grids, refusing a source with no games, and writes a grid's cells as text, games parted
 * by ", " and cells by "-".
 */
#include "grid.h"

namespace common {

void CopyGrid(const Grid& source, Grid& destination) {
    if (source.Games() < 1) ThrowRangeError();
    destination = source;
}

std::string GridText(const Grid& grid) {
    std::string text;
    // Rows {1,2,4} and {2,3,5} give "1-2-4, 2-3-5".
    for (int32_t g = 0; g < grid.Games(); ++g) {
        if (g > 0) text += ", ";
        for (int32_t s = 0; s < grid.Slots(); ++s) {
            if (s > 0) text += '-';
            text += std::to_string(grid(g, s));
        }
    }
    return text;
}

}  // namespace common
