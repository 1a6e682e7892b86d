#include "fast_score.h"

#include <algorithm>
#include <limits>
#include <new>

#include "common/memory.h"
#include "common/text.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

bool TFastScore::SameShape(const TGrid& grid) const {
    return model_ && grid.Games() == games_ && grid.Slots() == slots_;
}

void TFastScore::Reset(const TGrid& grid, std::shared_ptr<const TScoreModel> model, std::optional<int32_t> fullScore,
                       const TMainForm* rescored) {
    usable_ = false;
    scoredHere_ = false;
    disagreed_.clear();
    touched_.clear();
    rejected_.clear();
    undo_.Record(false);
    undo_.Clear();
    rejectedShown_ = recorded_ = deferred_ = false;
    model_ = std::move(model);
    games_ = grid.Games();
    slots_ = grid.Slots();
    gameStamp_.assign(static_cast<std::size_t>(std::max(games_, 0)), 0);
    saved_.resize(static_cast<std::size_t>(std::max(games_, 0)) * static_cast<std::size_t>(std::max(slots_, 0)));
    touched_.reserve(static_cast<std::size_t>(std::max(games_, 0)));
    rejected_.reserve(static_cast<std::size_t>(std::max(games_, 0)));
    trialStamp_ = 1;

    // The full rescore says whether this grid and these settings score at all; where they do
    // not, every trial goes to it and fails there as it should.
    if (!fullScore || !model_->ok) return;
    const int32_t full = *fullScore;
    const TScoreModel& m = *model_;

    teams_ = m.settings.teams;
    perGame_ = m.settings.perGame;
    scoreFrom_ = m.scoreFrom;
    gamesPerTeam_ = m.settings.gamesPerTeam;
    sessions_ = m.sessions;
    const int64_t teams = teams_, games = games_;
    // Counts that the full rescore sums with checks stay far inside 32 bits here; beyond these
    // sizes every trial is left to it.
    if (teams < 2 || games < 1 || perGame_ < 1 || games * slots_ * slots_ > kInt32Max ||
        games * (perGame_ - 1) > kInt32Max || games * slots_ * teams > (int64_t{1} << 61))
        return;

    words_ = static_cast<int32_t>((games + 63) / 64);
    addendsPerTeam_ = static_cast<int32_t>(3 * m.Sessions.size() + 3);
    try {
        // The evaluator keeps a second copy of the meetings table; refuse what the machine
        // cannot hold beside the form's tables.
        uint64_t bytes = 0;
        common::AddTableBytes(bytes, teams * 4, uint64_t(teams) * 4);
        common::AddTableBytes(bytes, games, uint64_t(teams) * 2);
        common::AddTableBytes(bytes, teams, uint64_t(words_) * 16 + uint64_t(addendsPerTeam_) * 16 + 128);
        // A trial's gathered meetings: at most two per pair of slots of every changed game.
        common::AddTableBytes(bytes, games, uint64_t(slots_) * uint64_t(slots_) * sizeof(MeetingMove));

        plays_.assign(static_cast<std::size_t>(teams * teams), 0);
        colour_.assign(static_cast<std::size_t>(teams * perGame_), 0);
        team_.assign(static_cast<std::size_t>(teams), TeamState{});
        savedTeams_.clear();
        savedTeams_.reserve(static_cast<std::size_t>(teams));
        cascadeCost_.assign(static_cast<std::size_t>(teams) * 2, 0.0);
        present_.assign(static_cast<std::size_t>(teams * words_), 0);
        presentDelta_.assign(static_cast<std::size_t>(teams * words_), 0);
        sumDelta_.assign(static_cast<std::size_t>(teams), 0);
        slotsDelta_.assign(static_cast<std::size_t>(teams), 0);
        colourDelta_.assign(static_cast<std::size_t>(teams * perGame_), 0);
        onSite_.assign(static_cast<std::size_t>(teams * words_), 0);
        scratch_.assign(static_cast<std::size_t>(words_), 0);
        siteCount_.assign(static_cast<std::size_t>(games), 0);
        siteDelta_.assign(static_cast<std::size_t>(games), 0);
        changedGames_.clear();
        changedGames_.reserve(static_cast<std::size_t>(games));
        siteHistogram_.assign(static_cast<std::size_t>(teams) + 1, 0);
        addends_.assign(static_cast<std::size_t>(teams * addendsPerTeam_), 0.0);
        newAddends_.assign(static_cast<std::size_t>(addendsPerTeam_), 0.0);
        pairSeen_.assign(static_cast<std::size_t>(games), 0);
        backToBack_.assign(static_cast<std::size_t>(games), 0);
        teamStamp_.assign(static_cast<std::size_t>(teams), 0);
        dirtyTeams_.clear();
        dirtyTeams_.reserve(static_cast<std::size_t>(teams));
        meetings_.clear();
        meetings_.reserve(static_cast<std::size_t>(games * slots_ * slots_));
        changedPairs_.clear();
        changedPairs_.reserve(static_cast<std::size_t>(games));
        difficultySum_.Reset(teams_, teams, &undo_);
        colourSum_.Reset(teams_, teams * (perGame_ + 1), &undo_);
        onSiteSum_.Reset(teams_, teams * addendsPerTeam_, &undo_);
        undo_.Record(false);
        undo_.Clear();
        undo_.Reserve(static_cast<std::size_t>(16 * (teams + games * slots_) + 4096));
        rejectedRows_.assign(saved_.size(), 0);

    } catch (const std::bad_alloc&) {
        return;
    } catch (const common::RuntimeError&) {
        return;
    }

    totals_ = Totals{};
    totals_.cascadeBase = std::numeric_limits<double>::quiet_NaN();
    rejectedShown_ = recorded_ = deferred_ = false;
    // A burst is scored whole (TBurstScore) at a cost in proportion to the cells of the grid;
    // following a changed game costs about as much as forty cells. Measured: the crossing lies
    // between 4 and 15 changed games at 31 teams of 9 games (with or without sessions), and
    // between 15 and 30 at 120 teams.
    burstGames_ = static_cast<int32_t>(std::max<int64_t>(4, games * slots_ / 40));
    if (scoreFrom_ < games_) siteHistogram_[0] = games_ - scoreFrom_;

    // Every game is new to an empty evaluator.
    ++trialStamp_;
    std::vector<int32_t> empty(static_cast<std::size_t>(slots_), 0);
    try {
        for (int32_t g = 0; g < games_; ++g) {
            Save(grid, g);
            std::copy_n(empty.begin(), slots_, saved_.begin() + static_cast<std::ptrdiff_t>(touched_.size() - 1) * slots_);
        }
        Update(grid, true);
    } catch (const common::RuntimeError&) {
        touched_.clear();
        return;
    }
    touched_.clear();
    ++trialStamp_;
    int32_t score = 0;
    // The two must agree on the grid they both scored; where they do not, the full rescore
    // keeps the search.
    usable_ = TryScore(score) && score == full;
    if (!usable_) {
        disagreed_ = common::Sprintf("on the grid it started from, the fast evaluator scores %d, the full rescore %d",
                                     score, full);
        if (rescored)
            if (const std::string difference = Difference(*rescored, true); !difference.empty()) disagreed_ = difference;
    }
    if (usable_) {
        burst_.Reset(grid, model_, full);
        BoundTeams(grid);
    }
}

