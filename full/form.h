// FullPlanner's form: every setting as a control, the grid, the trial grid and the tables
// derived from them, and the handlers the window binds. It knows no toolkit; the Qt window,
// planner-cli and the tests all drive it through these controls and handlers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/controls.h"
#include "common/grid.h"
#include "common/moves.h"
#include "common/search_form.h"
#include "common/table.h"
#include "scoring.h"

namespace full {

// A game is a row of three team numbers: slot 0 red, slot 1 blue, slot 2 yellow.
inline constexpr int32_t kSlots = kScoreSlots;

class TMainForm : public common::SearchForm {
public:
    explicit TMainForm(common::Host& host);

    std::string Title() const override { return "FullPlanner"; }
    common::Memo& OutputMemo() override { return GridMemo; }
    // The best grid (Grid) as a schedule (schedule_map.cpp); reads the form, changes nothing.
    common::Schedule BestSchedule() const override;

    // ---- Plan files (plan_state.cpp) ---------------------------------------------------
    void SavePlanState(nlohmann::ordered_json& state) const override;
    std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) override;
    std::vector<std::string> OutputLinesToKeep() const override;

    // ---- Controls, in tab order (the total label has no tab stop) ----------------------
    common::SpinEdit Teams{"Teams", 1, 2147483647, 24};
    common::SpinEdit GamesPerTeam{"GamesPerTeam", 1, 2147483647, 10};
    common::SpinEdit TotalGamesEdit{"TotalGamesEdit", 1, 2147483647, 80};
    common::Button RandomizeButton{"RandomizeButton", "Randomize"};
    common::Button SetupButton{"SetupButton", "Setup"};
    common::Button GoTeamButton{"GoTeamButton", "Go team"};
    common::Button GoGameButton{"GoGameButton", "Go game"};
    common::Button StopButton{"StopButton", "Stop"};
    common::Edit BreakAfter{"BreakAfter"};
    common::SpinEdit FontSize{"FontSize", 1, 2147483647, 8};
    common::Memo GridMemo{"GridMemo"};
    common::Label TotalGames{"TotalGames"};

    // ---- Event handlers ----------------------------------------------------------------
    void SpinEditChange();
    void TotalGamesDblClick();
    void FontSizeChange();
    void SetupButtonClick();
    void GoTeamButtonClick();
    void GoGameButtonClick();
    void StopButtonClick();
    void FormClose() override;

    // ---- Internal operations -----------------------------------------------------------
    void CountPlays(const TGrid& grid);
    int32_t ScoreGrid(const TGrid& grid);
    // The first (last) game from..to at which team t is on site; `from` when there is none or
    // the range is empty.
    int32_t FirstOnSite(int32_t t, int32_t from, int32_t to) const;
    int32_t LastOnSite(int32_t t, int32_t from, int32_t to) const;
    void ShowGrid(const TGrid& grid);
    void ShowScore(int32_t score, int64_t tries, int32_t moves);
    // What the score reads besides the grid, as the fields and tables hold it now.
    ScoreSettings ScoringSettings() const;
    // Counts every change to the grid, or to what the score reads, made outside a search's
    // trials (Setup, a plan file, a search run from another's pump), so a search's evaluator
    // knows to bring itself back in step.
    uint64_t GridRevision() const { return gridRevision_; }

    // ---- Schedule state (owned by the form) --------------------------------------------
    // The derived tables always describe the grid counted or scored last, which during a
    // search is usually the trial grid.
    TPlays Plays;
    std::string BackToBackText;
    int32_t TimesPlayedScore = 0;
    int32_t PlaySelfScore = 0;
    int32_t TimeOnSiteScore = 0;
    int32_t TeamsOnSiteScore = 0;
    int32_t MaxOnSite = 0;
    TColourCount RedCount;
    TColourCount BlueCount;
    TColourCount YellowCount;
    std::vector<std::string> BreakList;  // as split at the last Setup
    TOnSite OnSite;

private:
    // The search both Go buttons run, with their move.
    void Search(common::TripleMove move);
    // The starting grid of Setup, built on a copy of the grid so that a failure leaves the
    // grid as it was.
    void BuildStart(TGrid& grid, int32_t teams);

    ScoreScratch scratch_;
    ScoreSettings scoreSettings_;  // the full rescore's, reused
    std::string reportMarks_;      // the report's marks of every team in every game, reused
};

}  // namespace full
