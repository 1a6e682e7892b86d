// Go: builds the starting grid and flattens it by single swaps. Each trial exchanges two places
// in two games other than the first, in the trial grid, and keeps the trial when it scores no
// worse; a strictly better one is reported. The run ends with Stop, closing, or a score of 0.
#include <limits>

#include "busy_cursor.h"
#include "common/checked.h"
#include "common/memory.h"
#include "common/scoring_choice.h"
#include "common/run_search.h"
#include "common/trial_loop.h"
#include "fast_score.h"
#include "search_strategies.h"
#include "form.h"

namespace flat {

void TMainForm::TeamMove(TGrid& grid) { ApplyTrialMoves(grid, random_, MoveSettingsNow(), 1, [](int64_t) {}); }

// The evaluator of a search, kept in step with the form: it is made again when a setting the
// score reads has changed, and brought back to the grid when a handler run from the message
// pump has changed the grid.
class TMainForm::FastEvaluation {
public:
    explicit FastEvaluation(TMainForm& form) : form_(form), fast_(form.ScoreSettingsNow()) {}

    void Reset(const TGrid& grid, TGrid& trial) {
        if (const ScoreSettings now = form_.ScoreSettingsNow(); !(now == fast_.Settings())) fast_ = FastScore(now);
        revision_ = form_.gridRevision_;
        fast_.Reset(grid, trial);
    }
    bool InStep(const TGrid& grid) const {
        return revision_ == form_.gridRevision_ && form_.ScoreSettingsNow() == fast_.Settings() && fast_.InStep(grid);
    }
    void Touch(const TGrid& trial, int64_t game) { fast_.Touch(trial, game); }
    int32_t Score(const TGrid& trial, int32_t cutoff) { return fast_.Score(trial, cutoff); }
    void Accept(const TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid& grid) { fast_.Reject(trial, grid); }
    std::string Difference(const TGrid& trial) const { return fast_.Difference(trial); }

private:
    TMainForm& form_;
    FastScore fast_;
    uint64_t revision_ = 0;
};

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
    FastScore::AddBytes(need, games, perGame, teams);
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

    ++gridRevision_;
    int32_t best = std::numeric_limits<int32_t>::max();  // no grid scored yet
    ShowGrid(Grid);
    GridMemo.Append("");

    try {
        const auto fullScore = [this](const TGrid& grid) { return scorer_.Score(grid, ScoreSettingsNow(), nullptr); };
        common::WithEvaluator(
            scoringMode_, [this] { return FastEvaluation(*this); }, fullScore, progress_.trials, [&](auto& eval) {
                int64_t sinceBest = 0;  // one swap a trial, however long since the last improvement
                common::RunSearch(
                    common::ForBursts(searchOptions_, 1), random_, Grid, TrialGrid, eval, {best, sinceBest},
                    [&](TGrid& trial, int64_t) {
                        ApplyTrialMoves(trial, random_, MoveSettingsNow(), 1,
                                        [&](int64_t game) { eval.Touch(trial, game); });
                        return 1;
                    },
                    [&](int32_t score, int64_t, int32_t) {
                        // The list of back-to-backs is made for the report only, from the grid kept.
                        BackToBackText.clear();
                        BackToBacks list;
                        list.Size(int64_t{Teams.Value()} + 1);
                        list.OfGrid(Grid, TeamsPerGame.Value(), &BackToBackText);
                        {
                            common::MemoUpdate update(GridMemo);
                            ShowGrid(Grid);
                            GridMemo.Append("Score: " + std::to_string(score));
                            GridMemo.Append("Back-to-backs: " + BackToBackText);
                            GridMemo.Append("Timestamp: " + host_.DateTimeText());
                        }
                        GridMemo.Append("");
                    },
                    SearchWorkers(*this), StopFlag, progress_, host_);
            });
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
