// Go: the shuffle search. Each trial copies the grid, applies a burst of random swaps to the
// copy and keeps it when it scores no worse; bursts are large right after an improvement and
// shrink to one or two swaps as trials fail.
#include <algorithm>
#include <optional>

#include "common/checked.h"
#include "common/moves.h"
#include "common/text.h"
#include "common/run_search.h"
#include "common/trial_loop.h"
#include "common/busy_cursor.h"
#include "fast_score.h"
#include "form.h"
#include "score_model.h"

namespace partial {

namespace {

// Raised when the Shuffle subset leaves no two cells to exchange.
class NothingToShuffle : public common::RuntimeError {
public:
    using common::RuntimeError::RuntimeError;
};

enum What { kWholeGames = 0, kTeamsBetweenGames = 1, kTeamsWithinGame = 2 };

enum ShuffleMode { kAll = 0, kTopTeams, kBottomTeams, kFirstGames, kLastGames, kMiddleGames };

// The subset of cells a restricted move may touch, as the Shuffle setting names it.
struct Subset {
    int mode;
    int64_t n;
    int64_t teams;
    int64_t games;

    bool ByGames() const { return mode >= kFirstGames; }
    bool Eligible(const TGrid& grid, int64_t r, int64_t c) const {
        switch (mode) {
            case kTopTeams: return grid(r, c) <= n;  // an empty slot counts
            case kBottomTeams: return grid(r, c) >= teams - n;
            case kFirstGames: return r < n;
            case kLastGames: return r >= games - n;
            case kMiddleGames: return (games - n) / 2 <= r && r <= (games + n) / 2;
            default: return true;
        }
    }
    // With "first 1 games" a between-game partner may come from any other game.
    bool AnyPartner() const { return mode == kFirstGames && n == 1; }
    bool PartnerEligible(const TGrid& grid, int64_t r, int64_t c) const {
        return AnyPartner() || Eligible(grid, r, c);
    }
    // The eligible games of a game subset, as a range clipped to the grid.
    std::pair<int64_t, int64_t> GameRange() const {
        int64_t lo = 0, hi = games - 1;
        if (mode == kFirstGames) hi = n - 1;
        if (mode == kLastGames) lo = games - n;
        if (mode == kMiddleGames) lo = (games - n) / 2, hi = (games + n) / 2;
        return {std::max<int64_t>(lo, 0), std::min<int64_t>(hi, games - 1)};
    }
};

// Whether some eligible partner exists for the first cell (r1, c1), without drawing.
bool HasPartner(const TGrid& grid, const Subset& subset, int what, int64_t r1, int64_t c1) {
    const int64_t slots = grid.Slots();
    if (what == kTeamsWithinGame) {
        for (int64_t c = 0; c < slots; ++c)
            if (c != c1 && subset.Eligible(grid, r1, c)) return true;
        return false;
    }
    if (subset.AnyPartner()) return grid.Games() > 1;
    if (subset.ByGames()) {
        const auto [lo, hi] = subset.GameRange();
        return hi - lo >= 1;  // another eligible game beside r1
    }
    for (int64_t r = 0; r < grid.Games(); ++r)
        if (r != r1)
            for (int64_t c = 0; c < slots; ++c)
                if (subset.Eligible(grid, r, c)) return true;
    return false;
}

// Whether any eligible pair of cells exists in the grid; without one the draws would never end.
bool HasEligiblePair(const TGrid& grid, const Subset& subset, int what) {
    const int64_t slots = grid.Slots();
    if (subset.ByGames()) {
        const auto [lo, hi] = subset.GameRange();
        if (lo > hi) return false;
        if (what == kTeamsWithinGame) return slots >= 2;
        return subset.AnyPartner() ? grid.Games() > 1 : hi - lo >= 1;
    }
    int64_t gameWithCell = -1;
    for (int64_t r = 0; r < grid.Games(); ++r) {
        int eligibleHere = 0;
        for (int64_t c = 0; c < slots; ++c) {
            if (!subset.Eligible(grid, r, c)) continue;
            if (what == kTeamsWithinGame) {
                if (++eligibleHere == 2) return true;
            } else {
                if (gameWithCell >= 0 && gameWithCell != r) return true;
                gameWithCell = r;
            }
        }
    }
    return false;
}

}  // namespace

void TMainForm::SwapWholeGames(TGrid& grid) {
    const int32_t games = grid.Games();
    const int32_t a = random_.Below(games);
    int32_t b = random_.Below(games - 1);
    if (b >= a) ++b;
    Touching(grid, a);
    Touching(grid, b);
    grid.SwapRows(a, b);
}

void TMainForm::SwapTeamsBetweenGames(TGrid& grid) {
    const int32_t games = grid.Games();
    const int32_t a = random_.Below(games);
    int32_t b = random_.Below(games - 1);
    if (b >= a) ++b;
    // Each slot is drawn from a game that must exist (with one game, b lies past the grid).
    grid.Row(a);
    const int32_t x = random_.Below(grid.Slots());
    grid.Row(b);
    const int32_t y = random_.Below(grid.Slots());
    Touching(grid, a);
    Touching(grid, b);
    grid.SwapCells(a, b, x, y);
}

void TMainForm::SwapTeamsWithinGame(TGrid& grid) {
    const int32_t a = random_.Below(grid.Games());
    const int32_t x = random_.Below(grid.Slots());
    int32_t y = random_.Below(grid.Slots() - 1);
    if (y >= x) ++y;
    Touching(grid, a);
    grid.SwapCells(a, a, x, y);
}

void TMainForm::RestrictedSwap(TGrid& grid, int what) {
    const Subset subset{Shuffle.ItemIndex(), ShuffleSpin.Value(), Teams.Value(), grid.Games()};
    if (!HasEligiblePair(grid, subset, what)) {
        // The subset as its caption reads with the N typed now ("top 0 teams").
        std::string shuffle = Shuffle.Items()[common::Index(subset.mode, Shuffle.Items().size())];
        if (const auto n = shuffle.find(" N "); n != std::string::npos)
            shuffle.replace(n + 1, 1, std::to_string(subset.n));
        const std::string moves = RadioWhat.Items()[common::Index(what, RadioWhat.Items().size())];
        throw NothingToShuffle("Go has nothing to shuffle: no two cells of the grid can be swapped with \"" +
                                   shuffle + "\" and \"" + moves + "\". Change the Shuffle setting and press Go again.");
    }
    const int32_t games = grid.Games();
    int32_t r1, c1, r2, c2;
    do {
        do {
            r1 = random_.Below(games);
            c1 = random_.Below(grid.Slots());
        } while (!subset.Eligible(grid, r1, c1));
    } while (!HasPartner(grid, subset, what, r1, c1));
    do {
        if (what == kTeamsWithinGame) {
            r2 = r1;
            do c2 = random_.Below(grid.Slots());
            while (c2 == c1);
        } else {
            do r2 = random_.Below(games);
            while (r2 == r1);
            c2 = random_.Below(grid.Slots());
        }
    } while (!subset.PartnerEligible(grid, r2, c2));

    Touching(grid, r1);
    Touching(grid, r2);
    if (what == kWholeGames) grid.SwapRows(r1, r2);
    else grid.SwapCells(r1, r2, c1, c2);
    if (Symmetric.Checked()) {
        const int32_t mirror = games - 1;
        Touching(grid, mirror - r1);
        Touching(grid, mirror - r2);
        grid.SwapCells(mirror - r1, mirror - r2, c1, c2);
    }
}

void TMainForm::Move(TGrid& grid, int what) {
    if (Shuffle.ItemIndex() != kAll) {
        RestrictedSwap(grid, what);
        return;
    }
    switch (what) {
        case kWholeGames: SwapWholeGames(grid); break;
        case kTeamsBetweenGames: SwapTeamsBetweenGames(grid); break;
        case kTeamsWithinGame: SwapTeamsWithinGame(grid); break;
        default: break;
    }
}

void TMainForm::GoButtonClick() {
    RequireGrid();
    common::BusyCursor busy(host_, busyDepth_);
    PageControl1.SetActivePage(kOutputPage);
    GoButton.SetEnabled(false);
    TidyButton.SetEnabled(false);
    StopFlag = false;
    ReadSessionsAndWeights();

    FlushTrialScore();
    // An inner Go hands the progress back to the one it ran inside. It starts before the grid
    // is scored, so a failure there ends this search, not the last.
    common::ProgressScope progress(progress_);
    int32_t best = ScoreGrid(Grid);
    progress_.bestScore = best;
    const int what = RadioWhat.ItemIndex();
    const std::function<int32_t(TGrid&, int64_t)> applyMoves = [this, what](TGrid& trial, int64_t sinceBest) {
        const int32_t moves = common::MoveCount(sinceBest);
        for (int32_t i = 0; i < moves; ++i) Move(trial, what);
        return moves;
    };
    try {
        if (scoringMode_ != common::ScoringMode::kFull) {
            SearchWithEvaluator(best, applyMoves);
        } else {
            common::FullRescore eval([this](const TGrid& grid) { return ScoreGrid(grid); });
            int64_t tries = 0;
            common::RunSearch(
                searchOptions_, random_, Grid, TrialGrid, eval, {best, tries}, applyMoves,
                [this](int32_t score, int64_t sinceBest, int32_t moves) { ReportImprovement(score, sinceBest, moves); },
                common::NoWorkers{}, StopFlag, progress_, host_);
        }
    } catch (const NothingToShuffle&) {
        // The trial never counts and the grid stays as it is; Go can be pressed again once the
        // Shuffle setting allows a move.
        GoButton.SetEnabled(true);
        throw;
    }
    if (PageControl1.ActivePage() == kOutputPage) GridMemo.SetFocus();
}

// The grid that improved the score, its score line, and a blank line after them.
void TMainForm::ReportImprovement(int32_t score, int64_t tries, int32_t moves) {
    {
        common::MemoUpdate update(GridMemo);
        ShowGrid(Grid);
        ShowScore(score, tries, moves);
    }
    GridMemo.Append("");
}

void TMainForm::Touching(TGrid& grid, int64_t game) {
    grid.Row(game);  // a game the grid lacks fails here, as the move itself would
    if (touching_) touching_->Touch(grid, static_cast<int32_t>(game));
}

// The fast evaluator as a search's evaluator, and all it has of the form: the moves report the
// games they change through Touching while touching_ points at it; a reset gives it one snapshot
// of the settings and term tables (TScoreModel) and the full rescore's score of the grid; a
// trial it leaves to the full rescore is rescored here. In check mode every trial is also
// rescored in full and compared. Before a reset the form's tables are brought to the last grid
// scored.
class TMainForm::FastEvaluation {
public:
    FastEvaluation(TMainForm& form, TFastScore& fast) : form_(form), fast_(fast) {}

