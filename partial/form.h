// PartialPlanner's form: every setting as a control, the grid, the trial grid and every table
// derived from them, and the handlers the window binds. It knows no toolkit; the Qt window,
// planner-cli and the tests all drive it through these controls and handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/controls.h"
#include "common/cost_by_count.h"
#include "common/grid.h"
#include "common/memory.h"
#include "common/search_form.h"
#include "common/table.h"

namespace partial {

using TGrid = common::Grid;
using TPlays = common::Matrix<int32_t>;         // Teams × Teams meetings
using TDifficulties = common::Table<double>;    // one value per team
using TColourCount = common::Table<int32_t>;    // one count per team for one slot
using TOnSite = common::Matrix<uint8_t>;        // Games × Teams flags

struct TSession {
    int32_t FirstGame = 0;  // 0-based, inclusive
    int32_t LastGame = 0;
    bool EndsDay = false;   // a night follows the session
};

// Colour slot k of a game is named by character k: R, B, G, Y, C, M, P, O, W, A, …
inline constexpr std::string_view ColourAlphabet = "RBGYCMPOWADEFHIJKLNQSTUVXZabcdefghijklmnopqrstuvwxyz";

// The settings the score reads from the controls at every call.
struct TScoreSettings {
    int32_t teams = 0;
    int32_t perGame = 0;
    int32_t gamesPerTeam = 0;
    int32_t scoreFrom = 0;  // 1-based, as typed
    bool show = false;      // ShowLongAndShort
    bool operator==(const TScoreSettings&) const = default;
};

class TFastScore;
class SearchWorkers;

// Page indices of PageControl1.
enum Page { kSettingsPage = 0, kInputPage = 1, kOutputPage = 2 };

class TMainForm : public common::SearchForm {
public:
    explicit TMainForm(common::Host& host);
    ~TMainForm() override;

    std::string Title() const override { return "PartialPlanner"; }
    common::Memo& OutputMemo() override { return GridMemo; }
    // The best grid (Grid) as a schedule (schedule_map.cpp); reads the form, changes nothing.
    common::Schedule BestSchedule() const override;

    // ---- Plan files (plan_state.cpp) ---------------------------------------------------
    void SavePlanState(nlohmann::ordered_json& state) const override;
    std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) override;

    // ---- Controls, in tab order --------------------------------------------------------
    common::SpinEdit Teams{"Teams", 1, 2147483647, 31};
    common::SpinEdit GamesPerTeam{"GamesPerTeam", 1, 2147483647, 9};
    common::SpinEdit TeamsPerGame{"TeamsPerGame", 2, 999, 3};
    common::Label TotalGames{"TotalGames"};
    common::SpinEdit TotalGamesEdit{"TotalGamesEdit", 1, 2147483647, 93};
    common::Edit SessionLengths{"SessionLengths"};
    common::SpinEdit ScoreFrom{"ScoreFrom", 1, 9999, 1};
    common::SpinEdit FontSize{"FontSize", 5, 99, 8};
    common::RadioGroup Shuffle{"Shuffle", "Shuffle",
                               {"all", "top N teams", "bottom N teams", "first N games", "last N games",
                                "middle N games"},
                               0};
    common::SpinEdit ShuffleSpin{"ShuffleSpin", 0, 999999, 0};
    common::RadioGroup RadioWhat{"RadioWhat", "What To Shuffle",
                                 {"Whole games (will not affect who plays who)", "Teams between games",
                                  "Teams within games (i.e. just swap colour)"},
                                 1};
    common::CheckBox Symmetric{"Symmetric", "Symmetric"};
    common::CheckBox ShowLongAndShort{"ShowLongAndShort", "Show long days and short nights"};
    common::Button RandomizeButton{"RandomizeButton", "Randomize"};
    common::Button SetupButton{"SetupButton", "Setup"};
    common::Button CascadeButton{"CascadeButton", "Cascade"};
    common::Button GoButton{"GoButton", "Go"};
    common::Button StopButton{"StopButton", "Stop"};
    common::Button TidyButton{"TidyButton", "Tidy"};
    common::PageControl PageControl1{"PageControl1", {"Settings", "Input", "Output"}};
    // Settings page: the eleven multipliers (unbounded) and the rulers.
    common::SpinEdit edtPlaySelf{"edtPlaySelf", 0, 0, 1000};
    common::SpinEdit edtTimesPlayed{"edtTimesPlayed", 0, 0, 50};
    common::SpinEdit edtDayLength{"edtDayLength", 0, 0, 30};
    common::SpinEdit edtNightLength{"edtNightLength", 0, 0, 3};
    common::SpinEdit edtNoGamesOnADay{"edtNoGamesOnADay", 0, 0, -1};
    common::SpinEdit edtOneGameOnADay{"edtOneGameOnADay", 0, 0, 2};
    common::SpinEdit edtTeamsOnSite{"edtTeamsOnSite", 0, 0, 1};
    common::SpinEdit edtDifficulty{"edtDifficulty", 0, 0, 1};
    common::SpinEdit edtDifficulty2{"edtDifficulty2", 0, 0, 0};
    common::SpinEdit edtPerfectColour{"edtPerfectColour", 0, 0, -1};
    common::SpinEdit edtBackToBack{"edtBackToBack", 0, 0, 250};
    common::Edit edtRulers{"edtRulers"};
    // Input page.
    common::Button ReadButton{"ReadButton", "Read"};
    common::Button RemoveTabsButton{"RemoveTabsButton", "Remove tabs"};
    common::Button RemoveSpacesButton{"RemoveSpacesButton", "Remove spaces"};
    common::Button ClearPasteReadButton{"ClearPasteReadButton", "Clear Paste Read"};
    common::Memo InputMemo{"InputMemo"};
    // Output page.
    common::Memo GridMemo{"GridMemo"};

