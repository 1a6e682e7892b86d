// Plan files: the whole state of a planner's form as a versioned JSON document, so a plan can be
// closed and reopened, and a search resumed exactly where it stood. One format for the windows
// and planner-cli. The generic part (every field, check box, radio group, typed memo, the event
// settings, the random generator and what the window shows of each control) is written here
// from the form's controls; each planner adds its own part (PlannerForm::SavePlanState).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "planner_form.h"

namespace common {

inline constexpr const char* kPlanFormat = "planners-plan";
inline constexpr int kPlanVersion = 1;
// A plan of the largest grids a window can search stays far below this; a larger file is
// refused by its size before it is read.
inline constexpr uint64_t kPlanByteLimit = uint64_t{64} << 20;

// The plan of the form as it stands, as JSON text.
std::string PlanJson(const PlannerForm& form);

// Writes the plan through a temporary file (WriteFileSafely): a failure leaves any earlier file.
void SavePlanFile(const PlannerForm& form, const std::string& path);

// The text of a plan file, or a RuntimeError naming the file and why it cannot be read (missing,
// a folder, unreadable, larger than kPlanByteLimit).
std::string ReadPlanFile(const std::string& path);

// Parses and checks the plan text completely, then restores the form from it. A plan that is
// no JSON, of another planner or a newer format, or that does not fit, is a RuntimeError naming
// `fileName`, and the form stays exactly as it was.
void OpenPlan(PlannerForm& form, std::string_view text, const std::string& fileName);

}  // namespace common
