/*
 * Runs the shared planner with the ring form and window.
 */
#include "ring/form.h"
#include "ring_window.h"
#include "gui/run_planner.h"

int main(int argc, char* argv[]) {
    return gui::RunPlanner<ring::TMainForm, ring::RingWindow>(argc, argv, "CirclePlanner");
}
