// The fast evaluator's counts of a whole grid, and what a kept or dropped trial does to them.
#include "fast_score.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "common/errors.h"
#include "common/text.h"
#include "fast_score_bounds.h"

namespace cascade {

namespace {

// Past this many teams the table of pairs would cost more memory than it saves time; the full
// rule scores every trial.
constexpr int32_t kMostFollowedTeams = 4096;

}  // namespace

TFastScore::TFastScore(ScoreSettings settings) : settings_(std::move(settings)) { MakeTouchedRoom(); }

void TFastScore::Reset(const TGames& grid, TGames& trial) {
    common::CopyGrid(grid, trial);
    games_ = grid.Games();
    EndTrial();
    gameStamp_.assign(static_cast<std::size_t>(games_), 0);
    try {
        // The full rule's tables as the form sizes them at Setup.
        const int64_t setupTeams = std::max<int64_t>(settings_.setupTeams, 0);
        fullRed_.Resize(setupTeams);
        fullBlue_.Resize(setupTeams);
        fullYellow_.Resize(setupTeams);
        fullDifficulties_.Resize(setupTeams);
        usable_ = Build(grid);
    } catch (const common::RuntimeError&) {
        usable_ = false;
    } catch (const std::bad_alloc&) {
        usable_ = false;
    }
    if (!usable_) {
        plays_ = {};
        team_ = {};
        gamesOf_ = {};
    }
}

// The counts of `grid` from scratch; false where the full rule is to score every trial (it
// refuses every arrangement of these cells, or the tables would be too large).
bool TFastScore::Build(const TGames& grid) {
    const int32_t teams = settings_.teams;
    if (teams < 1 || teams > kMostFollowedTeams || settings_.setupTeams != teams ||
        static_cast<int64_t>(settings_.targets.size()) != teams || games_ < 1 || grid.Slots() != kSlots)
        return false;
    for (int32_t g = 0; g < games_; ++g)
        for (int32_t s = 0; s < kSlots; ++s)
            if (grid(g, s) < 1 || grid(g, s) > teams) return false;
    teams_ = teams;
    fair_ = FairColourShare(settings_.gamesPerTeam);
    const std::array<int32_t, 8> table = TimesPlayedTable(games_, teams);
    timesPlayed_ = table;
    pairsMeeting_.fill(0);
    const int32_t near = NearNeighbours(teams);
    pairCost_.assign(static_cast<std::size_t>(teams) * (kOverMet + 1), 0);
    for (int32_t gap = 1; gap < teams; ++gap)
        for (int32_t met = 0; met <= kMostMeetings; ++met)
            pairCost_[static_cast<std::size_t>(gap * (kOverMet + 1) + met)] = PairCost(table, met, gap, near);

    const std::size_t n = static_cast<std::size_t>(teams);
    plays_.assign(n * n, 0);
    colour_.assign(n * kSlots, 0);
    team_.assign(n, Team{});
    difficulty_.assign(n, 0.0);
    expected_.resize(n);
    opponentStamp_.assign(n, 0);
    penaltyStamp_.assign(n, 0);
    opponentIndex_.assign(n, 0);
    placedBy_.assign(n, Placed{});
    boundaryStamp_.assign(static_cast<std::size_t>(games_), 0);
    totals_ = Totals{};
    nearBonus_ = 0;

    // Every team's games in order, in a list of fixed length: the moves only move a team's
    // entries.
    std::vector<int32_t> slotsHeld(n, 0);
    for (int32_t g = 0; g < games_; ++g)
        for (int32_t s = 0; s < kSlots; ++s) ++slotsHeld[static_cast<std::size_t>(grid(g, s) - 1)];
    listStart_.assign(n + 1, 0);
    for (std::size_t t = 0; t < n; ++t) {
        // A team without games has no mean opponent: the full rule refuses every trial.
        if (slotsHeld[t] == 0) return false;
        listStart_[t + 1] = listStart_[t] + slotsHeld[t];
    }
    gamesOf_.assign(static_cast<std::size_t>(listStart_[n]), 0);
    std::vector<int32_t> listed(n, 0);

    masksFit_ = games_ <= 64;
    gamesMask_.assign(n, 0);
    onSiteNow_.assign(n, 0);
    arrivals_.assign(n, 0);
    for (int32_t g = 0; g < games_; ++g) {
        const int32_t* row = grid.Row(g);
        if (HoldsATeamTwice(row)) ++totals_.selfGames;
        if (masksFit_)
            for (int32_t s = 0; s < kSlots; ++s) gamesMask_[static_cast<std::size_t>(row[s] - 1)] |= uint64_t{1} << g;
        ForEachMeeting(row, [this](int32_t x, int32_t y) {
            if (x != y) ++plays_[static_cast<std::size_t>(PairAt(x, y))];
        });
        ForEachOpponentSum(row, [this](int32_t t, int64_t sum) {
            Team& team = team_[static_cast<std::size_t>(t - 1)];
            team.opponentSum += sum;
            team.opponentCount += kOpponentsPerGame;
        });
        for (int32_t s = 0; s < kSlots; ++s) {
            const std::size_t t = static_cast<std::size_t>(row[s] - 1);
            ++colour_[t * kSlots + static_cast<std::size_t>(s)];
            gamesOf_[static_cast<std::size_t>(listStart_[t] + listed[t]++)] = g;
        }
    }
    for (int32_t lo = 1; lo <= teams; ++lo)
        for (int32_t hi = lo + 1; hi <= teams; ++hi) {
            const int32_t met = std::min(plays_[static_cast<std::size_t>(PairAt(lo, hi))], kOverMet);
            totals_.pairs += pairCost_[static_cast<std::size_t>((hi - lo) * (kOverMet + 1) + met)];
            totals_.overMet += met == kOverMet;
            ++pairsMeeting_[static_cast<std::size_t>(met)];
            if (met == 0) nearBonus_ += NeverMetSaving(hi - lo);
        }
    CountPairsMeeting();
    for (const int32_t count : colour_) totals_.colour += ColourExcess(count, fair_);
    const int32_t lastGame = games_ - 1;
    for (int32_t t = 1; t <= teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Team& team = team_[i];
        expected_[i] = ExpectedGame(lastGame, t, teams);
        team.first = gamesOf_[static_cast<std::size_t>(listStart_[i])];
        team.last = gamesOf_[static_cast<std::size_t>(listStart_[i + 1] - 1)];
        team.onSite = OnSiteCost(team.first, team.last, expected_[i]);
        totals_.onSite += team.onSite;
        onSiteNow_[i] = team.onSite;
        difficulty_[i] = MeanOpponent(team.opponentSum, team.opponentCount);
    }
    for (int32_t t = 1; t <= teams; ++t) {
        const Terms terms = TermsOf(t);
        Team& team = team_[static_cast<std::size_t>(t - 1)];
        team.penaltyLow = terms.low;
        team.penaltyHigh = terms.high;
        team.penaltyWild = terms.wild;
        totals_.penaltyLow += terms.low;
        totals_.penaltyHigh += terms.high;
        totals_.penaltyWild += terms.wild;
    }
    backToBacks_.assign(static_cast<std::size_t>(games_), 0);
    for (int32_t g = 0; g + 1 < games_; ++g) {
        backToBacks_[static_cast<std::size_t>(g)] = BackToBacks(grid, g);
        totals_.backToBacks += backToBacks_[static_cast<std::size_t>(g)];
    }
    penalty_ = DifficultyPenaltySum(difficulty_.data(), settings_.targets.data(), teams);
    StaticBounds();
    return true;
}

// The most the difficulty penalty can come to for any arrangement of the cells: each team's mean
// opponent at 1 or at the last team's number, whichever lies farther from its target.
void TFastScore::StaticBounds() {
    double penalty = 0;
    const double most = teams_;
    const std::vector<double>& targets = settings_.targets;
    for (std::size_t i = 0; i < static_cast<std::size_t>(teams_); ++i) {
        penalty += std::max(TargetMissCost(1, targets[i]), TargetMissCost(most, targets[i]));
        if (i + 1 < static_cast<std::size_t>(teams_))
            penalty += std::max(NeighbourMissCost(most, targets[i], 1, targets[i + 1]),
                                NeighbourMissCost(1, targets[i], most, targets[i + 1])) +
                       kOutOfOrder;
    }
    penaltyBounded_ = penalty < kBoundable;
    mostPenalty_ = penaltyBounded_ ? static_cast<int64_t>(std::ceil(penalty)) + 2 * int64_t{teams_} : 0;
}

void TFastScore::CountPairsMeeting() {
    mostMet_ = kOverMet;
    while (mostMet_ > 0 && pairsMeeting_[static_cast<std::size_t>(mostMet_)] == 0) --mostMet_;
    CountRemovalSavings();
}

int32_t TFastScore::BackToBacks(const TGames& grid, int32_t boundary) const {
    int32_t count = 0;
    ForEachBackToBack(grid.Row(boundary), grid.Row(boundary + 1), [&count](int32_t) { ++count; });
    return count;
}

// Room for what a trial works out per touched game, for twice as many as it touched.
void TFastScore::MakeTouchedRoom() {
    const std::size_t size = std::max(touchedCount_ * 2, kTouchedRoom);
    touched_.resize(size);
    keepsOld_.resize(size);
    keepsNew_.resize(size);
    oldKeys_.resize(size);
    newKeys_.resize(size);
    newRows_.resize(size);
    cells_.resize(size * kSlots);
    cellsEnd_.resize(size);
}

int32_t TFastScore::FullRule(const TGames& trial) {
    ScoreSheet sheet{fullPlays_,       fullRed_,      fullBlue_,       fullYellow_,  fullDifficulties_,
                     fullTimesPlayed_, fullPlaySelf_, fullTimeOnSite_, fullPenalty_, fullBackToBack_};
    return ScoreGridFull(trial, InputsOf(settings_), fullScratch_, sheet);
}

void TFastScore::EndTrial() {
    touchedCount_ = 0;
    changed_.Clear();
    metLog_.Clear();
    colourLog_.Clear();
    boundaries_.clear();
    placedTeams_.Clear();
    opponents_.clear();
    terms_.Clear();
    worked_ = rebuild_ = crowded_ = coloursCounted_ = masksFlipped_ = false;
    changedCells_ = 0;
    ++trialStamp_;
}

void TFastScore::Accept(const TGames& trial, TGames& grid) {
    for (const TouchedGame& t : Touched()) std::copy_n(trial.Row(t.game), kSlots, grid.Row(t.game));
    if (rebuild_ || (usable_ && !worked_ && !changed_.Empty())) {
        // Left to the full rule (or never scored), yet kept: count the grid afresh.
        TGames copy;
        Reset(grid, copy);
        return;
    }
    if (usable_ && worked_) Commit();
    EndTrial();
}

// What the trial worked out becomes the grid's. The meetings and colours already are.
void TFastScore::Commit() {
    // The meetings are the trial's already: taken back and made again, each move of a pair's
    // count is seen by the tally of pairs by meetings.
    UndoCounts();
    for (const Counted& c : colourLog_) colour_[static_cast<std::size_t>(c.at)] += c.by;
    for (const Counted& c : metLog_) {
        int32_t& met = plays_[static_cast<std::size_t>(c.at)];
        const int64_t saving = NeverMetSaving(c.at % teams_ - c.at / teams_);
        if (met == 0) nearBonus_ -= saving;
        --pairsMeeting_[static_cast<std::size_t>(std::min(met, kOverMet))];
        met += c.by;
        ++pairsMeeting_[static_cast<std::size_t>(std::min(met, kOverMet))];
        if (met == 0) nearBonus_ += saving;
    }
    CountPairsMeeting();
    totals_ = trialTotals_;
    penalty_ = trialPenalty_;
    for (const Boundary& b : boundaries_) backToBacks_[static_cast<std::size_t>(b.at)] = b.count;
    if (masksFlipped_) CommitMasks();
    else CommitPlaces();
    for (const Opponents& o : opponents_) {
        Team& team = team_[static_cast<std::size_t>(o.team - 1)];
        team.opponentSum = o.sum;
        team.opponentCount = o.count;
        difficulty_[static_cast<std::size_t>(o.team - 1)] = o.difficulty;
    }
    for (const Terms& t : terms_) {
        Team& team = team_[static_cast<std::size_t>(t.team - 1)];
        team.penaltyLow = t.low;
        team.penaltyHigh = t.high;
        team.penaltyWild = t.wild;
    }
}

// A kept trial's teams get the first and last games and time on site it worked out, and their
// lists in order: each game a team leaves taken out, each it joins put in; and their words.
void TFastScore::CommitPlaces() {
    for (const int32_t t : placedTeams_) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const Placed& p = placedBy_[i];
        Team& team = team_[i];
        team.first = p.first;
        team.last = p.last;
        team.onSite = p.onSite;
        onSiteNow_[i] = p.onSite;
        int32_t* list = gamesOf_.data() + listStart_[i];
        const int32_t size = listStart_[i + 1] - listStart_[i];
        for (int32_t j = 0; j < p.leaves; ++j) {
            int32_t at = 0;
            while (list[at] != p.left[j]) ++at;
            for (; at + 1 < size; ++at) list[at] = list[at + 1];
            const int32_t game = p.joined[j];
            for (at = size - 1; at > 0 && list[at - 1] > game; --at) list[at] = list[at - 1];
            list[at] = game;
        }
        if (masksFit_) {
            uint64_t mask = 0;
            for (int32_t at = 0; at < size; ++at) mask |= uint64_t{1} << list[at];
            gamesMask_[i] = mask;
        }
    }
}

