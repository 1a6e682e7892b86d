// A host for driving PartialPlanner's form in tests (the shared fake host and driver), with
// the sizes and grids of PartialPlanner's own.
#pragma once

#include <string>
#include <vector>

#include "partial/form.h"
#include "tests/support/form_driver.h"

namespace partial_test {

using FakeHost = test_support::FakeHost;

// A form on a fake host, with helpers that act as the user does.
struct Planner : test_support::FormDriver<partial::TMainForm> {
    void Size(int teams, int gamesPerTeam, int perGame = 3) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
        Type(form.TeamsPerGame, std::to_string(perGame));
    }
    // Sizes the tables for a grid given game by game and puts it in, the weights at their
    // defaults.
    void Prepare(int teams, int gamesPerTeam, const std::vector<std::vector<int>>& games, const char* sessions = "");
};

// Writes a grid given as rows of team numbers into the form's grid (of the same shape).
inline void SetGrid(partial::TGrid& grid, const std::vector<std::vector<int>>& games) {
    grid.Resize(static_cast<int32_t>(games.size()), static_cast<int32_t>(games.empty() ? 0 : games[0].size()));
    for (std::size_t g = 0; g < games.size(); ++g)
        for (std::size_t s = 0; s < games[g].size(); ++s) grid(int64_t(g), int64_t(s)) = games[g][s];
}

inline void Planner::Prepare(int teams, int gamesPerTeam, const std::vector<std::vector<int>>& games,
                             const char* sessions) {
    Size(teams, gamesPerTeam, static_cast<int>(games[0].size()));
    Type(form.TotalGamesEdit, std::to_string(games.size()));
    form.SessionLengths.SetText(sessions);
    form.SizeArrays();
    SetGrid(form.Grid, games);
}

}  // namespace partial_test
