// Go: builds the starting grid and flattens it by single swaps. Each trial exchanges two places
// in two games other than the first, in a copy of the grid, and keeps the copy when it scores no
// worse; a strictly better one is reported. The run ends with Stop, closing, or a score of 0.
#include <limits>

#include "busy_cursor.h"
#include "common/checked.h"
#include "common/memory.h"
#include "common/trial_loop.h"
#include "form.h"

namespace flat {

void TMainForm::TeamMove(TGrid& grid) {
    const int32_t games = grid.Games();
    const int32_t perGame = TeamsPerGame.Value();
    // With two or more games in a round the two places come from different games.
    const bool twoGames = common::Div(Teams.Value(), perGame) >= 2;
    // The first game keeps its teams, so the draws need one other game, or two when they must
    // differ; without them they would fail, or draw for ever.
    if (games < 2)
        throw NothingToShuffle("This grid has a single game, which the search keeps as it is: there is nothing to "
                               "shuffle.");
    if (twoGames && games < 3)
        throw NothingToShuffle("The search keeps the first game as it is and swaps teams between two other games, "
                               "but this grid has only one other game: there is nothing to shuffle.");

    const int32_t a = random_.Below(games - 1) + 1;
    int32_t c = random_.Below(games - 1) + 1;
    while (twoGames && c == a) c = random_.Below(games - 1) + 1;
    const int32_t d = random_.Below(perGame);
    const int32_t e = random_.Below(perGame);
    // A value typed into Teams per game and not yet brought into range may even be negative,
    // and so draw a negative slot.
    if (d < 0 || e < 0 || d >= grid.Slots() || e >= grid.Slots()) ThrowPlacesMisfit(grid.Slots(), perGame);
    grid.SwapCells(a, c, d, e);
}

void TMainForm::GoButtonClick() {
    const int32_t teams = Teams.Value();
    const int32_t perTeam = GamesPerTeam.Value();
    const int32_t perGame = TeamsPerGame.Value();
    const int64_t games = GameCount(teams, perTeam, perGame);

    // Refuse, before anything changes, a grid the machine cannot hold: the grid and its trial
    // copy, the meeting counts, and one report of the grid.
    if (games > std::numeric_limits<int32_t>::max()) common::ThrowOutOfMemory();
    common::MemoryEstimate need;
    need.Add(games, perGame, 2 * sizeof(int32_t));
    need.AddMemoLines(games, int64_t{perGame} * int64_t(std::to_string(int64_t{teams} + 1).size() + 1));
    AddMeetingBytes(need, int64_t{teams} + 1);
    AddTrialBytes(need, games, perGame, teams);
    need.Check();
    // A trial rescores the whole grid; one that takes seconds would hold Stop and a time
    // budget as long.
    if (TrialSteps(games, perGame, teams) > kTrialSteps)
        throw common::RuntimeError("Every trial of Go scores every pair of teams in each of the " +
                                   std::to_string(games) + " games, and games of " + std::to_string(perGame) +
                                   " places are too many to score in reasonable time. Press Go with fewer "
                                   "Teams per game or fewer Games per team.");

    BusyCursor busy(*this);
    struct RunScope {
        TMainForm& form;
        common::ProgressScope progress;  // a second Go hands the progress back to the run it ran inside
        explicit RunScope(TMainForm& f) : form(f), progress(f.progress_) { ++form.runDepth_; }
        ~RunScope() { --form.runDepth_; }
    } run(*this);
    StopFlag = false;
    ShowButton.SetEnabled(false);

    // The places in reading order: team (q mod N) + 1 at position q, then the bye.
    Grid.Resize(static_cast<int32_t>(games), perGame);
    GridTeams = teams;
    const int64_t teamPlaces = int64_t{teams} * perTeam;
    const int32_t bye = common::Add(teams, 1);
    int64_t q = 0;
    int32_t team = 1;
    for (int32_t g = 0; g < Grid.Games(); ++g) {
        int32_t* row = Grid.Row(g);
        for (int32_t s = 0; s < perGame; ++s, ++q) {
            row[s] = q < teamPlaces ? team : bye;
            if (++team > teams) team = 1;
        }
    }

    int32_t best = std::numeric_limits<int32_t>::max();  // no grid scored yet
    ShowGrid(Grid);
    GridMemo.Append("");

    try {
        common::FullRescore eval([this](const TGrid& grid) { return ScoreGrid(grid); });
        common::NoWorse accept;
        int64_t sinceBest = 0;  // one swap a trial, however long since the last improvement
        common::RunTrials(
            Grid, TrialGrid, eval, accept, {best, sinceBest},
            [&](TGrid& trial, int64_t) {
                TeamMove(trial);
                return 1;
            },
            [&](int32_t score, int64_t, int32_t) {
                {
                    common::MemoUpdate update(GridMemo);
                    ShowGrid(Grid);
                    GridMemo.Append("Score: " + std::to_string(score));
                    GridMemo.Append("Back-to-backs: " + BackToBackText);
                    GridMemo.Append("Timestamp: " + host_.DateTimeText());
                }
                GridMemo.Append("");
            },
            StopFlag, progress_, host_);
    } catch (const NothingToShuffle&) {
        // The starting grid stands and can be shown; nothing else is under way.
        if (runDepth_ == 1) ShowButton.SetEnabled(true);
        throw;
    }
    // A run inside another ends with Stop, which ends the outer one next: Show plays comes
    // back once no run is left.
    if (runDepth_ == 1) ShowButton.SetEnabled(true);
}

}  // namespace flat
