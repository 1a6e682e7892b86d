// The starter line: a list of rulers that lays a cyclic grid of three-team games block by
// block, one block of `teams` games per ruler. A ruler's first two characters are team digits:
// the first is the step from the red team to the blue, the second from the blue to the third.
#pragma once

#include <cstdint>
#include <string_view>

#include "grid.h"

namespace common {

// Ruler k (from 0) writes games k × teams … (k + 1) × teams - 1 that exist: game g holds
// (g mod teams) + 1, ((g + a) mod teams) + 1 and ((g + a + b) mod teams) + 1 in slots 0, 1, 2.
// The remainder keeps the sign of the dividend, so a character outside the digit alphabet
// (-1) can give team 0. Characters after the second are not read.
// A ruler of fewer than two characters (an empty one arises from a leading comma or two commas
// in a row) raises the range error; the games of the rulers before it keep what they got.
// Games after the last ruler's block keep their content.
void ExpandRuler(Grid& grid, int32_t k, int32_t teams, std::string_view ruler);

// The text after a starter line's "x": rulers split as a comma list (commas and blanks
// separate, double quotes group), expanded in order. An empty text writes nothing.
void ReadStarterLine(Grid& grid, int32_t teams, std::string_view text);

}  // namespace common
