// Raises the busy cursor for a scope. Scopes nest (a Go can run inside another): the cursor
// returns to normal when the outermost ends, also when a handler fails.
#pragma once

#include "form.h"

namespace flat {

class BusyCursor {
public:
    explicit BusyCursor(TMainForm& form) : form_(form) {
        if (form_.busyDepth_++ == 0) form_.host_.SetBusyCursor(true);
    }
    ~BusyCursor() {
        if (--form_.busyDepth_ == 0) form_.host_.SetBusyCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    TMainForm& form_;
};

}  // namespace flat
