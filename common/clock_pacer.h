// When a search's message pump reads the clock. Reading it at every trial costs a fast search
// a noticeable share of its trials; reading it every so many trials lets a slow search run on
// for seconds past its budget or a Stop. The pacer reads it by elapsed time instead: it counts
// trials down and reads the clock when the count runs out, doubling the count while reads come
// sooner than half the interval and cutting it back when they come later than twice the
// interval. Slow trials are timed one by one; fast ones in batches about an interval long.
// Trials that slow down by a factor run that factor times the interval before the next read;
// whoever changes what a trial costs (a handler run from the pump) calls Restart.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace common {

class ClockPacer {
public:
    using Clock = std::chrono::steady_clock;
    using ReadClock = Clock::time_point (*)();

    explicit ClockPacer(Clock::duration interval, ReadClock readClock = &Clock::now)
        : interval_(interval), readClock_(readClock) {}

    // Called once a trial: true when the clock was read, Now() then holds its time.
    bool Due() {
        if (--countdown_ > 0) return false;
        Read();
        return true;
    }
    Clock::time_point Now() const { return now_; }
    // Trials between two reads, as the pacer now counts them.
    int64_t Stride() const { return stride_; }

    // Times the next trial alone again: what a trial costs may have changed (another handler
    // ran between trials) or a new search starts. Reads the clock.
    void Restart() {
        stride_ = 1;
        countdown_ = 1;
        now_ = readClock_();
    }

    // A batch is never longer than this many trials, so a search whose trials suddenly slow
    // down is still timed within a bounded number of them.
    static constexpr int64_t kMaxStride = int64_t{1} << 16;

private:
    void Read() {
        const Clock::time_point now = readClock_();
        const Clock::duration elapsed = now - now_;
        now_ = now;
        if (elapsed < interval_ / 2) {
            stride_ = std::min(stride_ * 2, kMaxStride);
        } else if (elapsed > interval_ * 2 && stride_ > 1) {
            // Cut back in proportion, so trials that became much slower are timed one by one
            // from the next read on.
            const int64_t ratio = elapsed / interval_;
            stride_ = ratio >= stride_ ? 1 : stride_ / ratio;
        }
        countdown_ = stride_;
    }

    Clock::duration interval_;
    ReadClock readClock_;
    Clock::time_point now_ = readClock_();
    int64_t stride_ = 1;
    int64_t countdown_ = 1;
};

}  // namespace common
