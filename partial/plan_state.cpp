// PartialPlanner's part of a plan file: the grid, the tables as the last Setup, Read or
// Cascade sized them, the target difficulties, and the sessions and multipliers as the last Go
// (or sizing) read them, which Tidy scores with.
#include <limits>

#include "common/memory.h"
#include "common/plan_json.h"
#include "fast_score.h"
#include "form.h"

namespace partial {

namespace {

// Both limits are the int32_t range widened to int64_t, so values PlanInteger accepts within them
// narrow to int32_t without loss.
constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();

// The multipliers in the order of the Settings page.
constexpr const char* kWeightNames[] = {"playSelf",   "timesPlayed", "dayLength",     "nightLength",
                                        "noGames",    "oneGame",     "teamsOnSite",   "difficulty",
                                        "difficulty2", "perfectColour", "backToBack"};

}  // namespace

// Writes the tables' own sizes rather than the controls: tableTeams is the row count of Plays and
// slots the number of colour tables, so the saved sizes match the saved grid even if the spin
// edits have changed since.
void TMainForm::SavePlanState(common::PlanValue& state) const {
    state["tableTeams"] = Plays.Rows();
    state["slots"] = static_cast<int64_t>(ColourCounts.size());
    state["grid"] = common::GridValue(Grid);
    std::vector<double> targets;
    for (int64_t t = 0; t < TargetDifficulties.Size(); ++t) targets.push_back(TargetDifficulties[t]);
    state["targetDifficulties"] = targets;
    state["sessionLengths"] = SessionLengthValues;
    common::PlanValue sessions = common::PlanValue::array();
    for (const TSession& session : Sessions)
        sessions.push_back({{"firstGame", session.FirstGame}, {"lastGame", session.LastGame}, {"endsDay", session.EndsDay}});
    state["sessions"] = std::move(sessions);
    // Must stay in the order of kWeightNames, since index i pairs each value with its name.
    const int32_t weights[] = {PlaySelfWeight, TimesPlayedWeight, DayLengthWeight, NightLengthWeight,
                               NoGamesWeight,  OneGameWeight,     TeamsOnSiteWeight, DifficultyWeight,
                               Difficulty2Weight, PerfectColourWeight, BackToBackWeight};
    common::PlanValue weightValues = common::PlanValue::object();
    for (std::size_t i = 0; i < std::size(weights); ++i) weightValues[kWeightNames[i]] = weights[i];
    state["weights"] = std::move(weightValues);
}

// Every check and every read happens here, before anything changes: a PlanError thrown here leaves
// the form as it was. Only the returned closure changes the form.
std::function<void()> TMainForm::LoadPlanState(const common::PlanValue& state) {
    const int64_t teams = common::PlanInteger(state, "tableTeams", 0, kMaxInt);
    const int64_t slots = common::PlanInteger(state, "slots", 0, 999);
    // A team number one above the teams is the bye a short last game holds.
    common::Grid grid = common::PlanGrid(state, "grid", static_cast<int32_t>(slots), 0, teams + 1);
    // A grid holding games needs at least one team for its cells to name.
    if (grid.Games() > 0 && teams == 0) throw common::PlanError("'tableTeams' is 0, but the grid holds games");
    std::vector<double> targets = common::PlanNumbers(state, "targetDifficulties");
    // One target per team. For example, tableTeams 31 needs exactly 31 numbers.
    if (static_cast<int64_t>(targets.size()) != teams)
        throw common::PlanError("'targetDifficulties' lists " + std::to_string(targets.size()) + " teams, not " +
                                std::to_string(teams));
    std::vector<int64_t> lengths = common::PlanIntegers(state, "sessionLengths", 0, kMaxInt);
    const common::PlanValue& sessionValues = common::PlanMember(state, "sessions");
    // Before the first sizing there are no sessions; after it, one past the typed lengths.
    if (!sessionValues.is_array() ||
        (sessionValues.size() != lengths.size() + 1 && !(sessionValues.empty() && lengths.empty())))
        throw common::PlanError("'sessions' is no list of one session more than 'sessionLengths'");
    std::vector<TSession> sessions;
    for (const common::PlanValue& value : sessionValues) {
        TSession session;
        // Each session starts right after the one before, as the session lengths lay them.
        const int64_t first = sessions.empty() ? 0 : int64_t{sessions.back().LastGame} + 1;
        // The range first … first allows only that one value, so any gap or overlap throws. For
        // example, a previous LastGame of 9 forces this FirstGame to 10. LastGame itself is
        // limited only to the int32_t range.
        session.FirstGame = static_cast<int32_t>(common::PlanInteger(value, "firstGame", first, first));
        session.LastGame = static_cast<int32_t>(common::PlanInteger(value, "lastGame", kMinInt, kMaxInt));
        session.EndsDay = common::PlanBool(value, "endsDay");
        sessions.push_back(session);
    }
    const common::PlanValue& weightValues = common::PlanMember(state, "weights");
    std::vector<int32_t> weights;
    for (const char* name : kWeightNames)
        weights.push_back(static_cast<int32_t>(common::PlanInteger(weightValues, name, kMinInt, kMaxInt)));

    // Matches what the closure allocates: Grid and TrialGrid (two ints per cell), one count table
    // per slot, Plays, the on-site flags, and two doubles per team plus 64 bytes. The estimate is
    // checked before any of it is allocated.
    common::MemoryEstimate need;
    need.Add(grid.Games(), slots, 2 * sizeof(int32_t));
    need.Add(slots, teams, sizeof(int32_t));
    need.Add(teams, teams, sizeof(int32_t));
    need.Add(grid.Games(), teams, sizeof(uint8_t));
    need.Add(teams, 2 * sizeof(double) + 64);
    common::CheckPlanTables(need);

    // The closure is mutable so that the grid and the sessions can be moved out of its captures
    // into the form.
    return [this, grid = std::move(grid), teams, slots, targets = std::move(targets), lengths = std::move(lengths),
            sessions = std::move(sessions), weights = std::move(weights)]() mutable {
        // The sizes, sessions and multipliers are all replaced, so the revision moves on and the
        // evaluator is dropped. No trial is pending, because the trial grid restarts as a copy of
        // Grid.
        ++scoringRevision_;
        trialScoreStale_ = false;
        fast_.reset();
        const int32_t games = grid.Games();
        Grid = std::move(grid);
        TrialGrid = Grid;
        // Assigning from an empty TColourCount discards the old counts. Each table is then sized
        // to the loaded team count, not the Teams control.
        ColourCounts.assign(static_cast<std::size_t>(slots), TColourCount{});
        for (auto& counts : ColourCounts) counts.Resize(teams);
        Difficulties.Resize(teams);
        TargetDifficulties.Resize(teams);
        for (int64_t t = 0; t < teams; ++t) TargetDifficulties[t] = targets[static_cast<std::size_t>(t)];
        Plays.Resize(teams, teams);
        // OnSite is sized games by teams to fit the loaded grid. Its flags, like Plays and
        // Difficulties, are left to the next scoring.
        OnSite.Resize(games, teams);
        SessionLengthValues.assign(lengths.begin(), lengths.end());
        Sessions = std::move(sessions);
        int32_t* const fields[] = {&PlaySelfWeight, &TimesPlayedWeight, &DayLengthWeight, &NightLengthWeight,
                                   &NoGamesWeight,  &OneGameWeight,     &TeamsOnSiteWeight, &DifficultyWeight,
                                   &Difficulty2Weight, &PerfectColourWeight, &BackToBackWeight};
        // The pointers follow kWeightNames' order, as the weights array in SavePlanState does.
        for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = weights[i];
    };
}

}  // namespace partial
