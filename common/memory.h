// Tables are sized from numbers the user types. A size the machine cannot hold must give the
// run time's "Out of memory" message before anything is allocated, never exhaust the machine.
#pragma once

#include <cstdint>

namespace common {

// Bytes that the tables of one form may take at most: half the physical memory.
uint64_t TableByteLimit();

// Adds count × size to total, or raises "Out of memory" when the sum passes the limit (or
// does not fit in 64 bits).
void AddTableBytes(uint64_t& total, int64_t count, uint64_t size);
void CheckTableBytes(uint64_t total);

}  // namespace common
