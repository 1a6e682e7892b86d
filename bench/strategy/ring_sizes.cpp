// CirclePlanner's Go team at its defaults and at 120 players on 4 rings.
#include "planner_sizes.h"
#include "ring/form.h"

namespace bench::strategy {

namespace {

SizeCase Size(int players, int gamesPerPlayer, int rings) {
    // Size(40, 6, 5) gives the key "40/6/5r"; the empty Goal sets best 0 and no target.
    return {std::to_string(players) + "/" + std::to_string(gamesPerPlayer) + "/" + std::to_string(rings) + "r",
            {},
            [=](const RunRequest& request) {
                return MeasureForm<ring::TMainForm>(
                    request,
                    [&](ring::TMainForm& form) {
                        Type(form.Teams, players);
                        Type(form.GamesPerTeam, gamesPerPlayer);
                        Type(form.Rings, rings);
                        // All three fields are typed before Setup is pressed, and the prepare
                        // lambda runs inside Dispatch, so a failed Setup comes back as the host's
                        // last message and MeasureForm returns without a Go.
                        form.SetupButton.Click();
                    },
                    [](ring::TMainForm& form) -> common::Button& { return form.GoTeamButton; });
            }};
}

// Registers both ring sizes during static initialisation, before main.
const bool registered = Register({"ring", {Size(40, 6, 5), Size(120, 6, 4)}});

}  // namespace

}  // namespace bench::strategy
