// A host for driving CirclePlanner's form in tests (the shared fake host and driver), with the
// sizes and grids of CirclePlanner's own.
#pragma once

#include <string>
#include <vector>

#include "ring/form.h"
#include "tests/support/form_driver.h"

namespace ring_test {

using FakeHost = test_support::FakeHost;

using Games = std::vector<std::vector<int>>;

// A form on a fake host, with helpers that act as the user does.
struct Planner : test_support::FormDriver<ring::TMainForm> {
    void Size(int players, int gamesPerPlayer, int rings) {
        Type(form.Teams, std::to_string(players));
        Type(form.GamesPerTeam, std::to_string(gamesPerPlayer));
        Type(form.Rings, std::to_string(rings));
    }
    // Sets up the sizes, then puts a grid of its own in place of the starting grid.
    void Prepare(int players, int gamesPerPlayer, int rings, const Games& games) {
        Size(players, gamesPerPlayer, rings);
        Click(form.SetupButton);
        SetGrid(form.Grid, games);
    }
    static void SetGrid(ring::TGrid& grid, const Games& games) {
        grid.Resize(static_cast<int32_t>(games.size()), 3);
        for (std::size_t g = 0; g < games.size(); ++g)
            for (std::size_t s = 0; s < 3; ++s) grid(int64_t(g), int64_t(s)) = games[g][s];
    }
};

}  // namespace ring_test
