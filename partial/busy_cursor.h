// Raises the busy cursor for a scope. Scopes nest (a Go can run inside another, a Tidy inside
// a Go): the cursor returns to normal when the outermost ends, also when a handler fails.
#pragma once

#include "common/busy_cursor.h"
#include "form.h"

namespace partial {

class BusyCursor : public common::BusyCursor {
public:
    explicit BusyCursor(TMainForm& form) : common::BusyCursor(form.host_, form.busyDepth_) {}
};

}  // namespace partial