void TFastScore::Save(const TGrid& trial, int32_t game) {
    const int32_t* row = trial.Row(game);
    gameStamp_[static_cast<std::size_t>(game)] = trialStamp_;
    int32_t* saved = saved_.data() + touched_.size() * static_cast<std::size_t>(slots_);
    for (int32_t s = 0; s < slots_; ++s) saved[s] = row[s];
    touched_.push_back(game);
}

void TFastScore::SaveTotals() {
    totals_.difficultySum = difficultySum_.state;
    totals_.colourSum = colourSum_.state;
    totals_.onSiteSum = onSiteSum_.state;
    savedTotals_ = totals_;
}

void TFastScore::RestoreTotals() {
    totals_ = savedTotals_;
    difficultySum_.state = totals_.difficultySum;
    colourSum_.state = totals_.colourSum;
    onSiteSum_.state = totals_.onSiteSum;
}

void TFastScore::Accept(const TGrid& trial, TGrid& grid) {
    if (deferred_) {
        // The full rescore scored this trial; the evaluator catches up now it is kept.
        deferred_ = false;
        try {
            Update(trial, false);
        } catch (const common::RuntimeError&) {
            usable_ = false;
        }
    }
    for (int32_t g : touched_) {
        const int32_t* from = trial.Row(g);
        int32_t* to = grid.Row(g);
        for (int32_t s = 0; s < slots_; ++s) to[s] = from[s];
    }
    touched_.clear();
    undo_.Clear();
    for (TeamSum* sum : {&difficultySum_, &colourSum_, &onSiteSum_}) sum->Keep();
    rejected_.clear();
    rejectedShown_ = false;
    ++trialStamp_;
}

void TFastScore::Reject(TGrid& trial) {
    // The touched games were the grid's rows when saved: swapping them back puts the grid's
    // rows into the trial and keeps the rejected ones, so that the grid scored last can still
    // be shown until the next trial is scored.
    const auto slots = static_cast<std::size_t>(slots_);
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        int32_t* row = trial.Row(touched_[i]);
        std::swap_ranges(row, row + slots_, saved_.begin() + static_cast<std::ptrdiff_t>(i * slots));
    }
    std::swap(saved_, rejectedRows_);
    std::swap(touched_, rejected_);
    touched_.clear();
    rejectedShown_ = true;
    if (recorded_) {
        undo_.Undo();
        for (const auto& [t, state] : savedTeams_) team_[static_cast<std::size_t>(t)] = state;
        for (TeamSum* sum : {&difficultySum_, &colourSum_, &onSiteSum_}) sum->PutBack();
        RestoreTotals();
    }
    recorded_ = deferred_ = false;
    ++trialStamp_;
}

