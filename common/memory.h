// Tables are sized from numbers the user types. A size the machine cannot hold must give the
// run time's "Out of memory" message before anything is allocated, never exhaust the machine.
#pragma once

#include <cstdint>

namespace common {

// The largest text a memo or the clipboard takes from a file or a paste: far beyond any chart,
// far below what would exhaust the machine.
inline constexpr uint64_t kChartByteLimit = uint64_t{64} << 20;

// Bytes the process may still take: the smallest of the physical memory, the address space
// left under its RLIMIT_AS and the memory left under its cgroup's limit. Read afresh at every
// call, since other tables and other processes come and go.
uint64_t AvailableMemory();

// Bytes that the tables of one form may take at most: half of what is available, leaving the
// rest to the program, the allocator and the copies a handler makes while it works.
uint64_t TableByteLimit();

// Counts the bytes a handler's tables and texts will hold, before any of them is allocated;
// Check refuses a total the process cannot hold with "Out of memory". A planner's Setup adds
// every table it sizes and the lines of the report it writes first:
//
//     common::MemoryEstimate need;
//     need.Add(games, slots, 2 * sizeof(int32_t));    // the grid and the trial grid
//     need.Add(teams, teams, sizeof(int32_t));         // who plays who
//     need.AddMemoLines(teams, games + teams + 40);    // a report row per team
//     need.Check();
class MemoryEstimate {
public:
    // `count` entries of `bytesEach` bytes. A count below 0 is a range error; a total beyond
    // 64 bits is out of memory.
    void Add(int64_t count, uint64_t bytesEach);
    // A table of rows × columns entries.
    void Add(int64_t rows, int64_t columns, uint64_t bytesEach);
    // `lines` lines of up to `charsEach` characters appended to a memo: the line as it is
    // built, the memo's copy, and a window's copy of the text (two bytes a character), each
    // line with its bookkeeping.
    void AddMemoLines(int64_t lines, int64_t charsEach);

    uint64_t Bytes() const { return bytes_; }
    // Raises "Out of memory" when the total passes TableByteLimit().
    void Check() const;

    // Totals up to this pass without asking the system.
    static constexpr uint64_t kAlwaysAllowed = uint64_t{4} << 20;
    static constexpr uint64_t kMemoLineBytes = 192;
    static constexpr uint64_t kMemoCharBytes = 4;

private:
    uint64_t bytes_ = 0;
};

// Adds count × size to total, or raises "Out of memory" when the sum passes the limit (or
// does not fit in 64 bits).
void AddTableBytes(uint64_t& total, int64_t count, uint64_t size);
void CheckTableBytes(uint64_t total);

}  // namespace common
