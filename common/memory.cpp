#include "memory.h"

#include "errors.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace common {

uint64_t TableByteLimit() {
    static const uint64_t limit = [] {
        uint64_t physical = 0;
#if defined(_WIN32)
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (GlobalMemoryStatusEx(&status)) physical = status.ullTotalPhys;
#else
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) physical = uint64_t(pages) * uint64_t(pageSize);
#endif
        if (physical == 0) physical = uint64_t{4} << 30;
        return physical / 2;
    }();
    return limit;
}

void AddTableBytes(uint64_t& total, int64_t count, uint64_t size) {
    if (count < 0) ThrowRangeError();
    uint64_t bytes;
    if (__builtin_mul_overflow(uint64_t(count), size, &bytes) ||
        __builtin_add_overflow(total, bytes, &total))
        ThrowOutOfMemory();
    CheckTableBytes(total);
}

void CheckTableBytes(uint64_t total) {
    if (total > TableByteLimit()) ThrowOutOfMemory();
}

}  // namespace common
