#include "fast_score.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "common/memory.h"
#include "common/text.h"
#include "game_bits.h"
#include "scoring_rules.h"

namespace partial {

namespace {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// What the evaluator keeps of a team's day walk: its costs in order (a zero changes no sum and
// is left out) and the waits it fills in.
struct FastWalkSink {
    uint64_t* onSite;
    double* addends;
    int32_t count = 0;
    void Cost(double c) {
        if (c != 0) addends[count++] = c;
    }
    void Mark(int32_t g) { onSite[g >> 6] |= uint64_t{1} << (g & 63); }
    void ShortNight(int32_t, int32_t, int32_t, int32_t) {}
    void LongDay(int32_t, int32_t, int32_t, int32_t, double) {}
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A 128-bit total as a double; through 64 bits where it fits, which needs no library call.
__extension__ double ToDouble(__int128 v) {
    const auto narrow = static_cast<int64_t>(v);
    return narrow == v ? double(narrow) : double(v);
}

using FixedTotal = common::OrderedSum::FixedCosts;

}  // namespace

bool TFastScore::SameShape(const TGrid& grid) const {
    return model_ && grid.Games() == games_ && grid.Slots() == slots_;
}

void TFastScore::Reset(const TGrid& grid, std::shared_ptr<const TScoreModel> model, std::optional<int32_t> fullScore,
                       const TMainForm& rescored) {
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
        if (const std::string difference = Difference(rescored, true); !difference.empty()) disagreed_ = difference;
    }
    if (usable_) {
        burst_.Reset(grid, model_, full);
        BoundTeams(grid);
    }
}

void TFastScore::BoundTeams(const TGrid& grid) {
    bounded_ = false;
    const TScoreModel& m = *model_;
    if (m.DifficultyWeight < 0 || m.Difficulty2Weight != 0) return;
    // The moves keep each team's number of cells, which bounds its colour counts; every cell
    // names a team, or none, which bounds its opponents.
    std::vector<int32_t> cellsOf(static_cast<std::size_t>(teams_) + 1, 0);
    int32_t most = 0;
    for (int32_t g = 0; g < games_; ++g)
        for (int32_t j = 0; j < slots_; ++j)
            if (const int32_t x = grid(g, j); x < 0 || x > teams_) return;
            else if (x > 0) most = std::max(most, ++cellsOf[static_cast<std::size_t>(x)]);
    if (most > (1 << 16)) return;
    teamColour_ = rules::TeamColourBounds(perGame_, m.PerfectColourWeight, most, [&](int32_t c) { return m.Penalty(c); });
    // A team's opponents hold the other slots of its games, each at most the highest team.
    const double highestMean = perGame_ > 1 ? double(teams_) * (slots_ - 1) / (perGame_ - 1) : 0.0;
    teamDifficultyMost_ = rules::EvenDifficultyCost(std::max(highestMean - m.middle, m.middle) + m.middle, m.middle,
                                                    m.DifficultyWeight);
    // Far from 32 bits, or the bounds' own rounding would not be small.
    const double far = 0x1p40;
    bounded_ = teamDifficultyMost_ < far && std::fabs(teamColour_.least) < far && std::fabs(teamColour_.most) < far;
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

[[gnu::always_inline]] inline void TFastScore::MarkTeam(int32_t t) {
    const auto i = static_cast<std::size_t>(t);
    if (teamStamp_[i] != pairStamp_) {
        teamStamp_[i] = pairStamp_;
        dirtyTeams_.push_back(t);
    }
}

// Teams a and b (from 0) met once more (sign 1) or once less (sign -1) in a changed game. The
// count of a pair is kept once, at [lower][higher]; a team twice in a game meets itself both
// ways. The terms' sums telescope, so the order in which a trial's meetings change is free.
[[gnu::always_inline]] inline void TFastScore::Meet(int32_t a, int32_t b, int sign, MeetingChange& change) {
    int32_t& plays = plays_[PairAt(a, b)];
    const int32_t before = plays;
    if (a == b) {
        undo_.Set(plays, before + 2 * sign);
        const TMeetingTerm was = model_->SelfTerm(before), now = model_->SelfTerm(plays);
        change.playSelf += now.value - was.value;
        change.badSelf += int(!now.ok) - int(!was.ok);
        return;
    }
    undo_.Set(plays, before + sign);
    const TMeetingTerm was = model_->RepeatTerm(before), now = model_->RepeatTerm(plays);
    change.timesPlayed += now.value - was.value;
    change.badPairs += int(!now.ok) - int(!was.ok);
}

namespace {

// Whether a row holds some team twice (only asked of short rows).
bool HoldsATeamTwice(const int32_t* row, int32_t slots) {
    for (int32_t j = 0; j < slots; ++j)
        for (int32_t k = j + 1; k < slots; ++k)
            if (row[j] != 0 && row[j] == row[k]) return true;
    return false;
}

// Rows up to this long are checked for a team held twice.
constexpr int32_t kShortRow = 8;

}  // namespace

// A team of a changed game gave up (sign -1) or took (sign 1) its place there, with `sum` the
// sum of its opponents in the game.
[[gnu::always_inline]] inline void TFastScore::Opponents(int32_t team, int64_t sum, int sign, int32_t game) {
    const auto t = static_cast<std::size_t>(team - 1);
    MarkTeam(team - 1);
    sumDelta_[t] += sign * sum;
    slotsDelta_[t] += sign * (perGame_ - 1);
    if (game >= scoreFrom_) {
        presentDelta_[t * words_ + static_cast<std::size_t>(game >> 6)] ^= uint64_t{1} << (game & 63);
        if (!sessions_) SiteDelta(game, sign);
    }
}

// Takes away what a changed game contributed with its old row and adds what it contributes
// with its new one, as changes that the teams take up afterwards (ApplyTeam). Meetings between
// two slots that kept their teams, and the colours of such slots, stay as they were.
void TFastScore::Game(const int32_t* before, const int32_t* row, int32_t game) {
    uint64_t same = 0;  // the slots that kept their team (the first 64)
    for (int32_t j = 0; j < slots_ && j < 64; ++j) same |= uint64_t(before[j] == row[j]) << j;
    const bool once = slots_ <= kShortRow && !HoldsATeamTwice(before, slots_) && !HoldsATeamTwice(row, slots_);
    const uint64_t slots = slots_ < 64 ? (uint64_t{1} << slots_) - 1 : ~uint64_t{0};
    if (once && std::has_single_bit(~same & slots)) {
        OneSlot(before, row, game, std::countr_zero(~same & slots), same & slots);
        return;
    }
    auto kept = [&](int32_t j, int32_t k) { return k < 64 && ((same >> j) & (same >> k) & 1u); };
    rules::ForEachPairOfSlots(before, slots_, [&](int32_t a, int32_t b, int32_t j, int32_t k) {
        if (!kept(j, k)) meetings_.push_back({a - 1, b - 1, -1});
    });
    rules::ForEachPairOfSlots(row, slots_, [&](int32_t a, int32_t b, int32_t j, int32_t k) {
        if (!kept(j, k)) meetings_.push_back({a - 1, b - 1, 1});
    });
    for (int32_t j = 0; j < perGame_; ++j) {
        if (before[j] == row[j]) continue;
        if (before[j] != 0) {
            MarkTeam(before[j] - 1);
            --colourDelta_[static_cast<std::size_t>(before[j] - 1) * perGame_ + j];
        }
        if (row[j] != 0) {
            MarkTeam(row[j] - 1);
            ++colourDelta_[static_cast<std::size_t>(row[j] - 1) * perGame_ + j];
        }
    }
    if (once) {
        // Each team held once: its opponents add up to the row's sum less itself, so a team
        // that kept its slot gains what the row's sum gained, and only the teams that came or
        // went are taken away and added.
        int64_t was = 0, now = 0;
        for (int32_t j = 0; j < slots_; ++j) {
            was += before[j];
            now += row[j];
        }
        for (int32_t j = 0; j < slots_; ++j) {
            if (before[j] == row[j]) {
                if (row[j] != 0 && now != was) {
                    MarkTeam(row[j] - 1);
                    sumDelta_[static_cast<std::size_t>(row[j] - 1)] += now - was;
                }
                continue;
            }
            if (before[j] != 0) Opponents(before[j], was - before[j], -1, game);
            if (row[j] != 0) Opponents(row[j], now - row[j], 1, game);
        }
        return;
    }
    for (int sign : {-1, 1})
        rules::ForEachOpponentSum(sign < 0 ? before : row, slots_,
                                  [&](int32_t team, int64_t sum) { Opponents(team, sum, sign, game); });
}

// The usual change of a game: slot j takes another team, and no team is held twice. The team
// that went and the team that came meet the teams of the other slots (`kept`), whose opponents
// change by the difference of the two.
void TFastScore::OneSlot(const int32_t* before, const int32_t* row, int32_t game, int32_t j, uint64_t kept) {
    const int32_t gone = before[j], come = row[j];
    int64_t others = 0;
    for (; kept != 0; kept &= kept - 1) {
        const int32_t other = row[std::countr_zero(kept)];
        if (other == 0) continue;
        others += other;
        if (gone != 0) meetings_.push_back({gone - 1, other - 1, -1});
        if (come != 0) meetings_.push_back({come - 1, other - 1, 1});
        MarkTeam(other - 1);
        sumDelta_[static_cast<std::size_t>(other - 1)] += come - gone;
    }
    if (j < perGame_) {
        if (gone != 0) {
            MarkTeam(gone - 1);
            --colourDelta_[static_cast<std::size_t>(gone - 1) * perGame_ + j];
        }
        if (come != 0) {
            MarkTeam(come - 1);
            ++colourDelta_[static_cast<std::size_t>(come - 1) * perGame_ + j];
        }
    }
    if (gone != 0) Opponents(gone, others, -1, game);
    if (come != 0) Opponents(come, others, 1, game);
}

// A pair of consecutive games `first` and `first` + 1 one of which changed, noted once a
// trial where it is scored.
void TFastScore::NotePair(int32_t first) {
    if (first < 0 || first + 1 >= games_ || !model_->pairScored[static_cast<std::size_t>(first)]) return;
    if (pairSeen_[static_cast<std::size_t>(first)] == pairStamp_) return;
    pairSeen_[static_cast<std::size_t>(first)] = pairStamp_;
    changedPairs_.push_back(first);
}

// The back-to-back pairs of a noted pair of games as the trial left them.
void TFastScore::PairChange(int32_t first, const TGrid& trial) {
    int32_t& count = backToBack_[static_cast<std::size_t>(first)];
    const int32_t now = rules::CountBackToBack(trial.Row(first), trial.Row(first + 1), slots_);
    totals_.backToBack += now - count;
    undo_.Set(count, now);
}

void TFastScore::TeamDifficulty(int32_t t, int32_t& firstChanged) {
    TeamState& team = team_[static_cast<std::size_t>(t)];
    const bool has = team.opponentSlots != 0;
    const double mean = has ? rules::MeanOpponent(team.opponentSum, static_cast<int32_t>(team.opponentSlots)) : -1.0;
    const double cost = has ? rules::EvenDifficultyCost(mean, model_->middle, model_->DifficultyWeight) : 0.0;
    if (has == team.hasGames && SameBits(mean, team.difficulty) && SameBits(cost, team.evenCost)) return;
    team.hasGames = has;
    team.difficulty = mean;
    team.evenCost = cost;
    firstChanged = std::min(firstChanged, t);
    FixedTotal total;
    if (has) total.Add(cost);
    difficultySum_.SetPart(t, team.difficultyEntry, total);
}

// One team more (sign 1) or fewer (sign -1) on site at a game.
[[gnu::always_inline]] inline void TFastScore::SiteDelta(int32_t game, int sign) {
    int32_t& delta = siteDelta_[static_cast<std::size_t>(game)];
    if (delta == 0) changedGames_.push_back(game);
    delta += sign;
}

// The net change of the number of teams on site at one game, once every changed team is
// counted.
void TFastScore::SiteCount(int32_t game) {
    int32_t& delta = siteDelta_[static_cast<std::size_t>(game)];
    if (delta == 0) return;
    int32_t& count = siteCount_[static_cast<std::size_t>(game)];
    int32_t& left = siteHistogram_[static_cast<std::size_t>(count)];
    undo_.Set(left, left - 1);
    undo_.Set(count, count + delta);
    int32_t& reached = siteHistogram_[static_cast<std::size_t>(count)];
    undo_.Set(reached, reached + 1);
    totals_.onSiteTotal += delta;
    delta = 0;
    if (count > totals_.maxOnSite) totals_.maxOnSite = count;
    // The largest count can only fall to a count some game still has.
    while (totals_.maxOnSite > 0 && siteHistogram_[static_cast<std::size_t>(totals_.maxOnSite)] == 0)
        --totals_.maxOnSite;
}

// Without sessions: the cost of the span of a team's games (as bits) from the first scored one.
[[gnu::always_inline]] inline double TFastScore::SpanCost(const uint64_t* present) const {
    GameBits games{present};
    const int32_t last = games_ - 1;
    const int32_t first = games.First(std::max(scoreFrom_, 0), last);
    return rules::SpanCost(first, first < 0 ? -1 : games.Last(first, last), gamesPerTeam_, model_->DayLengthWeight, games_);
}

// Whether a team's span costs `cost` as it did (`addends`: its time-on-site costs; a zero is
// left out).
[[gnu::always_inline]] inline bool TFastScore::SameSpanCost(const TeamState& team, const double* addends, double cost) {
    const int32_t count = cost != 0;
    return count == team.addendCount && (count == 0 || SameBits(addends[0], cost));
}

// A team's days walked again on its games: its time-on-site costs and the games it is on site.
void TFastScore::TeamOnSite(int32_t t, int32_t& firstChanged) {
    const auto i = static_cast<std::size_t>(t);
    const uint64_t* present = present_.data() + i * words_;
    uint64_t* onSite = onSite_.data() + i * words_;
    double* addends = addends_.data() + i * addendsPerTeam_;
    int32_t count = 0;
    // The games it is on site: without sessions its own games, else the walk fills in waits.
    GameBits games{present};
    TeamState& team = team_[i];
    if (!sessions_) {
        // Its games are the games it is on site, counted at each game as they changed (Game).
        const double cost = SpanCost(present);
        if (SameSpanCost(team, addends, cost)) return;
        count = cost != 0;
        if (count) undo_.Set(addends[0], cost);
        team.addendCount = count;
        firstChanged = std::min(firstChanged, t);
        FixedTotal total;
        total.Add(cost);
        onSiteSum_.SetPart(t, team.onSiteEntry, total);
        return;
    }
    for (int32_t w = 0; w < words_; ++w) scratch_[static_cast<std::size_t>(w)] = present[w];
    const uint64_t* now = scratch_.data();
    FastWalkSink sink{scratch_.data(), newAddends_.data()};
    rules::WalkDays(*model_, t + 1, scoreFrom_, games_, gamesPerTeam_, games, sink);
    count = sink.count;
    bool changed = count != team.addendCount;
    for (int32_t k = 0; k < count && !changed; ++k) changed = !SameBits(addends[k], newAddends_[static_cast<std::size_t>(k)]);
    if (changed) {
        for (int32_t k = 0; k < count; ++k) undo_.Set(addends[k], newAddends_[static_cast<std::size_t>(k)]);
        team.addendCount = count;
        firstChanged = std::min(firstChanged, t);
        FixedTotal total;
        for (int32_t k = 0; k < count; ++k) total.Add(addends[k]);
        onSiteSum_.SetPart(t, team.onSiteEntry, total);
    }
    for (int32_t w = 0; w < words_; ++w) {
        uint64_t diff = onSite[w] ^ now[w];
        if (diff == 0) continue;
        while (diff) {
            const int32_t g = (w << 6) + std::countr_zero(diff);
            int32_t& delta = siteDelta_[static_cast<std::size_t>(g)];
            if (delta == 0) changedGames_.push_back(g);
            delta += (now[w] >> (g & 63)) & 1u ? 1 : -1;
            diff &= diff - 1;
        }
        undo_.Set(onSite[w], now[w]);
    }
}

// One team's colour costs, in order.
template <class Add>
void TFastScore::TeamColour(int32_t t, Add&& add) const {
    const int32_t* counts = colour_.data() + static_cast<std::size_t>(t) * perGame_;
    rules::ColourCosts(
        perGame_, model_->PerfectColourWeight, [&](int32_t k) { return counts[k]; }, [&](int32_t c) { return model_->Penalty(c); },
        add);
}

// The difficulty and colour sums, each in the full rescore's order (the time-on-site sum is
// taken as soon as the teams' games are).
void TFastScore::Replay(int32_t difficultyFrom) {
    // The cascade costs are added to the even ones as summed in order.
    const TScoreModel& m = *model_;
    const bool cascade = m.Difficulty2Weight != 0 && teams_ > 1;
    const double even = difficultySum_.Total(
        [&](int32_t t, double& sum) {
            const TeamState& team = team_[static_cast<std::size_t>(t)];
            if (team.hasGames) sum += team.evenCost;
        },
        !cascade);
    totals_.difficulty = even;
    if (cascade) {
        if (difficultyFrom < teams_) {
            // The cascade costs follow the even ones; those of the pairs the changed teams
            // belong to are worked out again.
            for (int32_t i = std::max(difficultyFrom - 1, 0); i + 1 < teams_; ++i) {
                double* cost = cascadeCost_.data() + static_cast<std::size_t>(i) * 2;
                double costs[2] = {0.0, 0.0};
                int n = 0;
                rules::CascadeCosts(team_[static_cast<std::size_t>(i)].difficulty, m.TargetDifficulties[i],
                                    team_[static_cast<std::size_t>(i) + 1].difficulty, m.TargetDifficulties[i + 1],
                                    m.Difficulty2Weight, [&](double c) { costs[n++] = c; });
                undo_.Set(cost[0], costs[0]);
                undo_.Set(cost[1], costs[1]);
            }
        }
        if (difficultyFrom < teams_ || !SameBits(even, totals_.cascadeBase)) {
            totals_.cascadeBase = even;
            double sum = even;
            for (int32_t i = 0; i + 1 < teams_; ++i) {
                const double* cost = cascadeCost_.data() + static_cast<std::size_t>(i) * 2;
                sum += cost[0];
                sum += cost[1];
            }
            totals_.cascadeTotal = sum;
        }
        totals_.difficulty = totals_.cascadeTotal;
    }
    totals_.colour =
        colourSum_.Total([&](int32_t t, double& sum) { TeamColour(t, [&](double c) { sum += c; }); }, true);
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
    MeetingChange change;
    for (const MeetingMove& m : meetings_) Meet(m.a, m.b, m.sign, change);
    totals_.timesPlayed += change.timesPlayed;
    totals_.badPairs += change.badPairs;
    totals_.playSelf += change.playSelf;
    totals_.badSelf += change.badSelf;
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

// A changed team takes up the net changes of its games: the games it plays, and its time on
// site. Its state is saved first, once a scoring.
void TFastScore::TeamGames(int32_t t, bool everyTeam, int32_t& onSiteFrom) {
    const auto i = static_cast<std::size_t>(t);
    if (undo_.Recording()) savedTeams_.emplace_back(t, team_[i]);
    bool games = everyTeam;
    uint64_t* flips = presentDelta_.data() + i * static_cast<std::size_t>(words_);
    uint64_t* present = present_.data() + i * static_cast<std::size_t>(words_);
    for (int32_t w = 0; w < words_; ++w) {
        if (flips[w] == 0) continue;
        undo_.Set(present[w], present[w] ^ flips[w]);
        flips[w] = 0;
        games = true;
    }
    if (games) TeamOnSite(t, onSiteFrom);
}

// Then its opponents and colours, and what follows from each.
void TFastScore::TeamOpponentsAndColours(int32_t t, bool everyTeam, int32_t& difficultyFrom) {
    const auto i = static_cast<std::size_t>(t);
    TeamState& team = team_[i];
    if (sumDelta_[i] != 0 || slotsDelta_[i] != 0 || everyTeam) {
        team.opponentSum += sumDelta_[i];
        team.opponentSlots += slotsDelta_[i];
        sumDelta_[i] = slotsDelta_[i] = 0;
        TeamDifficulty(t, difficultyFrom);
    }
    bool colours = everyTeam;
    int32_t* delta = colourDelta_.data() + i * static_cast<std::size_t>(perGame_);
    int32_t* counts = colour_.data() + i * static_cast<std::size_t>(perGame_);
    for (int32_t k = 0; k < perGame_; ++k) {
        if (delta[k] == 0) continue;
        undo_.Set(counts[k], counts[k] + delta[k]);
        delta[k] = 0;
        colours = true;
    }
    if (colours) {
        FixedTotal total;
        TeamColour(t, [&](double c) { total.Add(c); });
        colourSum_.SetPart(t, team.colourEntry, total);
    }
}

// The parts the tables now hold of the trial being followed, but for its teams' opponents and
// colours.
TFastScore::KnownParts TFastScore::Known() const {
    const Totals& t = totals_;
    KnownParts k;
    k.timesPlayed = t.timesPlayed;
    k.playSelf = t.playSelf;
    k.badTerms = t.badPairs + t.badSelf;
    k.roundedOnSite = rules::TryRound(t.onSite, k.timeOnSite);
    k.onSiteTotal = t.onSiteTotal;
    k.maxOnSiteLeast = k.maxOnSiteMost = t.maxOnSite;
    k.backToBack = t.backToBack;
    return k;
}

// Whether the trial's score is surely above `cutoff` from the parts known (its teams'
// opponents and colours not taken up), and the full rescore surely gives it without an error.
// The difficulty costs are never negative here, so the teams the trial leaves alone bound theirs
// from below; a changed team's difficulty and colour costs lie within bounds worked out at
// Reset.
bool TFastScore::SurelyAbove(int32_t cutoff, const KnownParts& k) const {
    rules::Parts parts{};
    if (!bounded_ || !TryKnownParts(k, parts)) return false;
    const int64_t known = parts.timesPlayed + parts.playSelf + parts.timeOnSite + parts.teamsOnSite + parts.backToBack;

    const TeamSum::State& difficulty = difficultySum_.state;
    const TeamSum::State& colour = colourSum_.state;
    if (difficulty.unfit != 0 || colour.unfit != 0) return false;
    __extension__ __int128 difficultyKept = difficulty.fixedTotal, colourKept = colour.fixedTotal;
    for (int32_t team : dirtyTeams_) {
        const TeamState& state = team_[static_cast<std::size_t>(team)];
        difficultyKept -= state.difficultyEntry.fixed;
        colourKept -= state.colourEntry.fixed;
    }
    const double unit = 0x1p-30, changed = double(dirtyTeams_.size());
    // Each fixed-point cost is its cost cut toward zero (under one unit off); every sum in order
    // lies within a relative 1e-9 of its exact sum at these sizes, and rounds to within a half.
    const double difficultyLeast = ToDouble(difficultyKept) * unit * (1 - 1e-9) - 1;
    const double difficultyMost =
        (ToDouble(difficulty.fixedTotal) * unit + teams_ * unit + changed * teamDifficultyMost_) * (1 + 1e-9) + 1;
    const double colourSpread = (ToDouble(colour.magnitudeTotal) * unit + changed * teamColour_.magnitude) * 1e-9 +
                                double(teams_) * (perGame_ + 1) * unit + 1;
    const double colourLeast = ToDouble(colourKept) * unit + changed * teamColour_.least - colourSpread;
    const double colourMost = ToDouble(colourKept) * unit + changed * teamColour_.most + colourSpread;
    const double least = double(known + k.maxOnSiteLeast) + std::floor(difficultyLeast) + std::floor(colourLeast);
    const double most = double(known + k.maxOnSiteMost) + std::ceil(difficultyMost) + std::ceil(colourMost);
    return least > double(cutoff) && least >= double(std::numeric_limits<int32_t>::min()) && most <= double(kInt32Max);
}

// The trial's parts but for its teams' opponents and colours, worked out from the gathered
// changes without writing a table (without sessions: the walk of the days is left to Apply);
// false where the time-on-site sum cannot be told from its fixed-point totals.
bool TFastScore::Preview(const TGrid& trial, KnownParts& k) {
    k = KnownParts{};
    k.timesPlayed = totals_.timesPlayed;
    k.playSelf = totals_.playSelf;
    k.badTerms = totals_.badPairs + totals_.badSelf;
    // Meetings: each move taken on the counts in turn (a pair can meet in two changed games),
    // then all taken back.
    for (const MeetingMove& m : meetings_) {
        int32_t& plays = plays_[PairAt(m.a, m.b)];
        const int32_t before = plays;
        if (m.a == m.b) {
            plays = before + 2 * m.sign;
            const TMeetingTerm was = model_->SelfTerm(before), now = model_->SelfTerm(plays);
            k.playSelf += now.value - was.value;
            k.badTerms += int(!now.ok) - int(!was.ok);
        } else {
            plays = before + m.sign;
            const TMeetingTerm was = model_->RepeatTerm(before), now = model_->RepeatTerm(plays);
            k.timesPlayed += now.value - was.value;
            k.badTerms += int(!now.ok) - int(!was.ok);
        }
    }
    for (const MeetingMove& m : meetings_) plays_[PairAt(m.a, m.b)] -= m.a == m.b ? 2 * m.sign : m.sign;
    k.backToBack = totals_.backToBack;
    for (int32_t first : changedPairs_)
        k.backToBack += rules::CountBackToBack(trial.Row(first), trial.Row(first + 1), slots_) -
                        backToBack_[static_cast<std::size_t>(first)];
    // Teams on site: the changed games' counts move; the largest count stays where a game not
    // changed still has it, and can only fall to those left.
    k.onSiteTotal = totals_.onSiteTotal;
    const int32_t largest = totals_.maxOnSite;
    int32_t leftLargest = 0;
    k.maxOnSiteMost = largest;
    for (auto at = changedGames_.begin(); at != changedGames_.end(); ++at) {
        const int32_t g = *at;
        const int32_t delta = siteDelta_[static_cast<std::size_t>(g)];
        // A game whose count left zero twice is listed twice (SiteDelta); it counts once.
        if (delta == 0 || std::find(changedGames_.begin(), at, g) != at) continue;
        const int32_t count = siteCount_[static_cast<std::size_t>(g)];
        k.onSiteTotal += delta;
        leftLargest += count == largest;
        k.maxOnSiteLeast = std::max<int64_t>(k.maxOnSiteLeast, count + delta);
        k.maxOnSiteMost = std::max<int64_t>(k.maxOnSiteMost, count + delta);
    }
    if (siteHistogram_[static_cast<std::size_t>(largest)] > leftLargest)
        k.maxOnSiteLeast = std::max<int64_t>(k.maxOnSiteLeast, largest);
    // Time on site: each team whose games changed, its span again (as TeamOnSite works it out).
    TeamSum::State onSite = onSiteSum_.state;
    for (int32_t t : dirtyTeams_) {
        const auto i = static_cast<std::size_t>(t);
        const uint64_t* flips = presentDelta_.data() + i * words_;
        const uint64_t* present = present_.data() + i * words_;
        bool games = false;
        for (int32_t w = 0; w < words_; ++w) {
            scratch_[static_cast<std::size_t>(w)] = present[w] ^ flips[w];
            games = games || flips[w] != 0;
        }
        if (!games) continue;
        const double cost = SpanCost(scratch_.data());
        const TeamState& team = team_[i];
        if (SameSpanCost(team, addends_.data() + i * addendsPerTeam_, cost)) continue;
        FixedTotal total;
        total.Add(cost);
        TeamSum::Entry entry;
        TeamSum::SetEntry(onSite, team.onSiteEntry, entry, total);
    }
    k.roundedOnSite = onSiteSum_.Rounded(onSite, k.timeOnSite);
    return k.roundedOnSite;
}

// The gathered changes of a trial that will not be taken up, dropped.
void TFastScore::ForgetGathered() {
    for (int32_t t : dirtyTeams_) {
        const auto i = static_cast<std::size_t>(t);
        sumDelta_[i] = slotsDelta_[i] = 0;
        // Loops, not fills: a few entries each, and a library call costs more than they do.
        int32_t* colours = colourDelta_.data() + i * static_cast<std::size_t>(perGame_);
        for (int32_t k = 0; k < perGame_; ++k) colours[k] = 0;
        uint64_t* flips = presentDelta_.data() + i * static_cast<std::size_t>(words_);
        for (int32_t w = 0; w < words_; ++w) flips[w] = 0;
    }
    for (int32_t g : changedGames_) siteDelta_[static_cast<std::size_t>(g)] = 0;
}

// The parts that the known values give, as the full rescore checks them: false where a check
// might fail there. The colour, difficulty and largest count on site are left to the caller.
bool TFastScore::TryKnownParts(const KnownParts& k, rules::Parts& parts) const {
    if (k.badTerms != 0 || !rules::Fits32(k.timesPlayed) || !rules::Fits32(k.playSelf)) return false;
    if (!k.roundedOnSite || !rules::Fits32(k.timeOnSite)) return false;
    if (k.onSiteTotal > kInt32Max || !rules::Fits32(k.onSiteTotal * model_->TeamsOnSiteWeight)) return false;
    parts.timesPlayed = k.timesPlayed;
    parts.playSelf = k.playSelf;
    parts.timeOnSite = k.timeOnSite;
    parts.teamsOnSite = k.onSiteTotal * model_->TeamsOnSiteWeight / 10;
    parts.backToBack = k.backToBack * model_->BackToBackWeight;
    return rules::Fits32(parts.backToBack);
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

std::string TFastScore::Difference(const TMainForm& rescored, bool atReset) const {
    if (!disagreed_.empty()) return disagreed_;
    if (usable_)
        if (std::string burst = burst_.Difference(rescored, deferred_); !burst.empty() || deferred_) return burst;
    if (!scoredHere_ && !atReset) return "";
    const TMainForm& f = rescored;
    auto differ = [](const char* what, int64_t fast, int64_t full) {
        return common::Sprintf("%s is %lld here but %lld in the full rescore", what, static_cast<long long>(fast),
                               static_cast<long long>(full));
    };
    const Totals& t = totals_;
    if (t.timesPlayed != f.TimesPlayedScore) return differ("TimesPlayed", t.timesPlayed, f.TimesPlayedScore);
    if (t.playSelf != f.PlaySelfScore) return differ("PlaySelf", t.playSelf, f.PlaySelfScore);
    int64_t timeOnSite = 0;
    rules::TryRound(t.onSite, timeOnSite);
    if (timeOnSite != f.TimeOnSiteScore) return differ("TimeOnSite", timeOnSite, f.TimeOnSiteScore);
    if (t.onSiteTotal * f.TeamsOnSiteWeight / 10 != f.TeamsOnSiteScore)
        return differ("TeamsOnSite", t.onSiteTotal * f.TeamsOnSiteWeight / 10, f.TeamsOnSiteScore);
    if (t.maxOnSite != f.MaxOnSite) return differ("MaxOnSite", t.maxOnSite, f.MaxOnSite);
    for (int32_t a = 0; a < teams_; ++a)
        for (int32_t b = a; b < teams_; ++b)
            if (plays_[static_cast<std::size_t>(a) * teams_ + b] != f.Plays(a, b) || f.Plays(b, a) != f.Plays(a, b))
                return common::Sprintf("teams %d and %d met %d times here but %d in the full rescore", a + 1, b + 1,
                                       plays_[static_cast<std::size_t>(a) * teams_ + b], f.Plays(a, b));
    for (int32_t team = 0; team < teams_; ++team) {
        const int32_t t = team;
        for (int32_t k = 0; k < perGame_; ++k)
            if (colour_[static_cast<std::size_t>(t) * perGame_ + k] != f.ColourCounts[static_cast<std::size_t>(k)][t])
                return common::Sprintf("team %d has colour %d %d times here but %d in the full rescore", t + 1, k + 1,
                                       colour_[static_cast<std::size_t>(t) * perGame_ + k],
                                       f.ColourCounts[static_cast<std::size_t>(k)][t]);
        if (!SameBits(team_[static_cast<std::size_t>(t)].difficulty, f.Difficulties[t]))
            return common::Sprintf("team %d has difficulty %.17g here but %.17g in the full rescore", t + 1,
                                   team_[static_cast<std::size_t>(t)].difficulty, f.Difficulties[t]);
        for (int32_t g = std::max(scoreFrom_, 0); g < games_; ++g) {
            const std::vector<uint64_t>& bits = sessions_ ? onSite_ : present_;
            const bool here = (bits[static_cast<std::size_t>(t) * words_ + static_cast<std::size_t>(g >> 6)] >> (g & 63)) & 1u;
            if (here != bool(f.OnSite(g, t)))
                return common::Sprintf("team %d is %s site at game %d here, %s in the full rescore", t + 1,
                                       here ? "on" : "off", g + 1, here ? "off" : "on");
        }
    }
    int64_t backToBack = 0;
    for (std::size_t at = f.BackToBackText.find(", "); at != std::string::npos; at = f.BackToBackText.find(", ", at + 2))
        ++backToBack;
    if (t.backToBack != backToBack) return differ("the number of back-to-backs", t.backToBack, backToBack);
    return "";
}

}  // namespace partial