void TFastScore::Reject(TGames& trial) {
    if (masksFlipped_) UnflipMasks();  // before the trial's rows are put back
    for (const TouchedGame& t : Touched()) {
        // Three stores: a copy of a length not known here would call the library.
        int32_t* row = trial.Row(t.game);
        row[0] = t.old[0], row[1] = t.old[1], row[2] = t.old[2];
    }
    UndoCounts();
    EndTrial();
}

// The meetings and colours the trial counted in place go back to the grid's.
void TFastScore::UndoCounts() {
    for (const Counted& c : metLog_) plays_[static_cast<std::size_t>(c.at)] -= c.by;
    for (const Counted& c : colourLog_) colour_[static_cast<std::size_t>(c.at)] -= c.by;
}

std::string TFastScore::Difference(const TGames& trial) const {
    if (!usable_) return {};
    // The grid the trial was made from, and recounts of it and of the trial.
    TGames before = trial, copy;
    for (const TouchedGame& t : Touched()) std::copy_n(t.old.data(), kSlots, before.Row(t.game));
    TFastScore grid(settings_), now(settings_);
    grid.Reset(before, copy);
    now.Reset(trial, copy);
    if (!grid.usable_ || !now.usable_) return "the fast evaluator follows a grid the full rule alone can score";
    for (std::size_t at = 0; at < plays_.size(); ++at)
        if (plays_[at] != now.plays_[at])
            return common::Sprintf("the fast evaluator counts teams %d and %d meeting %d times, the trial %d",
                                   static_cast<int>(at) / teams_ + 1, static_cast<int>(at) % teams_ + 1, plays_[at],
                                   now.plays_[at]);
    if (colour_ != (coloursCounted_ ? now : grid).colour_)
        return "the fast evaluator's colour counts differ from a recount";
    if (pairsMeeting_ != grid.pairsMeeting_ || mostMet_ != grid.mostMet_ ||
        removalSavings_ != grid.removalSavings_ || nearBonus_ != grid.nearBonus_)
        return "the fast evaluator's tally of pairs by meetings differs from the grid's";
    if (gamesOf_ != grid.gamesOf_) return "the fast evaluator's lists of each team's games differ from the grid's";
    if (!masksFlipped_ && (gamesMask_ != grid.gamesMask_ || onSiteNow_ != grid.onSiteNow_))
        return "the fast evaluator's words of each team's games differ from the grid's";
    if (std::any_of(arrivals_.begin(), arrivals_.end(), [](int32_t count) { return count != 0; }))
        return "the fast evaluator's counts of the cells a trial fills with each team were left behind";
    for (int32_t t = 1; t <= teams_; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const Team& kept = team_[i];
        const Team& counted = grid.team_[i];
        if (kept.opponentSum != counted.opponentSum || kept.opponentCount != counted.opponentCount ||
            kept.first != counted.first || kept.last != counted.last || kept.onSite != counted.onSite ||
            kept.penaltyLow != counted.penaltyLow || kept.penaltyHigh != counted.penaltyHigh ||
            kept.penaltyWild != counted.penaltyWild || difficulty_[i] != grid.difficulty_[i])
            return common::Sprintf(
                "the fast evaluator keeps team %d with opponents %lld/%d, games %d to %d, the grid %lld/%d, %d to %d "
                "(or its penalty bounds differ)",
                t, static_cast<long long>(kept.opponentSum), kept.opponentCount, kept.first, kept.last,
                static_cast<long long>(counted.opponentSum), counted.opponentCount, counted.first, counted.last);
    }
    for (int32_t g = 0; g + 1 < games_; ++g)
        if (backToBacks_[static_cast<std::size_t>(g)] != grid.backToBacks_[static_cast<std::size_t>(g)])
            return common::Sprintf("the fast evaluator counts %d back-to-backs after game %d, the grid %d",
                                   backToBacks_[static_cast<std::size_t>(g)], g + 1,
                                   grid.backToBacks_[static_cast<std::size_t>(g)]);
    const Totals& a = totals_;
    const Totals& b = grid.totals_;
    if (a.pairs != b.pairs || a.overMet != b.overMet || a.selfGames != b.selfGames || a.colour != b.colour ||
        a.onSite != b.onSite || a.backToBacks != b.backToBacks || a.penaltyLow != b.penaltyLow ||
        a.penaltyHigh != b.penaltyHigh || a.penaltyWild != b.penaltyWild)
        return "the fast evaluator's totals differ from a recount of the grid";
    if (worked_) {
        const Totals& c = trialTotals_;
        const Totals& d = now.totals_;
        if (c.pairs != d.pairs || c.overMet != d.overMet || c.selfGames != d.selfGames || c.colour != d.colour ||
            c.onSite != d.onSite || c.backToBacks != d.backToBacks || c.penaltyLow != d.penaltyLow ||
            c.penaltyHigh != d.penaltyHigh || c.penaltyWild != d.penaltyWild)
            return "the fast evaluator's totals for the trial differ from a recount of the trial";
    }
    return {};
}

}  // namespace cascade
