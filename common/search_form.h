#pragma once

#include <cstdint>

#include "errors.h"
#include "grid.h"
#include "planner_form.h"

namespace common {

// The state and handlers every planner's search form shares: the grid a search starts from and
// keeps its best in, the trial grid it shuffles, the Stop flag its pump polls, and the counters
// that keep a nested search and the search's evaluator in step with the form.
class SearchForm : public PlannerForm {
public:
    using PlannerForm::PlannerForm;

    void RandomizeButtonClick() { random_.Randomize(); }

    bool StopFlag = false;
    common::Grid Grid;       // the starting grid of a search, then its best grid
    common::Grid TrialGrid;  // the copy one trial shuffles and scores

protected:
    void RequireGrid() const {
        if (Grid.Games() == 0) throw RuntimeError("There is no grid yet. Press Setup first.");
    }

    // Counts every change to the grid, or to what the score reads, made outside a search's
    // trials (Setup, a plan file, a search run from another's pump), so a search's evaluator
    // knows to bring itself back in step.
    uint64_t gridRevision_ = 0;
    // Open busy-cursor scopes (a search can run inside another).
    int busyDepth_ = 0;
};

}  // namespace common
