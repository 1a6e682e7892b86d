// A PartialPlanner window on the offscreen platform, with its messages collected instead of
// shown in a modal box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "partial/form.h"
#include "partial/window/partial_window.h"
#include "tests/gui/planner_window_fixture.h"

struct WindowFixture : gui_test::PlannerWindowFixture<partial::TMainForm, partial::PartialWindow> {};