bool TFastScore::Update(const TGrid& trial, bool everyTeam, int32_t cutoff) {
    Gather(trial, everyTeam);
    return Apply(trial, everyTeam, cutoff);
}

// What the touched games changed, gathered without changing a table: the teams changed (with
// their net changes), the meetings to count again, the pairs of games to count again, and the
// teams on site at each game.
void TFastScore::Gather(const TGrid& trial, bool everyTeam) {
    ++pairStamp_;
    dirtyTeams_.clear();
    changedGames_.clear();
    meetings_.clear();
    changedPairs_.clear();
    if (everyTeam)
        for (int32_t t = 0; t < teams_; ++t) MarkTeam(t);
    for (std::size_t i = 0; i < touched_.size(); ++i) {
        const int32_t g = touched_[i];
        const int32_t* row = trial.Row(g);
        const int32_t* before = saved_.data() + i * static_cast<std::size_t>(slots_);
        int32_t s = 0;
        while (s < slots_ && row[s] == before[s]) ++s;
        if (s == slots_) continue;
        Game(before, row, g);
        NotePair(g - 1);
        NotePair(g);
    }
}

// The gathered changes taken up by the tables; true where it stopped, the score surely above
// `cutoff`, before the teams' opponents and colours were taken up.
bool TFastScore::Apply(const TGrid& trial, bool everyTeam, int32_t cutoff) {
    ApplyMeetings();
    for (int32_t first : changedPairs_) PairChange(first, trial);
    int32_t difficultyFrom = teams_, onSiteFrom = teams_;
    for (int32_t t : dirtyTeams_) TeamGames(t, everyTeam, onSiteFrom);
    for (int32_t g : changedGames_) SiteCount(g);
    totals_.onSite = onSiteSum_.Total([&](int32_t t, double& sum) {
        const double* addends = addends_.data() + static_cast<std::size_t>(t) * addendsPerTeam_;
        for (int32_t k = 0, n = team_[static_cast<std::size_t>(t)].addendCount; k < n; ++k) sum += addends[k];
    }, true);
    if (cutoff < TBurstScore::kNoCutoff && SurelyAbove(cutoff, Known())) {
        // The teams' opponents and colours are left as they were; the trial is undone whole.
        ForgetGathered();
        return true;
    }
    for (int32_t t : dirtyTeams_) TeamOpponentsAndColours(t, everyTeam, difficultyFrom);
    if (everyTeam) difficultyFrom = 0;
    Replay(difficultyFrom);
    return false;
}

bool TFastScore::TryScore(int32_t& score) const {
    rules::Parts parts{};
    if (!TryKnownParts(Known(), parts)) return false;
    parts.maxOnSite = totals_.maxOnSite;
    if (!rules::TryRound(totals_.colour, parts.colour) || !rules::TryRound(totals_.difficulty, parts.difficulty))
        return false;
    return rules::TryTotal(parts, score);
}

bool TFastScore::Score(const TGrid& trial, int32_t cutoff, int32_t& score) {
    rejectedShown_ = false;
    recorded_ = deferred_ = above_ = false;
    if (!usable_) return InFull();
    // A burst of moves touching many games costs less to rescore in full; the evaluator
    // follows only if the trial is kept, and has nothing to undo if not.
    if (touched_.size() > static_cast<std::size_t>(burstGames_)) {
        deferred_ = true;
        // Scored whole from scratch, unless a check of the full rescore might fail.
        if (burst_.Score(trial, score, cutoff)) {
            scoredHere_ = false;
            return true;
        }
        return InFull();
    }
    // Without sessions most trials the search rejects are told from what they change, before
    // any table takes it up.
    const bool preview = cutoff < TBurstScore::kNoCutoff && bounded_ && !sessions_;
    if (preview) {
        Gather(trial, false);
        if (KnownParts known; Preview(trial, known) && SurelyAbove(cutoff, known)) {
            ForgetGathered();
            above_ = true;
            scoredHere_ = false;
            score = cutoff + 1;
            return true;
        }
    }
    SaveTotals();
    recorded_ = true;
    undo_.Clear();
    savedTeams_.clear();
    for (TeamSum* sum : {&difficultySum_, &colourSum_, &onSiteSum_}) sum->Keep();
    undo_.Record(true);
    bool above = false;
    try {
        above = preview ? Apply(trial, false, cutoff) : Update(trial, false, cutoff);
        undo_.Record(false);
    } catch (const common::RuntimeError&) {
        undo_.Record(false);
        // A checked step of the day walk failed: the full rescore says how.
        usable_ = false;
        return InFull();
    }
    if (above) {
        above_ = true;
        scoredHere_ = false;
        score = cutoff + 1;
        return true;
    }
    // Where a check of the full rescore might fail, it scores the trial and gives the message.
    if (!TryScore(score)) return InFull();
    scoredHere_ = true;
    return true;
}

}  // namespace partial
