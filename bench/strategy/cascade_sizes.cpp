// LadderPlanner's Go Team at its defaults and at 120 teams.
#include "cascade/form.h"
#include "planner_sizes.h"

namespace bench::strategy {

namespace {

SizeCase Size(int teams, int gamesPerTeam) {
    // The key reads "teams/games", so Size(120, 9) gives "120/9"; the empty Goal means best 0 and
    // no target, so MarkHost presses Stop at a score of 0, the last time mark or a trial budget.
    return {std::to_string(teams) + "/" + std::to_string(gamesPerTeam), {}, [=](const RunRequest& request) {
                return MeasureForm<cascade::TMainForm>(
                    request,
                    [&](cascade::TMainForm& form) {
                        Type(form.Teams, teams);
                        Type(form.GamesPerTeam, gamesPerTeam);
                        form.SetupButton.Click();
                    },
                    [](cascade::TMainForm& form) -> common::Button& { return form.GoTeamButton; });
            }};
}

// Runs during static initialisation, before main.
const bool registered = Register({"cascade", {Size(20, 6), Size(120, 9)}});

}  // namespace

}  // namespace bench::strategy
