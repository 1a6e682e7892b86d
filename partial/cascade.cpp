// Cascade: a starting grid in which every team meets opponents of about its own rank, and a
// rising line of target difficulties for the cascade term of the score.
#include "common/checked.h"
#include "common/starter_blocks.h"
#include "common/busy_cursor.h"
#include "form.h"

namespace partial {

namespace {

using common::SetGame;

struct Game {
    int32_t a, b, c;
};

// The first five games of a six-game cascade.
constexpr Game kOpening[] = {{3, 5, 1}, {4, 2, 6}, {5, 1, 7}, {1, 2, 3}, {2, 1, 4}};
// The last nine games, mirrored from these, in this order.
constexpr std::pair<int32_t, Game> kClosing[] = {{8, {2, 5, 7}}, {7, {7, 2, 3}}, {6, {1, 4, 6}},
                                                 {5, {2, 3, 1}}, {4, {1, 6, 5}}, {3, {4, 1, 2}},
                                                 {2, {5, 3, 4}}, {1, {6, 4, 2}}, {0, {3, 1, 5}}};

// The mirror of SetGame: game G - 1 - k gets the teams T + 1 - a, T + 1 - b, T + 1 - c.
void SetMirroredGame(TGrid& grid, int32_t teams, int32_t k, const Game& game) {
    const int32_t top = common::Add(teams, 1);
    SetGame(grid, common::Sub(common::Sub(grid.Games(), 1), k), common::Sub(top, game.a), common::Sub(top, game.b),
            common::Sub(top, game.c));
}

void SetBoth(TGrid& grid, int32_t teams, int32_t k, const Game& game) {
    SetGame(grid, k, game.a, game.b, game.c);
    SetMirroredGame(grid, teams, k, game);
}

// Game 2i + 6 of the ladder: i + 8 moves to the middle slot every third step.
Game LadderSecondGame(int32_t i) {
    return i % 3 == 0 ? Game{i + 1, i + 8, i + 2} : Game{i + 1, i + 2, i + 8};
}

void BuildSixGameCascade(TGrid& grid, int32_t teams) {
    const int32_t games = grid.Games();
    for (int32_t k = 0; k < 5; ++k) SetGame(grid, k, kOpening[k].a, kOpening[k].b, kOpening[k].c);
    for (int32_t i = 0; i <= games / 2 - 7; ++i) {
        SetGame(grid, 2 * i + 5, i + 6, i + 3, i + 1);
        const Game second = LadderSecondGame(i);
        SetGame(grid, 2 * i + 6, second.a, second.b, second.c);
    }
    // The last nine games overwrite the ladder's last two, keeping every team within 1 … T.
    for (const auto& [k, game] : kClosing) SetMirroredGame(grid, teams, k, game);
}

void BuildSymmetricSixGameCascade(TGrid& grid, int32_t teams) {
    const int32_t games = grid.Games();
    for (int32_t k = 0; k < 5; ++k) SetGame(grid, k, kOpening[k].a, kOpening[k].b, kOpening[k].c);
    for (int32_t i = 0; i <= games / 4 - 3; ++i) SetBoth(grid, teams, 2 * i + 5, {i + 6, i + 3, i + 1});
    for (int32_t i = 0; i <= games / 4 - 4; ++i) SetBoth(grid, teams, 2 * i + 6, LadderSecondGame(i));
    const int32_t h = teams / 2;
    SetBoth(grid, teams, teams - 1, {h, h + 1, h - 1});
    if (teams % 2 == 0) SetBoth(grid, teams, teams - 2, {h - 3, h - 2, h + 3});
    for (int32_t k = 0; k < 5; ++k) SetMirroredGame(grid, teams, k, kOpening[k]);
}

}  // namespace

void TMainForm::CascadeButtonClick() {
    common::BusyCursor busy(host_, busyDepth_, LongSetup());
    const int32_t teams = Teams.Value();
    const int32_t gamesPerTeam = GamesPerTeam.Value();
    const int32_t games = SizeArrays();

    if (gamesPerTeam == 6 && teams > 6 && !Symmetric.Checked()) {
        BuildSixGameCascade(Grid, teams);
    } else if (gamesPerTeam == 6 && teams > 6) {
        BuildSymmetricSixGameCascade(Grid, teams);
    } else if (gamesPerTeam == 3 && !Symmetric.Checked()) {
        // Three consecutive teams per game: i, i + 1, i + 2 (team 0 read as T).
        for (int32_t i = 0; i < games; ++i)
            SetGame(Grid, i, common::CycleTeam(i - 1, teams), common::CycleTeam(i, teams),
                    common::CycleTeam(common::Add(i, 1), teams));
    } else {
        BuildSymmetricGrid(teams, games);
    }

    // Team 1 aims at a mean opponent of (K + 3) / 2, team T at T + 1 - (K + 3) / 2.
    const double first = (gamesPerTeam + 3.0) / 2.0;
    const double step = common::FDiv(teams - 2.0 * first + 1.0, teams - 1.0, "a single team has no one to meet",
                                     "set Teams to 2 or more");
    for (int32_t i = 0; i < teams; ++i) TargetDifficulties[i] = first + i * step;

    ScoreGrid(Grid);
    ShowGrid(Grid);
    GridMemo.Append("");
}

}  // namespace partial
