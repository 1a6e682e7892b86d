// The fast evaluator's price of one trial: the parts of whole numbers from the cells that
// changed, then, only where they leave it open, the mean opponents and the difficulty penalty.
#include <algorithm>
#include <climits>

#include "common/text.h"
#include "fast_score.h"
#include "fast_score_bounds.h"

namespace cascade {

namespace {

// A trial changing more games than this has its moved rows taken out and put back as if changed.
constexpr std::size_t kMostMatchedGames = 16;

}  // namespace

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
    if (!usable_) return FullRule(trial);
    trialTotals_ = totals_;
    const Totals& t = trialTotals_;
    MatchMovedRows(trial);
    // In a grid without a game holding a team twice, those of the trial are its changed games
    // that do; where there are none, each team's games can be read from the words.
    const int32_t selfLeast = totals_.selfGames == 0 ? newSelfGames_ : 0;
    // Most trials raise the time on site past the cutoff by itself. Where no pair can come to
    // meet too often, bounds of the other parts decide them before the meetings are counted.
    if (masksFit_ && totals_.selfGames == 0 && selfLeast == 0) {
        FollowPlacesByMasks();
    } else {
        // A game holding a team twice mostly decides a trial before its teams are placed.
        if (selfLeast > 0 && MeetingsWait(cutoff, OnSiteLeast(), selfLeast)) return cutoff + 1;
        PlaceCells();
        if (crowded_) trialTotals_.onSite = CrowdedOnSite(trial);
        else PlaceTeams();
    }
    if (MeetingsWait(cutoff, t.onSite, selfLeast)) return cutoff + 1;
    FollowMeetings();
    if (t.overMet > 0) {
        rebuild_ = true;
        return FullRule(trial);  // it names the first pair that meets too often
    }
    int64_t known = t.pairs + t.selfGames * kPlaySelf + t.onSite;
    const int64_t openMost =
        t.colour + changedCells_ + (t.backToBacks + 2 * kSlots * kSlots * int64_t(changed_.Size())) * kBackToBack;
    if (penaltyBounded_ && SurelyAbove(cutoff, known, 0, openMost + mostPenalty_, 0)) return cutoff + 1;

    // The mean opponents: none change where whole games only moved.
    FollowOpponents();  // the trial's mean opponents stand in difficulty_ until restored
    if (SurelyAbove(cutoff, known, t.penaltyLow, openMost + t.penaltyHigh, t.penaltyWild)) {
        RestoreDifficulties();
        return cutoff + 1;
    }
    FollowColours();
    FollowBoundaries(trial);
    known += t.colour + t.backToBacks * kBackToBack;
    if (SurelyAbove(cutoff, known, t.penaltyLow, t.penaltyHigh, t.penaltyWild)) {
        RestoreDifficulties();
        return cutoff + 1;
    }
    trialPenalty_ = opponents_.empty() ? penalty_
                                       : DifficultyPenaltySum(difficulty_.data(), settings_.targets.data(), teams_);
    RestoreDifficulties();
    worked_ = true;
    rebuild_ = true;  // until the score is known to be the full rule's
    if (!DifficultyPenaltyFits(trialPenalty_)) return FullRule(trial);
    const int64_t parts[] = {t.pairs,  t.selfGames * kPlaySelf,     t.onSite,
                             t.colour, t.backToBacks * kBackToBack, common::RoundHalfEven(trialPenalty_)};
    int64_t score = 0;
    for (const int64_t part : parts) {
        // Every part is at least 0, so the full rule's checked sums fail exactly where one of
        // the totals passes 32 bits; the full rule then raises its own error.
        if (part > INT32_MAX) return FullRule(trial);
        score += part;
    }
    if (score > INT32_MAX) return FullRule(trial);
    rebuild_ = crowded_;  // a crowded trial kept is counted afresh
    return static_cast<int32_t>(score);
}

