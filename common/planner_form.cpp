/*
 * Finds controls by name and appends registered controls in tab order.
 */
#include "planner_form.h"

namespace common {

// The first match wins, so a form control hides an event control of the same name; no match gives
// nullptr.
Control* PlannerForm::FindControl(const std::string& name) const {
    for (Control* control : controls_)
        if (control->Name() == name) return control;
    for (Control* control : event_.Controls())
        if (control->Name() == name) return control;
    return nullptr;
}

void PlannerForm::Register(std::initializer_list<Control*> controls) {
    controls_.insert(controls_.end(), controls);
}

}  // namespace common
