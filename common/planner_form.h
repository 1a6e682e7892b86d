// What every planner's form offers to the code that drives it (planner-cli, the windows'
// shared pieces, tests): its controls by name, its random generator, its output memo and the
// state of a running search.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "controls.h"
#include "event_settings.h"
#include "host.h"
#include "random.h"
#include "schedule.h"
#include "search_options.h"

namespace common {

// The progress of the search that runs now (or ran last), for a status bar.
struct SearchProgress {
    // The best score before any grid was scored (a search that starts from no grid).
    static constexpr int64_t kNoScore = 2147483647;

    bool running = false;
    int64_t trials = 0;  // trials since the search started, those of searches run inside it included
    int64_t bestScore = kNoScore;  // the score of the grid the search keeps
    // Searches started so far, and which of them runs now (or ran last): a status bar that
    // looks now and then still sees a search that began and ended between two looks, and
    // a search that goes on once one run inside it has ended.
    int64_t started = 0;
    int64_t search = 0;

    bool Scored() const { return bestScore != kNoScore; }
};

// A search's hold on the progress: starts it with the best score the search starts from, and
// when the search ends hands it back to the search it ran inside (one started from another's
// message pump), or, for an outermost search, marks it as no longer running. The search run
// inside replaced the grid, so the one it hands back to keeps the best score it left and counts
// its trials too.
class ProgressScope {
public:
    explicit ProgressScope(SearchProgress& progress, int64_t bestScore = SearchProgress::kNoScore)
        : progress_(progress), outer_(progress) {
        ++progress_.started;
        progress_.running = true;
        progress_.trials = 0;
        progress_.bestScore = bestScore;
        progress_.search = progress_.started;
    }
    ~ProgressScope() {
        if (!outer_.running) {
            progress_.running = false;
            return;
        }
        progress_.trials += outer_.trials;
        progress_.search = outer_.search;
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

private:
    SearchProgress& progress_;
    const SearchProgress outer_;
};

// How a search scores its trials: updating the score as the moves change the grid (fast),
// rescoring the whole grid (full), or both, stopping at the first trial where they differ.
enum class ScoringMode { kFast, kFull, kCheck };

class PlannerForm {
public:
    explicit PlannerForm(Host& host) : host_(host) {}
    virtual ~PlannerForm() = default;
    PlannerForm(const PlannerForm&) = delete;
    PlannerForm& operator=(const PlannerForm&) = delete;

    // The application title ("PartialPlanner").
    virtual std::string Title() const = 0;
    virtual Memo& OutputMemo() = 0;
    virtual void FormClose() = 0;
    // How the next search scores its trials (fast unless told otherwise).
    void SetScoringMode(ScoringMode mode) { scoringMode_ = mode; }
    ScoringMode GetScoringMode() const { return scoringMode_; }
    // How the next search runs: its acceptance rule and threads (the specified search unless
    // told otherwise).
    void SetSearchOptions(const SearchOptions& options) { searchOptions_ = options; }
    const SearchOptions& GetSearchOptions() const { return searchOptions_; }

    const std::vector<Control*>& Controls() const { return controls_; }
    // The form's own controls, then the event settings'.
    Control* FindControl(const std::string& name) const;

    // The team names and event times of the schedule views, exports and plan files.
    EventSettings& Event() { return event_; }
    const EventSettings& Event() const { return event_; }
    // The best grid (the grid the reports show) as a schedule; empty before there is a grid.
    virtual Schedule BestSchedule() const { return {}; }

    // The planner's own part of a plan file: what a later search or Setup reads that no control
    // shows (the grid, the tables as Setup sized them, a best score carried between runs).
    virtual void SavePlanState(nlohmann::ordered_json& state) const = 0;
    // Checks a plan's own part completely and returns what installs it; a part that does not
    // fit is a PlanError (common/plan_json.h) before anything changes. Installing recomputes
    // what the planner's handlers derive, without writing output.
    virtual std::function<void()> LoadPlanState(const nlohmann::ordered_json& state) = 0;
    // The output memo's lines a later handler reads (a typed starter line); the rest of the
    // output is a record of the searches and is not kept in a plan.
    virtual std::vector<std::string> OutputLinesToKeep() const { return {}; }

    Random& RandomGenerator() { return random_; }
    const SearchProgress& Progress() const { return progress_; }
    Host& GetHost() { return host_; }

protected:
    // Controls register in tab order, so a view can lay them out and the CLI find them.
    void Register(std::initializer_list<Control*> controls);

    Host& host_;
    Random random_;
    SearchProgress progress_;
    ScoringMode scoringMode_ = ScoringMode::kFast;
    SearchOptions searchOptions_;

private:
    EventSettings event_;
    std::vector<Control*> controls_;
};

}  // namespace common
