// The form's side of the score: the settings it reads, the full rescore of a grid with its
// list of back-to-backs, the plays Show plays prints, and what a trial costs in time and memory.
#include <algorithm>

#include "common/checked.h"
#include "common/memory.h"
#include "fast_score.h"
#include "form.h"

namespace flat {

void ThrowPlacesMisfit(int32_t places, int32_t perGame) {
    common::ThrowRangeError("the grid's games have " + std::to_string(places) + " places, but Teams per game is now " +
                                std::to_string(perGame),
                            "set it back to " + std::to_string(places) + " or press Go for a new grid");
}

ScoreSettings TMainForm::ScoreSettingsNow() const {
    return {Teams.Value(), GamesPerTeam.Value(), TeamsPerGame.Value(), BackToBackPenalty.Value()};
}

MoveSettings TMainForm::MoveSettingsNow() const { return {Teams.Value(), TeamsPerGame.Value()}; }

int32_t TMainForm::ScoreGrid(const TGrid& grid) { return scorer_.Score(grid, ScoreSettingsNow(), &BackToBackText); }

void TMainForm::CheckGridFits(const TGrid& grid, int32_t teams, int32_t perGame) const {
    if (grid.Games() == 0) return;
    // The tidy reads and rewrites whole games, so a game size lowered since Go does not fit
    // either: it would renumber some places of a game and not others.
    if (perGame != grid.Slots()) ThrowPlacesMisfit(grid.Slots(), perGame);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < grid.Slots(); ++s) CheckNumber(row[s], teams);
    }
}

TPlays TMainForm::CountPlays(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    const int32_t perGame = TeamsPerGame.Value();
    if (teams < 0) common::ThrowRangeError();
    CheckMeetingBytes(int64_t{teams} + 1);
    CheckPlaces(grid, perGame);
    TPlays plays;
    plays.Resize(int64_t{teams} + 1, int64_t{teams} + 1);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t i = 0; i < perGame; ++i) {
            CheckNumber(row[i], teams);
            for (int32_t j = i + 1; j < perGame; ++j) {
                CheckNumber(row[j], teams);
                int32_t& count = plays(row[i] - 1, row[j] - 1);
                count = common::Add(count, 1);
            }
        }
    }
    return plays;
}

namespace {

// Pairs of the places of one game that the count visits: pairs of places in a small game,
// pairs of the numbers a large one holds (which are at most N + 1).
double CountedPairs(int32_t perGame, int32_t teams) {
    const double counted = perGame > kPairwiseGame ? std::min(double(perGame), double(teams) + 1) : double(perGame);
    return counted * (counted - 1) / 2;
}

}  // namespace

double TMainForm::TrialSteps(int64_t games, int32_t perGame, int32_t teams) {
    return double(games) * (double(perGame) + CountedPairs(perGame, teams));
}

void TMainForm::AddTrialBytes(common::MemoryEstimate& need, int64_t games, int32_t perGame, int32_t teams) {
    const double side = double(teams) + 1;
    const double cells = std::min(double(games) * CountedPairs(perGame, teams), side * (side + 1) / 2);
    need.Add(static_cast<int64_t>(std::min(cells, 9e18)), sizeof(int64_t));
    // The count of each number in one game (large games and back-to-backs) and its stamp.
    need.Add(static_cast<int64_t>(side), 2 * sizeof(int64_t) + sizeof(int32_t));
}

}  // namespace flat
