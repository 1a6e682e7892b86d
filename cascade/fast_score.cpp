#include "fast_score.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <utility>

#include "common/errors.h"
#include "common/text.h"

namespace cascade {

namespace {

// Past this many teams the table of pairs would cost more memory than it saves time; the full
// rule scores every trial.
constexpr int32_t kMostFollowedTeams = 4096;
// A penalty term below this is bounded by its floor and ceiling, and the sums of those stay far
// inside 64 bits.
constexpr double kBoundable = 1099511627776.0;  // 2^40
// The index of "more than kMostMeetings" in a row of pairCost_.
constexpr int32_t kOverMet = kMostMeetings + 1;
// A trial changing more games than this has its moved rows taken out and put back as if changed.
constexpr std::size_t kMostMatchedGames = 16;

// Adds a term of the difficulty penalty to the sums of floors and ceilings, or counts it wild.
void Bound(double term, int64_t& low, int64_t& high, int64_t& wild) {
    if (term < kBoundable) {
        const int64_t whole = static_cast<int64_t>(term);  // the term is at least 0
        low += whole;
        high += whole + (static_cast<double>(whole) < term);
    } else {
        ++wild;
    }
}

// A rounding allowance for a sum of at most 3 × kMostFollowedTeams terms summed in doubles:
// far more than the relative error such a sum can gather, plus the halves of rounding.
int64_t Slack(int64_t sum) { return (sum >> 30) + 2; }

}  // namespace

TFastScore::TFastScore(ScoreSettings settings) : settings_(std::move(settings)) {}

void TFastScore::Reset(const TGames& grid, TGames& trial) {
    common::CopyGrid(grid, trial);
    games_ = grid.Games();
    touched_.clear();
    oldRows_.clear();
    changedTeams_.clear();
    savedTeams_.clear();
    savedDifficulties_.clear();
    penaltyTeams_.clear();
    boundaries_.clear();
    opponentsChanged_.clear();
    log_.clear();
    following_ = followed_ = false;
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
    teamStamp_.assign(n, 0);
    penaltyStamp_.assign(n, 0);
    opponentStamp_.assign(n, 0);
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
            gamesOf_[static_cast<std::size_t>(listStart_[t] + team_[t].listSize++)] = g;
        }
    }
    for (int32_t lo = 1; lo <= teams; ++lo)
        for (int32_t hi = lo + 1; hi <= teams; ++hi) {
            const int32_t met = std::min(plays_[static_cast<std::size_t>(PairAt(lo, hi))], kOverMet);
            totals_.pairs += pairCost_[static_cast<std::size_t>((hi - lo) * (kOverMet + 1) + met)];
            totals_.overMet += met == kOverMet;
        }
    for (const int32_t count : colour_) totals_.colour += ColourExcess(count, fair_);
    const int32_t lastGame = games_ - 1;
    for (int32_t t = 1; t <= teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Team& team = team_[i];
        expected_[i] = ExpectedGame(lastGame, t, teams);
        const auto [first, last] =
            std::minmax_element(gamesOf_.begin() + listStart_[i], gamesOf_.begin() + listStart_[i + 1]);
        team.first = *first;
        team.last = *last;
        team.onSite = OnSiteCost(team.first, team.last, expected_[i]);
        totals_.onSite += team.onSite;
        difficulty_[i] = MeanOpponent(team.opponentSum, team.opponentCount);
    }
    for (int32_t t = 1; t <= teams; ++t) TeamPenalty(t);
    backToBacks_.assign(static_cast<std::size_t>(games_), 0);
    for (int32_t g = 0; g + 1 < games_; ++g) {
        backToBacks_[static_cast<std::size_t>(g)] = BackToBacks(grid, g);
        totals_.backToBacks += backToBacks_[static_cast<std::size_t>(g)];
    }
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

// Team `team`'s terms of the difficulty penalty, bounded.
void TFastScore::TeamPenalty(int32_t team) {
    const std::size_t i = static_cast<std::size_t>(team - 1);
    const std::vector<double>& targets = settings_.targets;
    int64_t low = 0, high = 0, wild = 0;
    Bound(TargetMissCost(difficulty_[i], targets[i]), low, high, wild);
    if (team < teams_) {
        Bound(NeighbourMissCost(difficulty_[i], targets[i], difficulty_[i + 1], targets[i + 1]), low, high, wild);
        if (difficulty_[i] > difficulty_[i + 1]) low += 10, high += 10;
    }
    Team& state = team_[i];
    totals_.penaltyLow += low - state.penaltyLow;
    totals_.penaltyHigh += high - state.penaltyHigh;
    totals_.penaltyWild += wild - state.penaltyWild;
    state.penaltyLow = low;
    state.penaltyHigh = high;
    state.penaltyWild = wild;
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
    if (keepsOld_.size() < touched_.size()) {
        const std::size_t size = touched_.size() * 2;
        keepsOld_.resize(size);
        keepsNew_.resize(size);
        oldKeys_.resize(size);
        newKeys_.resize(size);
        newRows_.resize(size);
    }
}

