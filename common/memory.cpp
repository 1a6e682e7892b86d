#include "memory.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "errors.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace common {

namespace {

constexpr uint64_t kUnlimited = UINT64_MAX;

uint64_t PhysicalMemory() {
    uint64_t physical = 0;
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) physical = status.ullTotalPhys;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) physical = uint64_t(pages) * uint64_t(pageSize);
#endif
    return physical == 0 ? uint64_t{4} << 30 : physical;
}

#if !defined(_WIN32)
// The first word of a small system file as a number; false when it is missing or no number
// ("max" in a cgroup file means no limit).
bool ReadNumber(const std::string& path, uint64_t& value) {
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word.empty() || word.size() > 20) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        if (__builtin_mul_overflow(value, uint64_t{10}, &value) ||
            __builtin_add_overflow(value, uint64_t(c - '0'), &value))
            return false;
    }
    return true;
}

uint64_t Headroom(uint64_t limit, uint64_t used) { return used < limit ? limit - used : 0; }

// A cgroup's usage counts the file cache, whose inactive part the kernel gives back before it
// refuses memory: it is left out, as container tools do.
uint64_t CgroupUsed(const std::string& dir, uint64_t used, const char* inactiveKey) {
    std::ifstream in(dir + "/memory.stat");
    std::string key;
    uint64_t value = 0;
    while (in >> key >> value)
        if (key == inactiveKey) return value < used ? used - value : 0;
    return used;
}

// The address space left under RLIMIT_AS.
uint64_t AddressSpaceHeadroom() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
    uint64_t pages = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!ReadNumber("/proc/self/statm", pages) || pageSize <= 0) return uint64_t(limit.rlim_cur);
    return Headroom(uint64_t(limit.rlim_cur), pages * uint64_t(pageSize));
}

// The memory left under the limits of the process's cgroup and every cgroup above it
// (version 2), or under the memory controller's limit (version 1).
uint64_t CgroupHeadroom() {
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    uint64_t headroom = kUnlimited;
    while (std::getline(in, line)) {
        const auto first = line.find(':');
        const auto second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        uint64_t limit = 0, used = 0;
        if (controllers.empty()) {
            // Version 2: walk from the process's group up to the root of the mount.
            while (true) {
                const std::string dir = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
                if (ReadNumber(dir + "/memory.max", limit) && ReadNumber(dir + "/memory.current", used))
                    headroom = std::min(headroom, Headroom(limit, CgroupUsed(dir, used, "inactive_file")));
                if (path.empty() || path == "/") break;
                path.erase(path.rfind('/'));
                if (path.empty()) path = "/";
            }
        } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
            for (const std::string& dir : {"/sys/fs/cgroup/memory" + path, std::string("/sys/fs/cgroup/memory")})
                if (ReadNumber(dir + "/memory.limit_in_bytes", limit) &&
                    ReadNumber(dir + "/memory.usage_in_bytes", used)) {
                    headroom = std::min(headroom, Headroom(limit, CgroupUsed(dir, used, "total_inactive_file")));
                    break;
                }
        }
    }
    return headroom;
}
#endif

}  // namespace

uint64_t AvailableMemory() {
    uint64_t available = PhysicalMemory();
#if !defined(_WIN32)
    available = std::min({available, AddressSpaceHeadroom(), CgroupHeadroom()});
#endif
    return available;
}

uint64_t TableByteLimit() { return AvailableMemory() / 2; }

void MemoryEstimate::Add(int64_t count, uint64_t bytesEach) {
    if (count < 0) ThrowRangeError();
    uint64_t bytes;
    if (__builtin_mul_overflow(uint64_t(count), bytesEach, &bytes) || __builtin_add_overflow(bytes_, bytes, &bytes_))
        ThrowOutOfMemory();
}

void MemoryEstimate::Add(int64_t rows, int64_t columns, uint64_t bytesEach) {
    if (rows < 0 || columns < 0) ThrowRangeError();
    uint64_t entries;
    if (__builtin_mul_overflow(uint64_t(rows), uint64_t(columns), &entries)) ThrowOutOfMemory();
    if (entries > uint64_t(INT64_MAX)) ThrowOutOfMemory();
    Add(int64_t(entries), bytesEach);
}

void MemoryEstimate::AddMemoLines(int64_t lines, int64_t charsEach) {
    if (charsEach < 0) ThrowRangeError();
    uint64_t perLine;
    if (__builtin_mul_overflow(uint64_t(charsEach), kMemoCharBytes, &perLine) ||
        __builtin_add_overflow(perLine, kMemoLineBytes, &perLine))
        ThrowOutOfMemory();
    Add(lines, perLine);
}

void MemoryEstimate::Check() const {
    // Small totals are always allowed, without asking the system (which reads a few files).
    if (bytes_ <= kAlwaysAllowed) return;
    CheckTableBytes(bytes_);
}

void AddTableBytes(uint64_t& total, int64_t count, uint64_t size) {
    if (count < 0) ThrowRangeError();
    uint64_t bytes;
    if (__builtin_mul_overflow(uint64_t(count), size, &bytes) || __builtin_add_overflow(total, bytes, &total))
        ThrowOutOfMemory();
    CheckTableBytes(total);
}

void CheckTableBytes(uint64_t total) {
    if (total > TableByteLimit()) ThrowOutOfMemory();
}

}  // namespace common