// Which of the trial's games changed, and which of their rows only moved: a row one changed
// game held before and another holds now (a whole game moved) adds and takes away nothing but
// its place. Bursts of many games skip the search. The changed games that now hold a team twice
// are counted on the way.
void TFastScore::MatchMovedRows(const TGames& trial) {
    changed_.Clear();
    changed_.MakeRoom(touchedCount_);
    const auto key = [](const int32_t* row) {
        return (uint64_t(uint32_t(row[0])) << 42) | (uint64_t(uint32_t(row[1])) << 21) | uint64_t(uint32_t(row[2]));
    };
    // The sums of the keys and of their squares agree where the rows were only put in another
    // order: otherwise rows rarely move, and none are looked for.
    uint64_t oldSum = 0, newSum = 0, oldSquares = 0, newSquares = 0;
    int32_t newSelf = 0;
    Cell* cells = cells_.data();
    int32_t cellCount = 0;
    for (std::size_t k = 0; k < touchedCount_; ++k) {
        const int32_t game = touched_[k].game;
        const int32_t* row = trial.Row(game);
        newRows_[k] = row;
        // Read once: the stores below could otherwise be taken to change them.
        const std::array<int32_t, kSlots> before = touched_[k].old, after = {row[0], row[1], row[2]};
        const uint64_t was = key(before.data()), now = key(after.data());
        keepsOld_[k] = keepsNew_[k] = was == now;
        if (was != now) {
            changed_.Push(static_cast<int32_t>(k));
            oldKeys_[k] = was;
            newKeys_[k] = now;
            oldSum += was;
            newSum += now;
            oldSquares += was * was;
            newSquares += now * now;
            newSelf += HoldsATeamTwice(after.data());
            // Each slot written, and kept where it differs.
            const auto put = [&](int32_t s) {
                cells[cellCount] = {before[s], after[s], game, s};
                cellCount += before[s] != after[s];
            };
            put(0), put(1), put(2);
            cellsEnd_[changed_.Size() - 1] = cellCount;
        }
    }
    newSelfGames_ = newSelf;
    changedCells_ = cellCount;
    rowsOnlyMoved_ = false;
    if (changed_.Size() > kMostMatchedGames || oldSum != newSum || oldSquares != newSquares) return;
    std::size_t matched = 0;
    for (const int32_t i : changed_) {
        for (const int32_t j : changed_) {
            if (oldKeys_[static_cast<std::size_t>(i)] == newKeys_[static_cast<std::size_t>(j)] &&
                !keepsNew_[static_cast<std::size_t>(j)]) {
                keepsOld_[static_cast<std::size_t>(i)] = keepsNew_[static_cast<std::size_t>(j)] = true;
                ++matched;
                break;
            }
        }
    }
    rowsOnlyMoved_ = matched == changed_.Size();
}

[[gnu::always_inline]] inline void TFastScore::Colour(int32_t team, int32_t slot, int32_t by) {
    const int32_t at = (team - 1) * kSlots + slot;
    int32_t& count = colour_[static_cast<std::size_t>(at)];
    trialTotals_.colour += ColourExcess(count + by, fair_) - ColourExcess(count, fair_);
    count += by;
    colourLog_.Push({at, by});
}

// Who meets whom and the games holding a team twice, counted in place. A game whose rows
// neither moved changes cell by cell: a team leaving a slot stops meeting the teams in the
// game's other slots, the one coming meets them.
void TFastScore::FollowMeetings() {
    // Where no pair can pass kMostMeetings, the counts need no clamping to the table's width.
    if (mostMet_ + 4 * mostArrivals_ <= kMostMeetings) FollowMeetingsWithin<false>();
    else FollowMeetingsWithin<true>();
}

