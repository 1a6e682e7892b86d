// CirclePlanner's form: players in games of three, several rings played at once, so that a
// round is one game in every ring. It holds every setting as a control, the grid, the trial
// grid and the counts derived from them, and the handlers the window binds. It knows no
// toolkit; the Qt window, planner-cli and the tests all drive it through these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/grid.h"
#include "common/moves.h"
#include "common/search_form.h"
#include "common/table.h"
#include "scoring_rules.h"

namespace ring {

// Game i is played in round i div Rings, in ring i mod Rings; three cells, slots 0, 1, 2.
using TGrid = common::Grid;
using TPlays = common::Matrix<int32_t>;       // Teams × Teams meetings
using TColourCount = common::Table<int32_t>;  // one count per player

class TMainForm : public common::SearchForm {
public:
    explicit TMainForm(common::Host& host);

    std::string Title() const override { return "CirclePlanner"; }
    common::Memo& OutputMemo() override { return GridMemo; }
    // The best grid (Grid) as a schedule (schedule_map.cpp); reads the form, changes nothing.
    common::Schedule BestSchedule() const override;

    // ---- Plan files (plan_state.cpp) ---------------------------------------------------
    void SavePlanState(nlohmann::ordered_json& state) const override;
    std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) override;
    std::vector<std::string> OutputLinesToKeep() const override;

    // ---- Controls, in tab order --------------------------------------------------------
    common::SpinEdit Teams{"Teams", 1, 2147483647, 40};
    common::SpinEdit GamesPerTeam{"GamesPerTeam", 1, 2147483647, 6};
    common::SpinEdit Rings{"Rings", 1, 2147483647, 5};
    // The round count of the ring-pair layout; shown once the total is double-clicked.
    common::SpinEdit TotalGamesEdit{"TotalGamesEdit", 1, 2147483647, 16};
    common::Button RandomizeButton{"RandomizeButton", "Randomize"};
    common::Button SetupButton{"SetupButton", "Setup"};
    common::Button GoTeamButton{"GoTeamButton", "Go team"};
    common::Button GoGameButton{"GoGameButton", "Go game"};
    common::Button StopButton{"StopButton", "Stop"};
    common::SpinEdit FontSize{"FontSize", 5, 999, 8};
    common::Memo GridMemo{"GridMemo"};
    common::Button TidyUpButton{"TidyUpButton", "Tidy Up"};
    common::SpinEdit BackToBackPenalty{"BackToBackPenalty", 0, 0, 100};  // no bounds
    common::Label TotalGames{"TotalGames"};

    // ---- Event handlers ----------------------------------------------------------------
    void SpinEditChange();
    void TotalGamesDblClick();
    void FontSizeChange();
    void SetupButtonClick();
    void GoGameButtonClick();
    void GoTeamButtonClick();
    void StopButtonClick();
    void TidyUpButtonClick();
    void FormClose() override;

    // ---- Internal operations -----------------------------------------------------------
    void CountPlays(const TGrid& grid);
    int32_t ScoreGrid(const TGrid& grid);
    // What ScoreGrid reads from the form besides the grid, as it stands.
    ScoreSettings ScoreSettingsNow() const;
    void ShowGrid(const TGrid& grid);
    // The lines that follow the grid report of an improvement, and of a Tidy Up.
    void ShowImprovement(int32_t score, int64_t tries, int32_t shuffled);
    void ShowTidy(int32_t score);
    void LayRingPairs();

    // ---- Schedule state (owned by the form) --------------------------------------------
    // The counts, components and texts always describe the grid scored last, which during a
    // search is usually the trial grid.
    TPlays Plays;
    std::string SameGroupText;
    std::string BackToBackText;
    int32_t TimesPlayedScore = 0;
    int32_t PlaySelfScore = 0;
    int32_t TimeOnSiteScore = 0;  // this planner has no time-on-site term
    TColourCount GamesCount;

private:
    void Search(common::TripleMove move);
    // The ring count, which the totals, the scans and the report divide by.
    int32_t RingCount() const;

    // The meeting cost by count, so a trial does not take a fourth power per pair.
    rules::MeetingCosts meetingCosts_;

    // Counts the changes to the grid made outside a search's trials (Setup, Tidy Up, a plan
    // file, a search run inside another), so that a search's evaluator sees them.
    class FastEvaluation;
};

}  // namespace ring
