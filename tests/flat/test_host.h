// A host for driving EvenPlanner's form in tests (the shared fake host and driver), with the
// sizes and grids of EvenPlanner's own.
#pragma once

#include <string>
#include <vector>

#include "flat/form.h"
#include "tests/support/form_driver.h"

namespace flat_test {

using FakeHost = test_support::FakeHost;

// A form on a fake host, with helpers that act as the user does.
struct Planner : test_support::FormDriver<flat::TMainForm> {
    void Size(int teams, int gamesPerTeam, int perGame) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
        Type(form.TeamsPerGame, std::to_string(perGame));
    }
};

// A grid given game by game.
inline flat::TGrid MakeGrid(const std::vector<std::vector<int>>& games) {
    flat::TGrid grid;
    grid.Resize(static_cast<int32_t>(games.size()), static_cast<int32_t>(games.empty() ? 0 : games[0].size()));
    for (std::size_t g = 0; g < games.size(); ++g)
        for (std::size_t s = 0; s < games[g].size(); ++s) grid(int64_t(g), int64_t(s)) = games[g][s];
    return grid;
}

// The grid's games, game by game.
inline std::vector<std::vector<int>> Games(const flat::TGrid& grid) {
    std::vector<std::vector<int>> games;
    for (int g = 0; g < grid.Games(); ++g) games.emplace_back(grid.Row(g), grid.Row(g) + grid.Slots());
    return games;
}

}  // namespace flat_test
