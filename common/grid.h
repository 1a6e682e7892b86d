// A schedule grid: one row per game in playing order, one cell per colour slot, a team number
// in each cell (0 is an empty slot). Every game of a grid has the same number of slots.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "table.h"

namespace common {

class Grid {
public:
    int32_t Games() const { return static_cast<int32_t>(cells_.Rows()); }
    int32_t Slots() const { return static_cast<int32_t>(cells_.Columns()); }

    // Keeps the cells that remain; added cells are empty (0).
    void Resize(int32_t games, int32_t slots) { cells_.Resize(games, slots); }

    int32_t& operator()(int64_t game, int64_t slot) { return cells_(game, slot); }
    int32_t operator()(int64_t game, int64_t slot) const { return cells_(game, slot); }
    int32_t* Row(int64_t game) { return cells_.Row(game); }
    const int32_t* Row(int64_t game) const { return cells_.Row(game); }

    // Exchanges two cells; both positions are checked.
    void SwapCells(int64_t gameA, int64_t gameB, int64_t slotA, int64_t slotB) {
        std::swap(cells_(gameA, slotA), cells_(gameB, slotB));
    }

    // Exchanges two whole games; both are checked.
    void SwapRows(int64_t gameA, int64_t gameB) {
        int32_t* rowA = Row(gameA);
        int32_t* rowB = Row(gameB);
        if (rowA != rowB) std::swap_ranges(rowA, rowA + Slots(), rowB);
    }

    bool operator==(const Grid&) const = default;

private:
    Matrix<int32_t> cells_;
};

// The destination takes the source's shape and cells. Copying into a grid of the same shape
// reuses its storage, so a search trial allocates nothing.
void CopyGrid(const Grid& source, Grid& destination);

// "1-2-4, 2-3-5" style text of the first `slots` cells of every game, for tests and messages.
std::string GridText(const Grid& grid);

}  // namespace common
