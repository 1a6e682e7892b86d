// EvenPlanner's busy cursor: the shared scope on the form's host and depth count. Scopes nest
// (a Go can run inside another); the cursor returns to normal when the outermost ends, also
// when a handler fails.
#pragma once

#include "common/busy_cursor.h"
#include "form.h"

namespace flat {

class BusyCursor : public common::BusyCursor {
public:
    explicit BusyCursor(TMainForm& form) : common::BusyCursor(form.host_, form.busyDepth_) {}
};

}  // namespace flat