inline TFastScore::Team& TFastScore::Changing(int32_t team) {
    const std::size_t t = static_cast<std::size_t>(team - 1);
    if (teamStamp_[t] != trialStamp_) {
        teamStamp_[t] = trialStamp_;
        changedTeams_.push_back(team);
        savedTeams_.push_back(team_[t]);
        savedDifficulties_.push_back(difficulty_[t]);
    }
    return team_[t];
}

inline void TFastScore::Meet(const Pair& pair, int32_t by) {
    int32_t& met = plays_[static_cast<std::size_t>(pair.at)];
    const int32_t was = met, now = was + by;
    Set(met, now);
    const int32_t* cost = pairCost_.data() + static_cast<std::size_t>(pair.gap) * (kOverMet + 1);
    totals_.pairs += cost[std::min(now, kOverMet)] - cost[std::min(was, kOverMet)];
    totals_.overMet += int64_t{now > kMostMeetings} - int64_t{was > kMostMeetings};
}

inline void TFastScore::Colour(int32_t team, int32_t slot, int32_t by) {
    int32_t& count = colour_[static_cast<std::size_t>(team - 1) * kSlots + static_cast<std::size_t>(slot)];
    totals_.colour += ColourExcess(count + by, fair_) - ColourExcess(count, fair_);
    Set(count, count + by);
}

// One team's opponents change by `sum` over `games` more games.
inline void TFastScore::OpponentChange(int32_t team, int64_t sum, int32_t games) {
    Team& state = Changing(team);
    state.opponentSum += sum;
    state.opponentCount += games * kOpponentsPerGame;
    const std::size_t t = static_cast<std::size_t>(team - 1);
    if (opponentStamp_[t] != trialStamp_) {
        opponentStamp_[t] = trialStamp_;
        opponentsChanged_.push_back(team);
    }
}

// Which of the trial's games changed, and which of their rows only moved: a row one changed
// game held before and another holds now (a whole game moved) adds and takes away nothing but
// its place. Bursts of many games skip the search.
void TFastScore::MatchMovedRows(const TGames& trial) {
    changed_.clear();
    const auto key = [](const int32_t* row) {
        return (uint64_t(uint32_t(row[0])) << 42) | (uint64_t(uint32_t(row[1])) << 21) | uint64_t(uint32_t(row[2]));
    };
    for (std::size_t k = 0; k < touched_.size(); ++k) {
        const int32_t* row = trial.Row(touched_[k]);
        newRows_[k] = row;
        const uint64_t was = key(oldRows_[k].data()), now = key(row);
        keepsOld_[k] = keepsNew_[k] = was == now;
        if (was != now) {
            changed_.push_back(static_cast<int32_t>(k));
            oldKeys_[k] = was;
            newKeys_[k] = now;
        }
    }
    if (changed_.size() > kMostMatchedGames) return;
    for (const int32_t i : changed_) {
        for (const int32_t j : changed_) {
            if (oldKeys_[static_cast<std::size_t>(i)] == newKeys_[static_cast<std::size_t>(j)] &&
                !keepsNew_[static_cast<std::size_t>(j)]) {
                keepsOld_[static_cast<std::size_t>(i)] = keepsNew_[static_cast<std::size_t>(j)] = true;
                break;
            }
        }
    }
}

