// PartialPlanner's Go at its defaults, at its defaults in sessions 8,8;8,8;8,8 ("31/9/sessions"),
// and at 120 teams.
#include "partial/form.h"
#include "planner_sizes.h"

namespace bench::strategy {

namespace {

SizeCase Size(int teams, int gamesPerTeam, std::string sessions) {
    std::string key = std::to_string(teams) + "/" + std::to_string(gamesPerTeam);
    // The key names no session lengths: --sizes splits at commas.
    if (!sessions.empty()) key += "/sessions";
    return {key, {}, [=](const RunRequest& request) {
                return MeasureForm<partial::TMainForm>(
                    request,
                    [&](partial::TMainForm& form) {
                        Type(form.Teams, teams);
                        Type(form.GamesPerTeam, gamesPerTeam);
                        form.SessionLengths.SetText(sessions);
                        form.SetupButton.Click();
                    },
                    [](partial::TMainForm& form) -> common::Button& { return form.GoButton; });
            }};
}

const bool registered = Register({"partial", {Size(31, 9, ""), Size(31, 9, "8,8;8,8;8,8"), Size(120, 9, "")}});

}  // namespace

}  // namespace bench::strategy
