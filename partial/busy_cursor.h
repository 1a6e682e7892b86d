// PartialPlanner's busy cursor: the shared scope on the form's host and depth count.
#pragma once

#include "common/busy_cursor.h"
#include "form.h"

namespace partial {

class BusyCursor : public common::BusyCursor {
public:
    explicit BusyCursor(TMainForm& form, bool raise = true)
        : common::BusyCursor(form.host_, form.busyDepth_, raise) {}
};

}  // namespace partial