// Who meets whom, the games holding a team twice, the colours and the back-to-backs.
void TFastScore::FollowMeetingsAndColours(const TGames& trial) {
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t g = touched_[k];
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = newRows_[k];
        const bool gone = !keepsOld_[k], come = !keepsNew_[k];
        if (gone) totals_.selfGames -= HoldsATeamTwice(was);
        if (come) totals_.selfGames += HoldsATeamTwice(row);
        Pair lost[kSlots], met[kSlots];
        int32_t lostCount = 0, metCount = 0;
        if (gone)
            ForEachMeeting(was, [&](int32_t x, int32_t y) {
                if (x != y) lost[lostCount++] = {PairAt(x, y), x < y ? y - x : x - y};
            });
        if (come)
            ForEachMeeting(row, [&](int32_t x, int32_t y) {
                if (x != y) met[metCount++] = {PairAt(x, y), x < y ? y - x : x - y};
            });
        // The meetings the game holds both before and after stay as they are.
        for (int32_t a = 0; a < lostCount; ++a)
            for (int32_t b = 0; b < metCount; ++b)
                if (lost[a].at == met[b].at) {
                    lost[a].at = met[b].at = -1;
                    break;
                }
        for (int32_t a = 0; a < lostCount; ++a)
            if (lost[a].at >= 0) Meet(lost[a], -1);
        for (int32_t b = 0; b < metCount; ++b)
            if (met[b].at >= 0) Meet(met[b], 1);
        for (int32_t s = 0; s < kSlots; ++s)
            if (!(gone && come && was[s] == row[s])) {
                if (gone) Colour(was[s], s, -1);
                if (come) Colour(row[s], s, 1);
            }
        for (const int32_t boundary : {g - 1, g})
            if (boundary >= 0 && boundary + 1 < games_ &&
                boundaryStamp_[static_cast<std::size_t>(boundary)] != trialStamp_) {
                boundaryStamp_[static_cast<std::size_t>(boundary)] = trialStamp_;
                boundaries_.push_back(boundary);
            }
    }
    for (const int32_t boundary : boundaries_) {
        int32_t& count = backToBacks_[static_cast<std::size_t>(boundary)];
        const int32_t now = BackToBacks(trial, boundary);
        totals_.backToBacks += now - count;
        Set(count, now);
    }
}

// Each team's opponents and mean opponent, and the bounds of the difficulty penalty's terms
// that changed with them.
void TFastScore::FollowOpponents() {
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (!keepsOld_[k])
            ForEachOpponentSum(oldRows_[k].data(), [this](int32_t t, int64_t sum) { OpponentChange(t, -sum, -1); });
        if (!keepsNew_[k])
            ForEachOpponentSum(newRows_[k], [this](int32_t t, int64_t sum) { OpponentChange(t, sum, 1); });
    }
    for (const int32_t t : opponentsChanged_) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const Team& team = team_[i];
        difficulty_[i] = MeanOpponent(team.opponentSum, team.opponentCount);
        // A team's terms include its miss against the next team's: the team before it changes too.
        for (const int32_t u : {t - 1, t})
            if (u >= 1 && penaltyStamp_[static_cast<std::size_t>(u - 1)] != trialStamp_) {
                penaltyStamp_[static_cast<std::size_t>(u - 1)] = trialStamp_;
                penaltyTeams_.push_back(u);
            }
    }
    for (const int32_t t : penaltyTeams_) {
        Changing(t);
        TeamPenalty(t);
    }
}

// Each team's games, its first and last, and its time on site.
void TFastScore::FollowGames() {
    // All of a trial's removals come before its additions, so a list never outgrows its length.
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t g = touched_[k];
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = newRows_[k];
        for (int32_t s = 0; s < kSlots; ++s) {
            if (was[s] == row[s]) continue;
            Team& team = Changing(was[s]);
            int32_t* list = gamesOf_.data() + listStart_[static_cast<std::size_t>(was[s] - 1)];
            int32_t at = 0;
            while (list[at] != g) ++at;
            --team.listSize;
            if (at != team.listSize) Set(list[at], list[team.listSize]);
        }
    }
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t g = touched_[k];
        const int32_t* was = oldRows_[k].data();
        const int32_t* row = newRows_[k];
        for (int32_t s = 0; s < kSlots; ++s) {
            if (was[s] == row[s]) continue;
            Team& team = Changing(row[s]);
            int32_t* list = gamesOf_.data() + listStart_[static_cast<std::size_t>(row[s] - 1)];
            Set(list[team.listSize++], g);
        }
    }
    for (const int32_t t : changedTeams_) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Team& team = team_[i];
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
}

// Whether a trial whose parts of whole numbers come to `known` and whose difficulty penalty's
// terms have these bounds surely scores above `cutoff`, with every checked sum of the full rule
// inside 32 bits and its penalty one it takes.
bool TFastScore::SurelyAbove(int32_t cutoff, int64_t known, int64_t penaltyLow, int64_t penaltyHigh,
                             int64_t penaltyWild) const {
    if (cutoff == INT32_MAX || penaltyWild > 0) return false;
    return known + penaltyHigh + Slack(penaltyHigh) <= INT32_MAX &&
           known + penaltyLow - Slack(penaltyLow) > cutoff;
}

