/*
 * Starts the planner GUI with the full form shown in its window.
 */
#include "full/form.h"
#include "full_window.h"
#include "gui/run_planner.h"

int main(int argc, char* argv[]) {
    return gui::RunPlanner<full::TMainForm, full::FullWindow>(argc, argv, "FullPlanner");
}