template <bool kMayMeetTooOften>
void TFastScore::FollowMeetingsWithin() {
    metLog_.MakeRoom(4 * kSlots * changed_.Size());
    // The pass keeps its sums in locals: the counts it writes cannot then be taken for them.
    int32_t* plays = plays_.data();
    const int32_t* costs = pairCost_.data();
    const int32_t teams = teams_;
    Counted* log = metLog_.Tail();
    int64_t pairs = 0, overMet = 0, selfGames = 0;
    const auto meet = [&](int32_t x, int32_t y, int32_t by) {
        // The lower and higher number without a branch: which is lower is the draw's.
        const int32_t gap = x - y, lower = gap & (gap >> 31);
        const int32_t lo = y + lower, hi = x - lower;
        const int32_t at = (lo - 1) * teams + (hi - 1);
        const int32_t was = plays[at], now = was + by;
        plays[at] = now;
        *log++ = {at, by};
        const int32_t* cost = costs + static_cast<std::size_t>(hi - lo) * (kOverMet + 1);
        if constexpr (kMayMeetTooOften) {
            pairs += cost[std::min(now, kOverMet)] - cost[std::min(was, kOverMet)];
            overMet += int64_t{now > kMostMeetings} - int64_t{was > kMostMeetings};
        } else {
            pairs += cost[now] - cost[was];
        }
    };
    const Cell* cells = cells_.data();
    int32_t cell = 0;
    for (std::size_t p = 0; p < changed_.Size(); ++p) {
        const std::size_t k = static_cast<std::size_t>(changed_[p]);
        const int32_t* was = touched_[k].old.data();
        const int32_t* row = newRows_[k];
        const int32_t cellsEnd = cellsEnd_[p];
        const bool gone = !keepsOld_[k], come = !keepsNew_[k];
        if (gone) selfGames -= HoldsATeamTwice(was);
        if (come) selfGames += HoldsATeamTwice(row);
        if (gone && come) {
            int32_t now[kSlots] = {was[0], was[1], was[2]};
            for (; cell < cellsEnd; ++cell) {
                const int32_t s = cells[cell].slot, x = cells[cell].left, y = cells[cell].joined;
                // The other two slots, found without a branch.
                const int32_t a = now[s == 0], b = now[2 - (s == 2)];
                if (a != x) meet(x, a, -1);
                if (b != x) meet(x, b, -1);
                if (a != y) meet(y, a, 1);
                if (b != y) meet(y, b, 1);
                now[s] = y;
            }
            continue;
        }
        cell = cellsEnd;
        if (gone)
            ForEachMeeting(was, [&](int32_t x, int32_t y) {
                if (x != y) meet(x, y, -1);
            });
        if (come)
            ForEachMeeting(row, [&](int32_t x, int32_t y) {
                if (x != y) meet(x, y, 1);
            });
    }
    metLog_.EndAt(log);
    trialTotals_.pairs += pairs;
    trialTotals_.overMet += overMet;
    trialTotals_.selfGames += selfGames;
}

// Each team's games in each slot, counted in place.
void TFastScore::FollowColours() {
    coloursCounted_ = true;
    colourLog_.MakeRoom(2 * kSlots * changed_.Size());
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t* was = touched_[k].old.data();
        const int32_t* row = newRows_[k];
        const bool gone = !keepsOld_[k], come = !keepsNew_[k];
        for (int32_t s = 0; s < kSlots; ++s) {
            if (gone && come && was[s] == row[s]) continue;
            if (gone) Colour(was[s], s, -1);
            if (come) Colour(row[s], s, 1);
        }
    }
}

// The back-to-backs on either side of every changed game, counted in the trial.
void TFastScore::FollowBoundaries(const TGames& trial) {
    for (const int32_t i : changed_) {
        const int32_t g = touched_[static_cast<std::size_t>(i)].game;
        for (int32_t at = g - 1; at <= g; ++at) {
            if (at < 0 || at + 1 >= games_ || boundaryStamp_[static_cast<std::size_t>(at)] == trialStamp_) continue;
            boundaryStamp_[static_cast<std::size_t>(at)] = trialStamp_;
            const int32_t count = BackToBacks(trial, at);
            trialTotals_.backToBacks += count - backToBacks_[static_cast<std::size_t>(at)];
            boundaries_.push_back({at, count});
        }
    }
}

// Every team that leaves or joins a game, with the games it leaves and joins.
void TFastScore::PlaceCells() {
    placedTeams_.MakeRoom(2 * kSlots * changed_.Size());
    for (const Cell& cell : Cells()) {
        Place(cell.left, cell.game, false);
        Place(cell.joined, cell.game, true);
    }
    int32_t mostArrivals = 0;
    for (const int32_t t : placedTeams_) {
        const Placed& placed = placedBy_[static_cast<std::size_t>(t - 1)];
        mostArrivals = std::max(mostArrivals, placed.joins);
        // A move exchanges cells, so a team leaves as many as it fills.
        crowded_ |= placed.joins > kPlaceInline || placed.leaves != placed.joins;
    }
    mostArrivals_ = mostArrivals;
}

// The least the trial's time on site can be: every team it moves at no cost; and the most cells
// it fills with one team. A move exchanges cells, so each team it moves fills one. Each team's
// cost is taken once, cleared where it is met and put back after.
int64_t TFastScore::OnSiteLeast() {
    int64_t onSite = totals_.onSite;
    int64_t* costs = onSiteNow_.data();
    int32_t* arrivals = arrivals_.data();
    int32_t mostArrivals = 0;
    for (const Cell& cell : Cells()) {
        const std::size_t t = static_cast<std::size_t>(cell.joined - 1);
        onSite -= costs[t];
        costs[t] = 0;
        mostArrivals = std::max(mostArrivals, ++arrivals[t]);
    }
    for (const Cell& cell : Cells()) {
        const std::size_t t = static_cast<std::size_t>(cell.joined - 1);
        costs[t] = team_[t].onSite;
        arrivals[t] = 0;
    }
    mostArrivals_ = mostArrivals;
    return onSite;
}

