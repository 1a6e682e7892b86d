#include "fast_score.h"

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "common/errors.h"
#include "common/text.h"

namespace cascade {

namespace {

// Past this many teams the table of pairs would cost more memory than it saves time; the full
// rule scores every trial.
constexpr int32_t kMostFollowedTeams = 4096;

}  // namespace

TFastScore::TFastScore(ScoreSettings settings) : settings_(std::move(settings)) {}

void TFastScore::Reset(const TGames& grid, TGames& trial) {
    common::CopyGrid(grid, trial);
    games_ = grid.Games();
    touched_.clear();
    oldRows_.clear();
    changedTeams_.clear();
    savedTeams_.clear();
    boundaries_.clear();
    log_.clear();
    followed_ = false;
    ++trialStamp_;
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
// raises an error for every arrangement of these cells, or the tables would be too large).
bool TFastScore::Build(const TGames& grid) {
    const int32_t teams = settings_.teams;
    if (teams < 1 || teams > kMostFollowedTeams || settings_.setupTeams != teams ||
        static_cast<int64_t>(settings_.targets.size()) != teams || games_ < 1 || grid.Slots() != kSlots)
        return false;
    for (int32_t g = 0; g < games_; ++g)
        for (int32_t s = 0; s < kSlots; ++s)
            if (grid(g, s) < 1 || grid(g, s) > teams) return false;
    teams_ = teams;
    near_ = NearNeighbours(teams);
    fair_ = FairColourShare(settings_.gamesPerTeam);
    timesPlayed_ = TimesPlayedTable(games_, teams);

    const std::size_t n = static_cast<std::size_t>(teams);
    plays_.assign(n * n, 0);
    team_.assign(n, Team{});
    difficulty_.assign(n, 0.0);
    expected_.resize(n);
    teamStamp_.assign(n, 0);
    boundaryStamp_.assign(static_cast<std::size_t>(games_), 0);
    totals_ = Totals{};

    // Every team's games, in a list of fixed length: the moves only move a team's entries.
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

    for (int32_t g = 0; g < games_; ++g) {
        const int32_t* row = grid.Row(g);
        if (HoldsATeamTwice(row)) ++totals_.selfGames;
        ForEachMeeting(row, [this](int32_t x, int32_t y) {
            if (x != y) ++PairCount(x, y);
        });
        ForEachOpponentSum(row, [this](int32_t t, int64_t sum) {
            Team& team = team_[static_cast<std::size_t>(t - 1)];
            team.opponentSum += sum;
            team.opponentCount += kOpponentsPerGame;
        });
        for (int32_t s = 0; s < kSlots; ++s) {
            const std::size_t t = static_cast<std::size_t>(row[s] - 1);
            Team& team = team_[t];
            ++team.colour[static_cast<std::size_t>(s)];
            gamesOf_[static_cast<std::size_t>(listStart_[t] + team.listSize++)] = g;
        }
    }
    for (int32_t lo = 1; lo <= teams; ++lo)
        for (int32_t hi = lo + 1; hi <= teams; ++hi) {
            const int32_t met = PairCount(lo, hi);
            if (met > kMostMeetings) ++totals_.overMet;
            else totals_.pairs += PairCost(timesPlayed_, met, hi - lo, near_);
        }
    const int32_t lastGame = games_ - 1;
    for (int32_t t = 1; t <= teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Team& team = team_[i];
        expected_[i] = ExpectedGame(lastGame, t, teams);
        const auto [first, last] = std::minmax_element(gamesOf_.begin() + listStart_[i], gamesOf_.begin() + listStart_[i + 1]);
        team.first = *first;
        team.last = *last;
        team.onSite = OnSiteCost(team.first, team.last, expected_[i]);
        totals_.onSite += team.onSite;
        team.difficulty = difficulty_[i] = MeanOpponent(team.opponentSum, team.opponentCount);
        for (const int32_t count : team.colour) totals_.colour += ColourExcess(count, fair_);
    }
    backToBacks_.assign(static_cast<std::size_t>(games_), 0);
    for (int32_t g = 0; g + 1 < games_; ++g) {
        backToBacks_[static_cast<std::size_t>(g)] = BackToBacks(grid, g);
        totals_.backToBacks += backToBacks_[static_cast<std::size_t>(g)];
    }
    return true;
}

int32_t TFastScore::BackToBacks(const TGames& grid, int32_t boundary) const {
    int32_t count = 0;
    ForEachBackToBack(grid.Row(boundary), grid.Row(boundary + 1), [&count](int32_t) { ++count; });
    return count;
}

void TFastScore::Save(const TGames& trial, int32_t game) {
    gameStamp_[static_cast<std::size_t>(game)] = trialStamp_;
    touched_.push_back(game);
    const int32_t* row = trial.Row(game);
    oldRows_.push_back({row[0], row[1], row[2]});
}

TFastScore::Team& TFastScore::Changing(int32_t team) {
    const std::size_t t = static_cast<std::size_t>(team - 1);
    if (teamStamp_[t] != trialStamp_) {
        teamStamp_[t] = trialStamp_;
        changedTeams_.push_back(team);
        savedTeams_.push_back(team_[t]);
    }
    return team_[t];
}

void TFastScore::Meet(int32_t x, int32_t y, int32_t by) {
    if (x == y) return;
    int32_t& met = PairCount(x, y);
    const int32_t was = met;
    const int32_t now = was + by;
    Set(met, now);
    const int32_t gap = x < y ? y - x : x - y;
    if (was > kMostMeetings) --totals_.overMet;
    else totals_.pairs -= PairCost(timesPlayed_, was, gap, near_);
    if (now > kMostMeetings) ++totals_.overMet;
    else totals_.pairs += PairCost(timesPlayed_, now, gap, near_);
}

void TFastScore::Colour(int32_t team, int32_t slot, int32_t by) {
    int32_t& count = Changing(team).colour[static_cast<std::size_t>(slot)];
    totals_.colour -= ColourExcess(count, fair_);
    count += by;
    totals_.colour += ColourExcess(count, fair_);
}

// A team's list loses one entry for the game (the slot it held there); all of a trial's removals
// come before its additions, so a list never outgrows its length.
void TFastScore::RemoveGame(int32_t team, int32_t game) {
    Team& state = Changing(team);
    int32_t* list = gamesOf_.data() + listStart_[static_cast<std::size_t>(team - 1)];
    int32_t i = 0;
    while (list[i] != game) ++i;
    --state.listSize;
    if (i != state.listSize) Set(list[i], list[state.listSize]);
}

void TFastScore::AddGame(int32_t team, int32_t game) {
    Team& state = Changing(team);
    int32_t* list = gamesOf_.data() + listStart_[static_cast<std::size_t>(team - 1)];
    Set(list[state.listSize++], game);
}

// Takes out what the touched games held and puts in what they hold now.
void TFastScore::Follow(const TGames& trial) {
    savedTotals_ = totals_;
    const std::size_t touched = touched_.size();
    for (std::size_t k = 0; k < touched; ++k) {
        const int32_t g = touched_[k];
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = trial.Row(g);
        if (was[0] == row[0] && was[1] == row[1] && was[2] == row[2]) continue;
        totals_.selfGames += int64_t{HoldsATeamTwice(row)} - int64_t{HoldsATeamTwice(was)};
        ForEachMeeting(was, [this](int32_t x, int32_t y) { Meet(x, y, -1); });
        ForEachMeeting(row, [this](int32_t x, int32_t y) { Meet(x, y, 1); });
        ForEachOpponentSum(was, [this](int32_t t, int64_t sum) {
            Team& team = Changing(t);
            team.opponentSum -= sum;
            team.opponentCount -= kOpponentsPerGame;
        });
        ForEachOpponentSum(row, [this](int32_t t, int64_t sum) {
            Team& team = Changing(t);
            team.opponentSum += sum;
            team.opponentCount += kOpponentsPerGame;
        });
        for (int32_t s = 0; s < kSlots; ++s)
            if (was[s] != row[s]) {
                Colour(was[s], s, -1);
                Colour(row[s], s, 1);
                RemoveGame(was[s], g);
            }
        for (const int32_t boundary : {g - 1, g})
            if (boundary >= 0 && boundary + 1 < games_ && boundaryStamp_[static_cast<std::size_t>(boundary)] != trialStamp_) {
                boundaryStamp_[static_cast<std::size_t>(boundary)] = trialStamp_;
                boundaries_.push_back(boundary);
            }
    }
    for (std::size_t k = 0; k < touched; ++k) {
        const int32_t g = touched_[k];
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = trial.Row(g);
        for (int32_t s = 0; s < kSlots; ++s)
            if (was[s] != row[s]) AddGame(row[s], g);
    }
    for (const int32_t boundary : boundaries_) {
        int32_t& count = backToBacks_[static_cast<std::size_t>(boundary)];
        const int32_t now = BackToBacks(trial, boundary);
        totals_.backToBacks += now - count;
        Set(count, now);
    }
    for (const int32_t t : changedTeams_) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Team& team = team_[i];
        team.difficulty = difficulty_[i] = MeanOpponent(team.opponentSum, team.opponentCount);
        const int32_t* list = gamesOf_.data() + listStart_[i];
        int32_t first = list[0], last = list[0];
        for (int32_t k = 1; k < team.listSize; ++k) {
            first = std::min(first, list[k]);
            last = std::max(last, list[k]);
        }
        team.first = first;
        team.last = last;
        totals_.onSite -= team.onSite;
        team.onSite = OnSiteCost(first, last, expected_[i]);
        totals_.onSite += team.onSite;
    }
    followed_ = true;
}

int32_t TFastScore::Score(const TGames& trial, int32_t cutoff) {
    followed_ = false;
    if (!usable_) return FullRule(trial);
    Follow(trial);
    (void)cutoff;
    if (totals_.overMet > 0) return FullRule(trial);  // it names the first pair that meets too often
    const double penalty = DifficultyPenaltySum(difficulty_.data(), settings_.targets.data(), teams_);
    if (!DifficultyPenaltyFits(penalty)) return FullRule(trial);
    const int64_t parts[] = {totals_.pairs,
                             totals_.selfGames * kPlaySelf,
                             totals_.onSite,
                             totals_.colour,
                             totals_.backToBacks * kBackToBack,
                             common::RoundHalfEven(penalty)};
    int64_t score = 0;
    for (const int64_t part : parts) {
        // Every part is at least 0, so the full rule's checked sums fail exactly where one of
        // the totals passes 32 bits; the full rule then raises its own error.
        if (part > INT32_MAX) return FullRule(trial);
        score += part;
    }
    if (score > INT32_MAX) return FullRule(trial);
    return static_cast<int32_t>(score);
}

int32_t TFastScore::FullRule(const TGames& trial) {
    ScoreSheet sheet{fullPlays_,       fullRed_,      fullBlue_,       fullYellow_,  fullDifficulties_,
                     fullTimesPlayed_, fullPlaySelf_, fullTimeOnSite_, fullPenalty_, fullBackToBack_};
    return ScoreGridFull(trial, InputsOf(settings_), fullScratch_, sheet);
}

void TFastScore::Accept(const TGames& trial, TGames& grid) {
    for (const int32_t g : touched_) std::copy_n(trial.Row(g), kSlots, grid.Row(g));
    touched_.clear();
    oldRows_.clear();
    changedTeams_.clear();
    savedTeams_.clear();
    boundaries_.clear();
    log_.clear();
    ++trialStamp_;
}

void TFastScore::Reject(TGames& trial) {
    for (std::size_t k = 0; k < touched_.size(); ++k) std::copy_n(oldRows_[k].data(), kSlots, trial.Row(touched_[k]));
    if (followed_) {
        for (auto e = log_.rbegin(); e != log_.rend(); ++e) *e->at = e->old;
        for (std::size_t k = 0; k < changedTeams_.size(); ++k) {
            const std::size_t t = static_cast<std::size_t>(changedTeams_[k] - 1);
            team_[t] = savedTeams_[k];
            difficulty_[t] = team_[t].difficulty;
        }
        totals_ = savedTotals_;
    }
    touched_.clear();
    oldRows_.clear();
    changedTeams_.clear();
    savedTeams_.clear();
    boundaries_.clear();
    log_.clear();
    ++trialStamp_;
}

std::string TFastScore::Difference(const TGames& trial) const {
    if (!followed_) return {};
    TFastScore recount(settings_);
    TGames copy;
    recount.Reset(trial, copy);
    if (!recount.usable_) return "the fast evaluator follows a grid the full rule alone can score";
    for (int32_t lo = 1; lo <= teams_; ++lo)
        for (int32_t hi = lo + 1; hi <= teams_; ++hi) {
            const std::size_t at = static_cast<std::size_t>(lo - 1) * static_cast<std::size_t>(teams_) + static_cast<std::size_t>(hi - 1);
            if (plays_[at] != recount.plays_[at])
                return common::Sprintf("the fast evaluator counts teams %d and %d meeting %d times, the grid %d", lo, hi,
                                       plays_[at], recount.plays_[at]);
        }
    for (int32_t t = 1; t <= teams_; ++t) {
        const Team& kept = team_[static_cast<std::size_t>(t - 1)];
        const Team& counted = recount.team_[static_cast<std::size_t>(t - 1)];
        if (kept.opponentSum != counted.opponentSum || kept.opponentCount != counted.opponentCount ||
            kept.colour != counted.colour || kept.first != counted.first || kept.last != counted.last ||
            kept.listSize != counted.listSize || kept.onSite != counted.onSite)
            return common::Sprintf(
                "the fast evaluator keeps team %d with opponents %lld/%d, colours %d %d %d, games %d to %d, the grid "
                "%lld/%d, %d %d %d, %d to %d",
                t, static_cast<long long>(kept.opponentSum), kept.opponentCount, kept.colour[0], kept.colour[1],
                kept.colour[2], kept.first, kept.last, static_cast<long long>(counted.opponentSum),
                counted.opponentCount, counted.colour[0], counted.colour[1], counted.colour[2], counted.first,
                counted.last);
    }
    for (int32_t g = 0; g + 1 < games_; ++g)
        if (backToBacks_[static_cast<std::size_t>(g)] != recount.backToBacks_[static_cast<std::size_t>(g)])
            return common::Sprintf("the fast evaluator counts %d back-to-backs after game %d, the grid %d",
                                   backToBacks_[static_cast<std::size_t>(g)], g + 1,
                                   recount.backToBacks_[static_cast<std::size_t>(g)]);
    const Totals& a = totals_;
    const Totals& b = recount.totals_;
    if (a.pairs != b.pairs || a.overMet != b.overMet || a.selfGames != b.selfGames || a.colour != b.colour ||
        a.onSite != b.onSite || a.backToBacks != b.backToBacks)
        return "the fast evaluator's totals differ from a recount of the grid";
    return {};
}

}  // namespace cascade
