// FullPlanner's starter blocks: per number of teams and games, the cyclic blocks whose
// development modulo the number of teams gives a good start for a full round robin.
#pragma once

#include <cstdint>
#include <span>

#include "common/starter_rows.h"

namespace full {

// The table, first matching row wins.
std::span<const common::StarterRow> StarterTable();

// The first row that holds for these teams and games, or nullptr.
const common::StarterRow* FindStarterRow(int32_t teams, int32_t games);

}  // namespace full
