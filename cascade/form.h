// LadderPlanner's form: the settings as controls, the grid, the trial grid and the tables
// derived from them, and the handlers the window binds. A cascade puts every team against
// opponents close to its own number and plays team 1's games early, team N's late. The form
// knows no toolkit; the Qt window, planner-cli and the tests all drive it through these
// controls and handlers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/grid.h"
#include "common/search_form.h"
#include "common/table.h"
#include "scoring_rules.h"

namespace cascade {

// Page indices of PageControl1.
enum Page { kResultsPage = 0, kDifficultiesPage = 1 };
// Items of DifficultyType.
enum DifficultyKind { kAutomatic = 0, kManual = 1 };

class TMainForm : public common::SearchForm {
public:
    explicit TMainForm(common::Host& host);

    std::string Title() const override { return "LadderPlanner"; }
    common::Memo& OutputMemo() override { return GridMemo; }
    // The best grid (Grid) as a schedule (schedule_map.cpp); reads the form, changes nothing.
    common::Schedule BestSchedule() const override;

    // ---- Plan files (plan_state.cpp) ---------------------------------------------------
    void SavePlanState(nlohmann::ordered_json& state) const override;
    std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) override;

    // ---- Controls, in tab order --------------------------------------------------------
    common::SpinEdit Teams{"Teams", 1, 2147483647, 20};
    common::SpinEdit GamesPerTeam{"GamesPerTeam", 1, 2147483647, 6};
    common::Label TotalGames{"TotalGames"};
    common::Button RandomizeButton{"RandomizeButton", "Randomize"};
    common::Button SetupButton{"SetupButton", "Setup"};
    common::Button GoTeamButton{"GoTeamButton", "Go Team"};
    common::Button GoGameButton{"GoGameButton", "Go Game"};
    common::Button StopButton{"StopButton", "Stop"};
    common::CheckBox Symmetric{"Symmetric", "Symmetric"};
    common::PageControl PageControl1{"PageControl1", {"Results", "Difficulties"}};
    // Results page.
    common::Memo GridMemo{"GridMemo"};
    // Difficulties page.
    common::RadioGroup DifficultyType{"DifficultyType", "Generate difficulties...", {"automatically", "manually"},
                                      kAutomatic};
    common::Memo DifficultiesMemo{"DifficultiesMemo"};

    // ---- Event handlers ----------------------------------------------------------------
    void SpinEditChange();
    void SetupButtonClick();
    void GoTeamButtonClick();
    void GoGameButtonClick();
    void StopButtonClick();
    void FormClose() override;

    // ---- Internal operations -----------------------------------------------------------
    // Who plays whom and the colour counts of a grid.
    void CountPlays(const TGames& grid);
    // The penalty of a grid; leaves everything the report shows about it in the form.
    int32_t ScoreGrid(const TGames& grid);
    // What the score reads besides the grid: in place, as a snapshot, and whether a snapshot
    // still holds.
    ScoreInputs Inputs() const;
    ScoreSettings Settings() const;
    bool SettingsAre(const ScoreSettings& settings) const;
    // The same but for the targets, which only Setup and opening a plan change.
    bool FieldsAre(const ScoreSettings& settings) const;
    // The grid line and one line per team.
    void ShowGrid(const TGames& grid);
    // The lines that follow the report of an improvement.
    void ShowScore(int32_t score, int64_t shuffled);
    // One move of Go Team or Go Game, as a search makes it.
    void TeamMove(TGames& grid);
    void GameMove(TGames& grid);

    // ---- Schedule state (owned by the form) --------------------------------------------
    TPlays Plays;
    std::string BackToBackText;
    TDifficulties Difficulties;        // mean opponent number of each team
    TDifficulties TargetDifficulties;  // the mean opponent number aimed at
    int32_t TimesPlayedScore = 0;
    int32_t PlaySelfScore = 0;
    int32_t TimeOnSiteScore = 0;
    int32_t DifficultyPenalty = 0;
    TColourCount RedCount;
    TColourCount BlueCount;
    TColourCount YellowCount;
    int32_t BestScore = 2147483647;
    int64_t Tries = 0;

private:
    // Setup's parts (setup.cpp).
    void LayOutStartingGrid(int32_t teams, int32_t games);
    void SetAutomaticTargets(int32_t teams, double first, double step);
    void SetManualTargets(int32_t teams, double first, double step);
    // Each team's mean opponent number in a grid, into Difficulties. A team without games is
    // an error when scoring; Setup's report shows it as 0.0.
    void MeanOpponents(const TGames& grid, bool scoring);

    // The search (search.cpp): the shared body of Go Team and Go Game.
    void RunSearch(bool wholeGames);
    void SetBusy(bool busy);

    // Where a full rescore leaves what the report shows: the form's own tables.
    ScoreSheet Sheet();
    ScoreScratch scratch_;
    class FastEvaluation;

    bool busy_ = false;  // the busy cursor is up
};

}  // namespace cascade
