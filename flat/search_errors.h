// The errors EvenPlanner's search raises about its grid.
#pragma once

#include <cstdint>

#include "common/errors.h"

namespace flat {

// The error of a grid in which the search cannot draw the games of a move.
class NothingToShuffle : public common::RuntimeError {
public:
    using common::RuntimeError::RuntimeError;
};

// The error of a grid whose games no longer have the places Teams per game asks for.
[[noreturn]] void ThrowPlacesMisfit(int32_t places, int32_t perGame);

}  // namespace flat