// The first and last games of the teams placed, and the trial's time on site.
void TFastScore::PlaceTeams() {
    int64_t onSite = 0;
    for (const int32_t t : placedTeams_) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        Placed& placed = placedBy_[i];
        PlaceTeam(placed, t);
        onSite += placed.onSite - team_[i].onSite;
    }
    trialTotals_.onSite += onSite;
}

// Team `team` leaves or fills a cell of game `game` in the trial.
[[gnu::always_inline]] inline void TFastScore::Place(int32_t team, int32_t game, bool joins) {
    // A team seen for the first time starts its counts afresh and is listed, without a branch.
    Placed& p = placedBy_[static_cast<std::size_t>(team - 1)];
    const bool fresh = p.stamp != trialStamp_;
    p.stamp = trialStamp_;
    p.leaves = fresh ? 0 : p.leaves;
    p.joins = fresh ? 0 : p.joins;
    placedTeams_.PushIf(team, fresh);
    int32_t& count = joins ? p.joins : p.leaves;
    if (count < kPlaceInline) (joins ? p.joined : p.left)[count] = game;
    ++count;
}

// One team's first and last game in the trial, read from its list without changing it: the
// first is the earliest game it does not leave, or an earlier one it joins.
void TFastScore::PlaceTeam(Placed& placed, int32_t team) const {
    const std::size_t i = static_cast<std::size_t>(team - 1);
    const int32_t* list = gamesOf_.data() + listStart_[i];
    const int32_t size = listStart_[i + 1] - listStart_[i];
    const auto oneForAnother = [&](int32_t left, int32_t joined) {
        // Only an end of the list can go (a game left and joined again stays).
        placed.first = std::min(list[0] == left ? list[1] : list[0], joined);
        placed.last = std::max(list[size - 1] == left ? list[size - 2] : list[size - 1], joined);
        placed.onSite = OnSiteCost(placed.first, placed.last, expected_[i]);
    };
    if (placed.leaves == 1 && size > 1) return oneForAnother(placed.left[0], placed.joined[0]);

    // A game it leaves and joins again (it is in both games a whole game changes places with)
    // changes nothing.
    int32_t n = placed.leaves;
    int32_t left[kPlaceInline], joined[kPlaceInline];
    std::copy_n(placed.left, n, left);
    std::copy_n(placed.joined, n, joined);
    for (int32_t a = 0; a < n;) {
        int32_t b = 0;
        while (b < n && joined[b] != left[a]) ++b;
        if (b == n) {
            ++a;
            continue;
        }
        --n;
        left[a] = left[n];
        joined[b] = joined[n];
    }
    if (n == 0) {
        const Team& kept = team_[i];
        placed.first = kept.first;
        placed.last = kept.last;
        placed.onSite = kept.onSite;
        return;
    }
    if (n == 1 && size > 1) return oneForAnother(left[0], joined[0]);

    uint32_t taken = 0;  // which of the games it leaves the walk has passed
    const auto leaves = [&](int32_t game) {
        for (int32_t j = 0; j < n; ++j)
            if (!(taken >> j & 1u) && left[j] == game) {
                taken |= 1u << j;
                return true;
            }
        return false;
    };
    int32_t first = INT32_MAX, last = INT32_MIN;
    for (int32_t a = 0; a < size; ++a)
        if (!leaves(list[a])) {
            first = list[a];
            break;
        }
    taken = 0;
    for (int32_t a = size - 1; a >= 0; --a)
        if (!leaves(list[a])) {
            last = list[a];
            break;
        }
    for (int32_t j = 0; j < n; ++j) {
        first = std::min(first, joined[j]);
        last = std::max(last, joined[j]);
    }
    placed.first = first;
    placed.last = last;
    placed.onSite = OnSiteCost(first, last, expected_[i]);
}

