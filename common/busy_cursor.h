// Raises the busy cursor for a scope. Scopes nest (a search can run inside another, pressed
// from its message pump): the cursor returns to normal when the outermost ends, also when a
// handler fails.
#pragma once

#include "host.h"

namespace common {

class BusyCursor {
public:
    // `depth` is the form's count of open scopes.
    BusyCursor(Host& host, int& depth) : host_(host), depth_(depth) {
        if (depth_++ == 0) host_.SetBusyCursor(true);
    }
    ~BusyCursor() {
        if (--depth_ == 0) host_.SetBusyCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Host& host_;
    int& depth_;
};

}  // namespace common
