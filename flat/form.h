// EvenPlanner's form: the sizes and the back-to-back penalty as controls, the grid, the trial
// grid and the handlers the window binds. It knows no toolkit; the Qt window, planner-cli and
// the tests all drive it through these controls and handlers.
//
// N teams each play GamesPerTeam games in games of TeamsPerGame places. When the N ×
// GamesPerTeam places do not fill the last game, the places left over hold the bye, number
// N + 1, which the score treats like a team.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/grid.h"
#include "common/memory.h"
#include "common/search_form.h"
#include "common/table.h"
#include "grid_scorer.h"
#include "score_rules.h"
#include "search_errors.h"
#include "trial_moves.h"

namespace flat {

using TGrid = common::Grid;
// (N + 1) × (N + 1): entry [a - 1][b - 1] counts the slot pairs i < j of one game whose slot i
// holds a and slot j holds b. Two different numbers meet [a][b] + [b][a] times.
using TPlays = common::Matrix<int32_t>;

class TMainForm : public common::SearchForm {
public:
    explicit TMainForm(common::Host& host);

    std::string Title() const override { return "EvenPlanner"; }
    common::Memo& OutputMemo() override { return GridMemo; }
    // The best grid (Grid) as a schedule (schedule_map.cpp); reads the form, changes nothing.
    common::Schedule BestSchedule() const override;

    // ---- Plan files (plan_state.cpp) ---------------------------------------------------
    void SavePlanState(nlohmann::ordered_json& state) const override;
    std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) override;

    // ---- Controls, in tab order --------------------------------------------------------
    common::SpinEdit Teams{"Teams", 1, 2147483647, 44};
    common::SpinEdit GamesPerTeam{"GamesPerTeam", 1, 2147483647, 2};
    common::SpinEdit TeamsPerGame{"TeamsPerGame", 1, 2147483647, 8};
    common::Label GamesPerRound{"GamesPerRound"};
    common::Label TotalGames{"TotalGames"};
    common::SpinEdit BackToBackPenalty{"BackToBackPenalty", 0, 0, 10};  // any integer
    common::Button GoButton{"GoButton", "Go"};
    common::Button StopButton{"StopButton", "Stop"};
    common::Button ShowButton{"ShowButton", "Show plays"};
    common::Memo GridMemo{"GridMemo"};

    // ---- Event handlers ----------------------------------------------------------------
    void SpinEditChange();
    void GoButtonClick();
    void StopButtonClick();
    void ShowButtonClick();
    void FormClose() override;

    // ---- Internal operations -----------------------------------------------------------
    // The ordered slot-pair counts of a grid, for N = Teams as it stands.
    TPlays CountPlays(const TGrid& grid);
    // The score of a grid; refreshes BackToBackText.
    int32_t ScoreGrid(const TGrid& grid);
    // What the score and the move read from the form, as they stand.
    ScoreSettings ScoreSettingsNow() const;
    MoveSettings MoveSettingsNow() const;
    // One random move: two places in two games other than the first exchange their numbers.
    void TeamMove(TGrid& grid);
    // One line per game: its numbers, each "%.02d ".
    void ShowGrid(const TGrid& grid);
    // One less than the last game that holds a number, when that game is 2 or later; 0 when it
    // is game 1 or game 0, or when no game holds it (game 0 is never looked at).
    int32_t LastAppearance(int32_t number) const;
    void SwapSlots(int32_t game, int32_t slotA, int32_t slotB);

    // ---- Schedule state (owned by the form) --------------------------------------------
    // N of the last Go or Show plays: the grid's teams are 1 to N, its bye N + 1 (Teams as
    // typed since may differ).
    int32_t GridTeams = 0;
    std::string BackToBackText;

private:
    // The number of games for N teams of P games in games of K places, rounded up.
    static int64_t GameCount(int32_t teams, int32_t gamesPerTeam, int32_t perGame);
    // Adds what a trial's score lists besides the meeting table: the cells that met, at most
    // every pair of numbers and at most every pair of places a trial counts.
    static void AddTrialBytes(common::MemoryEstimate& need, int64_t games, int32_t perGame, int32_t teams);
    // About what one trial costs, in steps of a few nanoseconds: copying the grid and counting
    // its meetings (pairs of places in small games, pairs of the numbers a large game holds).
    static double TrialSteps(int64_t games, int32_t perGame, int32_t teams);
    // The steps a trial may take (about half a second), so that Stop and a time budget hold.
    static constexpr double kTrialSteps = 1e8;
    // Raises a clear message when the grid no longer fits Teams and TeamsPerGame.
    void CheckGridFits(const TGrid& grid, int32_t teams, int32_t perGame) const;

    // The full rescore of the form's grids (Show plays, --scoring=full and its check).
    GridScorer scorer_;
    class FastEvaluation;

    // Nesting depth of Go runs (a second Go runs inside the first).
    int runDepth_ = 0;
    friend class BusyCursor;
};

}  // namespace flat
