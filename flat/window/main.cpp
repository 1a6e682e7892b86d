/*
 * Starts the program by running the planner with this form and window.
 */
#include "flat/form.h"
#include "flat_window.h"
#include "gui/run_planner.h"

int main(int argc, char* argv[]) {
    return gui::RunPlanner<flat::TMainForm, flat::FlatWindow>(argc, argv, "EvenPlanner");
}
