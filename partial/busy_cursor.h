// Raises the busy cursor for a scope (when `raise` holds). Scopes nest (a Go can run inside
// another, a Tidy inside a Go): the cursor returns to normal when the outermost ends, also when
// a handler fails.
#pragma once

#include "form.h"

namespace partial {

class BusyCursor {
public:
    explicit BusyCursor(TMainForm& form, bool raise = true) : form_(form), raised_(raise) {
        if (raised_ && form_.busyDepth_++ == 0) form_.host_.SetBusyCursor(true);
    }
    ~BusyCursor() {
        if (raised_ && --form_.busyDepth_ == 0) form_.host_.SetBusyCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    TMainForm& form_;
    bool raised_;
};

}  // namespace partial
