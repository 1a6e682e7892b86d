// Raises the busy cursor for a scope (when `raise` holds: a handler that is quick for small
// sizes raises it only for large ones, so the cursor does not flicker). Scopes nest (a search can run inside another, pressed
// from its message pump): the cursor returns to normal when the outermost ends, also when a
// handler fails.
#pragma once

#include "host.h"

namespace common {

class BusyCursor {
public:
    // `depth` is the form's count of open scopes.
    BusyCursor(Host& host, int& depth, bool raise = true) : host_(host), depth_(depth), raised_(raise) {
        if (raised_ && depth_++ == 0) host_.SetBusyCursor(true);
    }
    ~BusyCursor() {
        if (raised_ && --depth_ == 0) host_.SetBusyCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Host& host_;
    int& depth_;
    bool raised_;
};

}  // namespace common
