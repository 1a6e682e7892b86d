// A host for driving FullPlanner's form in tests (the shared fake host and driver), with the
// sizes and grids of FullPlanner's own.
#pragma once

#include <string>
#include <vector>

#include "full/form.h"
#include "tests/support/form_driver.h"

namespace full_test {

using FakeHost = test_support::FakeHost;

using Games = std::vector<std::vector<int>>;

// A form on a fake host, with helpers that act as the user does.
struct Planner : test_support::FormDriver<full::TMainForm> {
    void Size(int teams, int gamesPerTeam) {
        Type(form.Teams, std::to_string(teams));
        Type(form.GamesPerTeam, std::to_string(gamesPerTeam));
    }
    // Sets up a grid of these games for `teams` teams (the tables sized by Setup) and puts
    // the games in, to be scored.
    void Prepare(int teams, int gamesPerTeam, const Games& games, const std::string& breaks = "") {
        Size(teams, gamesPerTeam);
        Type(form.TotalGamesEdit, std::to_string(games.size()));
        form.BreakAfter.SetText(breaks);
        EXPECT_EQ(Click(form.SetupButton), "");
        for (std::size_t g = 0; g < games.size(); ++g)
            for (int s = 0; s < 3; ++s) form.Grid(int64_t(g), s) = games[g][std::size_t(s)];
    }
};

}  // namespace full_test