// The time on site of a trial whose moves crowd some team: every team's first and last game
// read from the trial grid.
int64_t TFastScore::CrowdedOnSite(const TGames& trial) {
    std::vector<int32_t>& first = fullScratch_.firstGame;
    std::vector<int32_t>& last = fullScratch_.lastGame;
    first.assign(static_cast<std::size_t>(teams_), -1);
    last.assign(static_cast<std::size_t>(teams_), -1);
    for (int32_t g = 0; g < games_; ++g) {
        const int32_t* row = trial.Row(g);
        for (int32_t s = 0; s < kSlots; ++s) {
            const std::size_t t = static_cast<std::size_t>(row[s] - 1);
            if (first[t] < 0) first[t] = g;
            last[t] = g;
        }
    }
    int64_t onSite = 0;
    for (std::size_t t = 0; t < static_cast<std::size_t>(teams_); ++t)
        onSite += OnSiteCost(first[t], last[t], expected_[t]);
    return onSite;
}

// One team's opponents change by `sum` over `games` more games.
inline void TFastScore::OpponentChange(int32_t team, int64_t sum, int32_t games) {
    const std::size_t t = static_cast<std::size_t>(team - 1);
    if (opponentStamp_[t] != trialStamp_) {
        opponentStamp_[t] = trialStamp_;
        opponentIndex_[t] = static_cast<int32_t>(opponents_.size());
        opponents_.push_back({team, team_[t].opponentSum, team_[t].opponentCount, 0.0, difficulty_[t]});
    }
    Opponents& o = opponents_[static_cast<std::size_t>(opponentIndex_[t])];
    o.sum += sum;
    o.count += games * kOpponentsPerGame;
}

// Each team's opponents and mean opponent in the trial (written into difficulty_ for the
// penalty's terms), and the bounds of the terms that changed with them.
void TFastScore::FollowOpponents() {
    for (const int32_t i : changed_) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int32_t* was = touched_[k].old.data();
        const int32_t* row = newRows_[k];
        // One team in place of another in a game of three different teams: the two others'
        // opponents change by the difference, the one leaving loses them, the one coming gains.
        const int32_t same = (was[0] == row[0]) + (was[1] == row[1]) + (was[2] == row[2]);
        if (same == 2 && !keepsOld_[k] && !keepsNew_[k] && !HoldsATeamTwice(was) && !HoldsATeamTwice(row)) {
            const int32_t s = was[0] != row[0] ? 0 : was[1] != row[1] ? 1 : 2;
            const int32_t a = was[s == 0 ? 1 : 0], b = was[s == 2 ? 1 : 2];
            const int64_t others = int64_t{a} + b, by = int64_t{row[s]} - was[s];
            OpponentChange(a, by, 0);
            OpponentChange(b, by, 0);
            OpponentChange(was[s], -others, -1);
            OpponentChange(row[s], others, 1);
            continue;
        }
        if (!keepsOld_[k])
            ForEachOpponentSum(touched_[k].old.data(), [this](int32_t t, int64_t sum) { OpponentChange(t, -sum, -1); });
        if (!keepsNew_[k])
            ForEachOpponentSum(newRows_[k], [this](int32_t t, int64_t sum) { OpponentChange(t, sum, 1); });
    }
    for (Opponents& o : opponents_) {
        o.difficulty = MeanOpponent(o.sum, o.count);
        difficulty_[static_cast<std::size_t>(o.team - 1)] = o.difficulty;
    }
    // A team's terms include its miss against the next team's: the team before it changes too.
    int64_t low = 0, high = 0, wild = 0;
    terms_.MakeRoom(2 * opponents_.size());
    for (const Opponents& o : opponents_)
        for (int32_t u = o.team - 1; u <= o.team; ++u) {
            if (u < 1 || penaltyStamp_[static_cast<std::size_t>(u - 1)] == trialStamp_) continue;
            penaltyStamp_[static_cast<std::size_t>(u - 1)] = trialStamp_;
            const Terms terms = TermsOf(u);
            const Team& team = team_[static_cast<std::size_t>(u - 1)];
            low += terms.low - team.penaltyLow;
            high += terms.high - team.penaltyHigh;
            wild += terms.wild - team.penaltyWild;
            // Field by field: a copy of the whole would read it back before its stores landed.
            Terms& kept = terms_.Add();
            kept.team = u;
            kept.low = terms.low;
            kept.high = terms.high;
            kept.wild = terms.wild;
        }
    trialTotals_.penaltyLow += low;
    trialTotals_.penaltyHigh += high;
    trialTotals_.penaltyWild += wild;
}

void TFastScore::RestoreDifficulties() {
    for (const Opponents& o : opponents_) difficulty_[static_cast<std::size_t>(o.team - 1)] = o.was;
}

}  // namespace cascade