int32_t TFastScore::Score(const TGames& trial, int32_t cutoff) {
    followed_ = false;
    if (!usable_) return FullRule(trial);
    savedTotals_ = totals_;
    following_ = true;
    // The parts of whole numbers first: most trials are already above the cutoff with them.
    MatchMovedRows(trial);
    FollowMeetingsAndColours(trial);
    if (totals_.overMet > 0) return FullRule(trial);  // it names the first pair that meets too often
    FollowGames();
    const int64_t known = totals_.pairs + totals_.selfGames * kPlaySelf + totals_.colour +
                          totals_.backToBacks * kBackToBack + totals_.onSite;
    if (penaltyBounded_ && SurelyAbove(cutoff, known, 0, mostPenalty_, 0)) return cutoff + 1;
    FollowOpponents();
    followed_ = true;
    if (SurelyAbove(cutoff, known, totals_.penaltyLow, totals_.penaltyHigh, totals_.penaltyWild)) return cutoff + 1;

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

void TFastScore::EndTrial() {
    touched_.clear();
    oldRows_.clear();
    changedTeams_.clear();
    savedTeams_.clear();
    savedDifficulties_.clear();
    penaltyTeams_.clear();
    boundaries_.clear();
    opponentsChanged_.clear();
    log_.clear();
    following_ = false;
    ++trialStamp_;
}

void TFastScore::Accept(const TGames& trial, TGames& grid) {
    for (const int32_t g : touched_) std::copy_n(trial.Row(g), kSlots, grid.Row(g));
    EndTrial();
}

void TFastScore::Reject(TGames& trial) {
    for (std::size_t k = 0; k < touched_.size(); ++k) std::copy_n(oldRows_[k].data(), kSlots, trial.Row(touched_[k]));
    if (following_) {
        for (auto e = log_.rbegin(); e != log_.rend(); ++e) *e->at = e->old;
        for (std::size_t k = 0; k < changedTeams_.size(); ++k) {
            const std::size_t t = static_cast<std::size_t>(changedTeams_[k] - 1);
            team_[t] = savedTeams_[k];
            difficulty_[t] = savedDifficulties_[k];
        }
        totals_ = savedTotals_;
    }
    EndTrial();
}

std::string TFastScore::Difference(const TGames& trial) const {
    if (!followed_) return {};
    TFastScore recount(settings_);
    TGames copy;
    recount.Reset(trial, copy);
    if (!recount.usable_) return "the fast evaluator follows a grid the full rule alone can score";
    for (std::size_t at = 0; at < plays_.size(); ++at)
        if (plays_[at] != recount.plays_[at])
            return common::Sprintf("the fast evaluator counts teams %d and %d meeting %d times, the grid %d",
                                   static_cast<int>(at) / teams_ + 1, static_cast<int>(at) % teams_ + 1, plays_[at],
                                   recount.plays_[at]);
    for (int32_t t = 1; t <= teams_; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const Team& kept = team_[i];
        const Team& counted = recount.team_[i];
        const bool sameColours = std::equal(colour_.begin() + static_cast<std::ptrdiff_t>(i * kSlots),
                                            colour_.begin() + static_cast<std::ptrdiff_t>(i * kSlots + kSlots),
                                            recount.colour_.begin() + static_cast<std::ptrdiff_t>(i * kSlots));
        if (kept.opponentSum != counted.opponentSum || kept.opponentCount != counted.opponentCount || !sameColours ||
            kept.first != counted.first || kept.last != counted.last || kept.listSize != counted.listSize ||
            kept.onSite != counted.onSite || kept.penaltyLow != counted.penaltyLow ||
            kept.penaltyHigh != counted.penaltyHigh || kept.penaltyWild != counted.penaltyWild ||
            difficulty_[i] != recount.difficulty_[i])
            return common::Sprintf(
                "the fast evaluator keeps team %d with opponents %lld/%d, games %d to %d, the grid %lld/%d, %d to %d "
                "(or its colours or penalty bounds differ)",
                t, static_cast<long long>(kept.opponentSum), kept.opponentCount, kept.first, kept.last,
                static_cast<long long>(counted.opponentSum), counted.opponentCount, counted.first, counted.last);
    }
    for (int32_t g = 0; g + 1 < games_; ++g)
        if (backToBacks_[static_cast<std::size_t>(g)] != recount.backToBacks_[static_cast<std::size_t>(g)])
            return common::Sprintf("the fast evaluator counts %d back-to-backs after game %d, the grid %d",
                                   backToBacks_[static_cast<std::size_t>(g)], g + 1,
                                   recount.backToBacks_[static_cast<std::size_t>(g)]);
    const Totals& a = totals_;
    const Totals& b = recount.totals_;
    if (a.pairs != b.pairs || a.overMet != b.overMet || a.selfGames != b.selfGames || a.colour != b.colour ||
        a.onSite != b.onSite || a.backToBacks != b.backToBacks || a.penaltyLow != b.penaltyLow ||
        a.penaltyHigh != b.penaltyHigh || a.penaltyWild != b.penaltyWild)
        return "the fast evaluator's totals differ from a recount of the grid";
    return {};
}

}  // namespace cascade
