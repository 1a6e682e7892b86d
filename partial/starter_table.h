// The starter blocks for games of three: per number of teams and games, the cyclic blocks
// whose development modulo the number of teams gives a good round-robin-like start.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/starter_rows.h"

namespace partial {

using common::StarterExtra;
using common::StarterRow;

// The table, first matching row wins.
std::span<const StarterRow> StarterTable();

// The first row that holds, or nullptr.
const StarterRow* FindStarterRow(int32_t teams, int32_t games);

}  // namespace partial
