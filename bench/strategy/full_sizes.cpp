// FullPlanner's Go team at its defaults and at 120 teams.
#include "full/form.h"
#include "planner_sizes.h"

namespace bench::strategy {

namespace {

SizeCase Size(int teams, int gamesPerTeam) {
    // Size(24, 10) gives the key "24/10"; the empty Goal sets best 0 and no target.
    return {std::to_string(teams) + "/" + std::to_string(gamesPerTeam), {}, [=](const RunRequest& request) {
                return MeasureForm<full::TMainForm>(
                    request,
                    [&](full::TMainForm& form) {
                        Type(form.Teams, teams);
                        Type(form.GamesPerTeam, gamesPerTeam);
                        // Setup runs after MeasureForm seeds the generator, so each seed starts
                        // every strategy from the same grid; a failed Setup leaves a message and
                        // the Go is skipped.
                        form.SetupButton.Click();
                    },
                    [](full::TMainForm& form) -> common::Button& { return form.GoTeamButton; });
            }};
}

// Registers at start-up; RegisteredPlanners later puts "full" second.
const bool registered = Register({"full", {Size(24, 10), Size(120, 9)}});

}  // namespace

}  // namespace bench::strategy
