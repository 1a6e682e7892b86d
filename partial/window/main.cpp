/*
 * Starts PartialPlanner with its form shown in its Qt window.
 */
#include "partial/form.h"
#include "partial_window.h"
#include "gui/run_planner.h"

int main(int argc, char* argv[]) {
    return gui::RunPlanner<partial::TMainForm, partial::PartialWindow>(argc, argv, "PartialPlanner");
}