    void Reset(const TGrid& grid, TGrid& trial) {
        form_.touching_ = nullptr;
        form_.FlushTrialScore();
        common::CopyGrid(grid, trial);
        const TScoreSettings settings = form_.ReadScoreSettings();
        revision_ = form_.scoringRevision_;
        std::optional<int32_t> full;
        try {
            full = form_.ScoreGridFull(grid, settings);
        } catch (const common::RuntimeError&) {
            // Every trial goes to the full rescore, and fails there as it should.
        }
        fast_.Reset(grid, TScoreModel::Of(form_, settings, grid), full, form_);
    }
    // Whether the settings, the tables and the grid's shape are still those of the last reset.
    bool InStep(const TGrid& grid) {
        form_.touching_ = nullptr;
        return revision_ == form_.scoringRevision_ && fast_.SameShape(grid) &&
               fast_.Settings() == form_.ReadScoreSettings();
    }
    void Touch(TGrid& trial, int64_t game) { fast_.Touch(trial, static_cast<int32_t>(game)); }
    int32_t Score(TGrid& trial, int32_t cutoff) {
        form_.touching_ = nullptr;
        return form_.scoringMode_ == common::ScoringMode::kCheck
                   ? form_.CheckedTrialScore(form_.progress_.trials + 1, cutoff)
                   : form_.FastTrialScore(trial, cutoff);
    }
    void Accept(TGrid& trial, TGrid& grid) { fast_.Accept(trial, grid); }
    void Reject(TGrid& trial, const TGrid&) { fast_.Reject(trial); }

private:
    TMainForm& form_;
    TFastScore& fast_;
    uint64_t revision_ = 0;  // the form's scoring revision at the last reset
};

// The trial scored by the evaluator, or by the full rescore where the evaluator leaves it to
// it; the form's tables then show the trial, or are stale until flushed.
int32_t TMainForm::FastTrialScore(const TGrid& trial, int32_t cutoff) {
    if (int32_t score = 0; fast_->Score(trial, cutoff, score)) {
        trialScoreStale_ = true;
        return score;
    }
    trialScoreStale_ = false;
    return ScoreGridFull(trial, fast_->Settings());
}

// The search as above, trial for trial, with the moves applied to the trial grid in place: the
// evaluator follows them, a kept trial copies only the games it changed into the grid, and a
// rejected one has them put back at once. Whatever a handler run from the message pump changes
// (the grid, the tables, a setting the score reads) brings the evaluator back in step before
// the next trial.
void TMainForm::SearchWithEvaluator(int32_t& best, const std::function<int32_t(TGrid&, int64_t)>& applyMoves) {
    if (!fast_) fast_ = std::make_unique<TFastScore>();
    TFastScore& fast = *fast_;
    struct Follow {
        TMainForm& form;
        TFastScore* outer;
        ~Follow() {
            form.touching_ = outer;
            form.FlushTrialScore();
        }
    } follow{*this, touching_};

    FastEvaluation eval(*this, fast);
    int64_t tries = 0;
    common::RunSearch(
        searchOptions_, random_, Grid, TrialGrid, eval, {best, tries},
        [&](TGrid& trial, int64_t sinceBest) {
            touching_ = &fast;
            return applyMoves(trial, sinceBest);
        },
        [&](int32_t score, int64_t sinceBest, int32_t moves) {
            // The report's tables and texts come from the full rescore of the grid kept.
            if (const int32_t full = ScoreGridFull(Grid, fast.Settings()); full != score)
                throw common::RuntimeError(common::Sprintf(
                    "Scoring error: trial %lld scored %d, but its grid rescored in full gives %d. "
                    "Run the search with the full rescore.",
                    static_cast<long long>(progress_.trials + 1), score, full));
            trialScoreStale_ = false;
            ReportImprovement(score, sinceBest, moves);
        },
        common::NoWorkers{}, StopFlag, progress_, host_);
}

TGrid TMainForm::LastScoredTrial() {
    if (!fast_ || scoringMode_ == common::ScoringMode::kFull) return TrialGrid;
    TGrid last;
    fast_->WithLastScored(TrialGrid, [&](const TGrid& scored) { last = scored; });
    return last;
}

// A trial scored by the evaluator and by the full rescore; a search that finds them differ
// stops with a message that says where. A trial the evaluator put above `cutoff` must score
// above it in full.
int32_t TMainForm::CheckedTrialScore(int64_t trial, int32_t cutoff) {
    TFastScore& fast = *fast_;
    std::string fastError, fullError, difference;
    int32_t fastScore = 0, fullScore = 0;
    try {
        fastScore = FastTrialScore(TrialGrid, cutoff);
    } catch (const common::RuntimeError& e) {
        fastError = e.what();
    }
    try {
        fullScore = ScoreGridFull(TrialGrid, fast.Settings());
        trialScoreStale_ = false;
    } catch (const common::RuntimeError& e) {
        fullError = e.what();
    }
    if (fastError.empty() && fast.Above()) {
        if (!fullError.empty() || fullScore <= cutoff)
            difference = common::Sprintf("the fast evaluator puts it above %d, the full rescore says \"", cutoff) +
                         (fullError.empty() ? std::to_string(fullScore) : fullError) + "\"";
    } else if (fastError != fullError) {
        difference = "the fast evaluator says \"" + (fastError.empty() ? std::to_string(fastScore) : fastError) +
                     "\", the full rescore \"" + (fullError.empty() ? std::to_string(fullScore) : fullError) + "\"";
    } else if (fullError.empty() && fastScore != fullScore) {
        difference = common::Sprintf("the fast evaluator scores %d, the full rescore %d", fastScore, fullScore);
    } else if (fullError.empty()) {
        difference = fast.Difference(*this);
    }
    if (!difference.empty())
        throw common::RuntimeError(common::Sprintf("Scoring check failed at trial %lld: ", static_cast<long long>(trial)) +
                                   difference + ".");
    if (!fullError.empty()) throw common::RuntimeError(fullError);
    return fullScore;
}

}  // namespace partial
