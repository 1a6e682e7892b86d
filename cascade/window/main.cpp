/*
 * Runs the cascade form in its window under the planner runner.
 */
#include "cascade/form.h"
#include "cascade_window.h"
#include "gui/run_planner.h"

int main(int argc, char* argv[]) {
    return gui::RunPlanner<cascade::TMainForm, cascade::CascadeWindow>(argc, argv, "LadderPlanner");
}
