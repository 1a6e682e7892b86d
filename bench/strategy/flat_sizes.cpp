// EvenPlanner without a back-to-back penalty, on sizes whose best possible score is known (a
// design: every pair meets equally often); a run stops there.
#include "flat/form.h"
#include "planner_sizes.h"

namespace bench::strategy {

namespace {

SizeCase Size(int teams, int gamesPerTeam, int perGame, Goal goal) {
    return {std::to_string(teams) + "/" + std::to_string(gamesPerTeam) + "/" + std::to_string(perGame), goal,
            [=](const RunRequest& request) {
                return MeasureForm<flat::TMainForm>(
                    request,
                    [&](flat::TMainForm& form) {
                        Type(form.Teams, teams);
                        Type(form.GamesPerTeam, gamesPerTeam);
                        Type(form.TeamsPerGame, perGame);
                        Type(form.BackToBackPenalty, 0);
                    },
                    [](flat::TMainForm& form) -> common::Button& { return form.GoButton; });
            }};
}

const bool registered = Register({"flat",
                                  {
                                      Size(13, 6, 3, {.best = 13, .target = 13}),
                                      Size(16, 5, 4, {.best = 16, .target = 16}),
                                      Size(32, 10, 4, {.best = 48, .target = 52}),
                                  }});

}  // namespace

}  // namespace bench::strategy