    // ---- Event handlers ----------------------------------------------------------------
    void SpinEditChange();
    void TotalGamesDblClick();
    void FontSizeChange();
    void ShuffleSpinChange();
    void SetupButtonClick();
    void GoButtonClick();
    void StopButtonClick();
    void FormClose() override;
    void ReadButtonClick();
    void RemoveTabsButtonClick();
    void RemoveSpacesButtonClick();
    void ClearPasteReadButtonClick();
    void CascadeButtonClick();
    void TidyButtonClick();

    // ---- Internal operations -----------------------------------------------------------
    int32_t SizeArrays();
    // The memory Setup's tables and first report take; a Setup that large shows the busy cursor.
    common::MemoryEstimate SetupNeeds() const;
    bool LongSetup() const;
    static constexpr uint64_t kLongSetupBytes = uint64_t{16} << 20;
    void ReadSessionsAndWeights();
    void CountPlays(const TGrid& grid);
    int32_t ScoreGrid(const TGrid& grid);
    // The full rescore of a grid under the given settings (ScoreGrid reads them from the
    // controls); the reference the search's fast evaluator is held to.
    int32_t ScoreGridFull(const TGrid& grid, const TScoreSettings& settings);
    TScoreSettings ReadScoreSettings() const;
    void ShowGrid(const TGrid& grid);
    void ShowScore(int32_t score, int64_t tries, int32_t shuffled);
    void ShowReadScore(int32_t score);
    void ApplyRulers(const std::string& text);

    // ---- Schedule state (owned by the form) --------------------------------------------
    // The derived tables always describe the grid passed to ScoreGrid last, which during Go
    // is usually the trial grid.
    // The grid the search scored last. The fast evaluator puts a rejected trial's games back
    // at once, so the trial grid itself may already equal the grid again.
    TGrid LastScoredTrial();
    TPlays Plays;
    std::string BackToBackText;
    TDifficulties Difficulties;        // mean opponent number; -1.0 for a team without games
    TDifficulties TargetDifficulties;  // the mean opponent number aimed at
    int32_t TimesPlayedScore = 0;
    int32_t PlaySelfScore = 0;
    int32_t TimeOnSiteScore = 0;
    int32_t TeamsOnSiteScore = 0;
    int32_t MaxOnSite = 0;
    std::vector<TColourCount> ColourCounts;  // one per colour slot
    std::vector<int32_t> SessionLengthValues;
    std::vector<TSession> Sessions;
    TOnSite OnSite;
    int32_t LongestDay = 0;
    int32_t ShortestNight = 2147483647;
    std::string LongDaysText;
    std::string ShortNightsText;
    // The multipliers, copied from their spin edits when arrays are sized and when Go starts.
    int32_t PlaySelfWeight = 0;
    int32_t TimesPlayedWeight = 0;
    int32_t DayLengthWeight = 0;
    int32_t NightLengthWeight = 0;
    int32_t NoGamesWeight = 0;
    int32_t OneGameWeight = 0;
    int32_t TeamsOnSiteWeight = 0;
    int32_t DifficultyWeight = 0;
    int32_t Difficulty2Weight = 0;
    int32_t PerfectColourWeight = 0;
    int32_t BackToBackWeight = 0;

private:
    // Setup's constructions (construction.cpp).
    void BuildSymmetricGrid(int32_t teams, int32_t games);

    // Scoring helpers (scoring.cpp).
    void CountPlays(const TGrid& grid, int32_t perGame);
    struct FullWalkSink;

    // Go with the fast evaluator (search.cpp): each trial scored by it, or by both and compared.
    void SearchWithEvaluator(int32_t& best, const std::function<int32_t(TGrid&, int64_t)>& applyMoves,
                             SearchWorkers& workers);
    class FastEvaluation;
    void ReportImprovement(int32_t score, int64_t tries, int32_t moves);
    int32_t FastTrialScore(const TGrid& trial, int32_t cutoff);
    int32_t CheckedTrialScore(int64_t trial, int32_t cutoff);
    // The form's tables describe the last grid scored: after the evaluator scored a trial, they
    // are filled in by the full rescore before anyone else scores or resizes.
    void FlushTrialScore();

    std::unique_ptr<TFastScore> fast_;
    TFastScore* touching_ = nullptr;  // the evaluator the moves report to, during a search
    bool trialScoreStale_ = false;    // the evaluator scored a trial the form's tables do not show
    // Counts everything that may change what the evaluator relies on: the tables' sizes, the
    // multipliers and sessions, a grid scored by anyone else.
    uint64_t scoringRevision_ = 0;

    std::string TimestampLine();

    // Hides SearchForm's: here a grid also comes from Read or Cascade.
    void RequireGrid() const;

    // Scratch tables of the scoring, sized once and reused, so a trial allocates nothing.
    std::vector<int64_t> opponentSum_;
    std::vector<int32_t> opponentSlots_;
    std::vector<int32_t> firstGame_;
    std::vector<int32_t> lastGame_;
    std::vector<int32_t> onSiteCount_;  // teams on site per game
    void MarkOnSite(int32_t game, int32_t team) {
        uint8_t& flag = OnSite(game, team);
        if (!flag) ++onSiteCount_[static_cast<std::size_t>(game)];
        flag = 1;
    }
    // |n - e|^1.42 for colour counts n = 0, 1, …, kept for the e last asked for (the rule is
    // rules::ColourPenalty, which this header cannot include).
    static double ColourPenaltyRule(int32_t count, double expected);
    common::CostByCount<&TMainForm::ColourPenaltyRule, common::CountFill::kLazily> colourPenalty_{4096};
    double ColourPenalty(int32_t count, double expected);
};

}  // namespace partial
