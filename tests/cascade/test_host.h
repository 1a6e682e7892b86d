// A host for driving LadderPlanner's form in tests (the shared fake host and driver), with the
// sizes and grids of LadderPlanner's own.
#pragma once

#include <string>
#include <vector>

#include "cascade/form.h"
#include "tests/support/form_driver.h"

namespace cascade_test {

using FakeHost = test_support::FakeHost;

using Games = std::vector<std::vector<int>>;

// A form on a fake host, with helpers that act as the user does.
struct Planner : test_support::FormDriver<cascade::TMainForm> {
    void Size(int teams, int gamesPerTeam) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
    }
    // Setup for the sizes, then the grid replaced by the games given.
    void Prepare(int teams, int gamesPerTeam, const Games& games) {
        Size(teams, gamesPerTeam);
        Click(form.SetupButton);
        SetGrid(games);
    }
    void SetGrid(const Games& games) {
        form.Grid.Resize(static_cast<int32_t>(games.size()), cascade::kSlots);
        for (std::size_t g = 0; g < games.size(); ++g)
            for (std::size_t s = 0; s < 3; ++s) form.Grid(int64_t(g), int64_t(s)) = games[g][s];
    }
};

inline Games GamesOf(const cascade::TGames& grid) {
    Games games;
    for (int g = 0; g < grid.Games(); ++g) games.push_back({grid(g, 0), grid(g, 1), grid(g, 2)});
    return games;
}

}  // namespace cascade_test
