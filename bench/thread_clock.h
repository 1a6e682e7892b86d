// The processor time this thread has used, in seconds: what a benchmark on a shared machine
// times, as a neighbour's load slows the wall clock but not this.
#pragma once

#include <ctime>

namespace bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace bench
