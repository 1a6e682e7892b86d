/*
 * Keeps running counts of a grid's score terms (who meets whom and what that costs, colour counts
 * per slot, each team's presence bits and time on site, teams on site per game, self games and
 * back-to-backs) and moves them game by game instead of rescoring the grid. Reset checks that the
 * grid can be followed and rebuilds the counts. Touch saves each game's row the first time a trial
 * changes it. Score tries cheap bounds first, then a count from scratch, then a decision from the
 * changes, and only then advances the counts with logging. Accept or Reject then commits or undoes
 * the trial, and EndTrial moves the stamp on so that the per-trial marks lapse.
 */
#include "fast_score.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <utility>

#include "common/errors.h"

namespace full {

namespace {

// Larger grids are rescored in full: the counts keep every cube far from 64-bit overflow.
constexpr int32_t kMostFollowedGames = 1 << 20;

}  // namespace

FastScore::FastScore(ScoreSettings settings) : settings_(std::move(settings)) {}

// Whether the score of this grid, and of every grid its moves lead to, can only fail where the
// counts see it coming (a pair cost, a term or the total past 32 bits): every other failure the
// full rescore can raise depends on the settings and the grid's size alone.
bool FastScore::CheckFollowable(const TGrid& grid) {
    const ScoreSettings& s = settings_;
    bounds_ = ScoreBounds();
    games_ = grid.Games();
    teams_ = s.teams;
    // Any mismatch between the settings and the grid's size makes the grid unfollowed, so every
    // trial goes to the full rescore instead of the counts.
    if (games_ < 1 || games_ > kMostFollowedGames || teams_ < 2 || s.tableTeams != teams_ ||
        s.onSiteRows != games_ || s.onSiteColumns < teams_)
        return false;
    // The counts index teams as team - 1, so every slot must hold a team in 1..teams.
    for (int32_t g = 0; g < games_; ++g)
        for (int32_t k = 0; k < kScoreSlots; ++k)
            if (grid.Row(g)[k] < 1 || grid.Row(g)[k] > teams_) return false;
    // A RuntimeError from the checked arithmetic or the helpers marks the grid unfollowed instead
    // of escaping.
    try {
        const double expected = ExpectedMeetings(teams_, s.perTeam);
        threeP_ = common::Mul(3, s.perTeam);
        share_ = ColourShare(games_, teams_);
        // Only meeting counts whose double-precision cost lands in [0, INT32_MAX) get an exact
        // cost. The others stay kUnsafeCost, and ChangePair counts pairs at those values as
        // unsafe.
        pairCost_.assign(PairCostCache::kCachedMeetings, kUnsafeCost);
        for (int32_t m = 0; m < PairCostCache::kCachedMeetings; ++m) {
            const double cost = m == 0 ? double(kNeverMet) : 40.0 * Fourth(m - expected);
            if (cost >= 0.0 && cost < double(INT32_MAX)) pairCost_[std::size_t(m)] = PairCost64(m, expected);
        }
        segments_.clear();
        if (s.withBreaks) {
            std::vector<int32_t> ends;
            BreakEnds(s.breakList, games_, ends);
            // Each break end closes a segment from prev to end - 1. For example, ends {3, 7} give
            // segments [0, 2] and [3, 6]. An end equal to prev gives an empty segment, which is
            // skipped.
            int32_t prev = 0, lastTo = -1;
            for (const int32_t end : ends) {
                CheckSegment(prev, end, games_);
                const int32_t to = common::Sub(end, 1);
                if (prev <= to) {
                    // Segments that overlap would see each other's waits.
                    if (prev <= lastTo) return false;
                    segments_.push_back({prev, to, SegmentFair(threeP_, prev, end, games_)});
                    lastTo = to;
                }
                prev = end;
            }
        }
    } catch (const common::RuntimeError&) {
        return false;
    }
    // Each team's time on site stays below the cube of the games plus the least charge of
    // every segment, far from 64-bit overflow once summed over the teams.
    const double teamMost = double(games_) * games_ * games_ + Cube(kLeastSegmentExcess) * (segments_.size() + 1);
    // Written negated so that a NaN product also refuses the grid.
    if (!(double(teams_) * teamMost < 4e18)) return false;
    ScratchScore::Rules rules;
    rules.teams = teams_;
    rules.games = games_;
    rules.threeP = threeP_;
    rules.share = share_;
    rules.withBreaks = s.withBreaks;
    rules.pairCost = pairCost_;
    rules.mostTimeOnSite = int64_t(double(teams_) * teamMost);
    // The bounds are worked out with the same ceiling on the summed time on site that the scratch
    // rules receive.
    bounds_ = BoundsWithinSwaps(grid, teams_, pairCost_, double(teams_) * teamMost);
    rules.leastTimesPlayed = bounds_.leastTimesPlayed;
    rules.neverFails = bounds_.neverFails;
    scratchScore_.SetRules(std::move(rules));
    // Measured at 24 and 120 teams: counting afresh pays once a trial touches an eighth of
    // the games.
    scratchFrom_ = scratchTouches_ ? scratchTouches_ : std::max<std::size_t>(8, std::size_t(games_) / 8);
    return true;
}

void FastScore::Reset(const TGrid& grid, TGrid& trial) {
    common::CopyGrid(grid, trial);
    // CheckFollowable resets bounds_ and the derived sizes every time, so an earlier grid leaves
    // nothing behind.
    follows_ = CheckFollowable(grid);
    games_ = grid.Games();
    // Raising the stamp retires every mark left by a trial on an earlier grid.
    ++stamp_;
    gameStamp_.assign(std::size_t(std::max(games_, 0)), 0);
    savedAt_.assign(gameStamp_.size(), 0);
    pairStamp_.assign(gameStamp_.size(), 0);
    // One bit per game, rounded up to whole 64-bit words.
    touchedBits_.assign((gameStamp_.size() + 63) / 64, 0);
    touched_.clear();
    touched_.reserve(gameStamp_.size());
    // A game is saved once per trial: room for every game is room for any trial.
    savedRows_.assign(gameStamp_.size() * kScoreSlots, 0);
    savedEnd_ = 0;
    dirtyTeams_.clear();
    adjacent_.clear();
    advanced_ = false;
    // An unfollowed grid keeps no counts, and Score sends all its trials to FullScore.
    if (follows_) Rebuild(grid);
}

void FastScore::Rebuild(const TGrid& grid) {
    const std::size_t teams = std::size_t(teams_);
    words_ = (std::size_t(games_) + 63) / 64;
    meetings_.assign(teams * teams, 0);
    unsafePairs_ = 0;
    timesPlayed_ = 0;
    selfGames_ = 0;
    backToBacks_ = 0;
    colours_ = 0;
    for (auto& c : colour_) c.assign(teams, 0);
    presence_.assign(teams * words_, 0);
    // With breaks, each team's waits between its games add on-site bits beyond its presence;
    // without breaks this table stays empty.
    onSite_.assign(settings_.withBreaks ? teams * words_ : 0, 0);
    teamCost_.assign(teams, 0);
    onSiteSum_ = 0;
    gameCount_.assign(std::size_t(games_), 0);
    countGames_.assign(teams + 1, 0);
    // Every game starts with zero teams on site; the per-game counts then move it up the
    // histogram.
    countGames_[0] = games_;
    maxOnSite_ = 0;
    onSiteTotal_ = 0;
    teamStamp_.assign(teams, 0);
    lossStamp_.assign(teams, 0);
    gainStamp_.assign(teams, 0);
    bits_.assign(words_, 0);
    pairChange_.assign(teams * teams, 0);
    colourChange_.assign(kScoreSlots * teams, 0);
    newCost_.assign(teams, 0);
    costedTeams_ = 0;

    // Every pair starts at no meetings, then the games are added one by one.
    const int64_t neverMet = pairCost_[0];
    // Each unordered pair starts at zero meetings and is charged that cost. The games are then
    // added through ChangePair, so the build and the updates share one path.
    for (std::size_t a = 0; a < teams; ++a)
        for (std::size_t b = a + 1; b < teams; ++b) {
            if (neverMet == kUnsafeCost) ++unsafePairs_;
            else timesPlayed_ += neverMet;
        }
    for (std::size_t c = 0; c < kScoreSlots; ++c)
        for (std::size_t t = 0; t < teams; ++t) colours_ += ColourExcess(0, share_);
    for (int32_t g = 0; g < games_; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            presence_[std::size_t(row[s] - 1) * words_ + std::size_t(g >> 6)] |= uint64_t{1} << (g & 63);
            ChangeColour(s, row[s] - 1, 1);
        }
        ChangePair(row[0], row[1], 1);
        ChangePair(row[0], row[2], 1);
        ChangePair(row[1], row[2], 1);
        selfGames_ += PlaysSelf(row);
        // With breaks, the games' counts come from UpdateTeam through SetTeamOnSite, since waits
        // also put teams on site.
        if (!settings_.withBreaks) SetGameCount(g, TeamsInGame(row));
        if (g + 1 < games_) backToBacks_ += BackToBacks(row, grid.Row(g + 1));
    }
    for (int32_t t = 0; t < teams_; ++t) UpdateTeam(t, false);
    while (maxOnSite_ > 0 && countGames_[std::size_t(maxOnSite_)] == 0) --maxOnSite_;
}

const int32_t* FastScore::OldRow(const TGrid& trial, int32_t game) const {
    const std::size_t g = std::size_t(game);
    // A game untouched in this trial has not changed, so the trial's row is still its old row.
    return gameStamp_[g] == stamp_ ? &savedRows_[std::size_t(savedAt_[g])] : trial.Row(game);
}

void FastScore::ChangePair(int32_t a, int32_t b, int32_t delta) {
    if (a == b) return;  // a team meeting itself costs nothing here
    if (a > b) std::swap(a, b);
    // Pairs are ordered so that a < b, and stored at (a - 1) * teams + (b - 1).
    int32_t& m = meetings_[std::size_t(a - 1) * std::size_t(teams_) + std::size_t(b - 1)];
    const auto cost = [this](int32_t meetings) {
        return meetings >= 0 && meetings < PairCostCache::kCachedMeetings ? pairCost_[std::size_t(meetings)]
                                                                           : kUnsafeCost;
    };
    // The move from m to m + delta swaps one cost for the other. A count outside the table,
    // including a negative one, is unsafe, and timesPlayed_ is exact only while unsafePairs_ is 0.
    const int64_t before = cost(m);
    m += delta;
    const int64_t after = cost(m);
    if (before == kUnsafeCost) --unsafePairs_;
    else timesPlayed_ -= before;
    if (after == kUnsafeCost) ++unsafePairs_;
    else timesPlayed_ += after;
}

void FastScore::ChangeColour(int32_t slot, int32_t team, int32_t delta) {
    int32_t& count = colour_[slot][std::size_t(team)];
    // Swaps the old excess of this team's count in this slot for the new one, keeping colours_ the
    // sum over all slots and teams.
    colours_ -= ColourExcess(count, share_);
    count += delta;
    colours_ += ColourExcess(count, share_);
}

void FastScore::SetGameCount(int32_t game, int32_t count) {
    int32_t& now = gameCount_[std::size_t(game)];
    // Keeps countGames_ as a histogram of teams per game and onSiteTotal_ as its weighted sum.
    // maxOnSite_ is only raised here; callers lower it afterwards.
    --countGames_[std::size_t(now)];
    ++countGames_[std::size_t(count)];
    onSiteTotal_ += count - now;
    now = count;
    maxOnSite_ = std::max(maxOnSite_, count);
}

void FastScore::ChangeGame(int32_t game, const int32_t* from, const int32_t* to, bool mark) {
    const uint64_t bit = uint64_t{1} << (game & 63);
    const std::size_t word = std::size_t(game >> 6);
    // All bits of the old row are cleared before the new row's are set, so a team in both rows
    // keeps its bit for this game.
    for (int32_t s = 0; s < kScoreSlots; ++s) {
        presence_[std::size_t(from[s] - 1) * words_ + word] &= ~bit;
        ChangeColour(s, from[s] - 1, -1);
    }
    for (int32_t s = 0; s < kScoreSlots; ++s) {
        presence_[std::size_t(to[s] - 1) * words_ + word] |= bit;
        ChangeColour(s, to[s] - 1, 1);
    }
    ChangePair(from[0], from[1], -1);
    ChangePair(from[0], from[2], -1);
    ChangePair(from[1], from[2], -1);
    ChangePair(to[0], to[1], 1);
    ChangePair(to[0], to[2], 1);
    ChangePair(to[1], to[2], 1);
    selfGames_ += int64_t{PlaysSelf(to)} - PlaysSelf(from);
    if (!settings_.withBreaks) SetGameCount(game, TeamsInGame(to));
    // Reject passes false: undoing a trial must not mark teams or neighbours again.
    if (!mark) return;
    for (int32_t s = 0; s < kScoreSlots; ++s) {
        // A team in both rows keeps the game, so its time on site cannot change from this game and
        // it is not marked.
        if (!InRow(to, from[s])) MarkTeam(from[s]);
        if (!InRow(from, to[s])) MarkTeam(to[s]);
    }
    // The back-to-back before this game and the one after it are each keyed by their first game
    // and queued at most once per trial.
    for (const int32_t pair : {game - 1, game})
        if (pair >= 0 && pair + 1 < games_ && pairStamp_[std::size_t(pair)] != stamp_) {
            pairStamp_[std::size_t(pair)] = stamp_;
            adjacent_.push_back(pair);
        }
}

int32_t FastScore::FirstPresent(int32_t t, int32_t from, int32_t to) const {
    const uint64_t* bits = &presence_[std::size_t(t) * words_];
    // Scans only the words covering from..to, masking off bits below from and above to. For from =
    // 70 and to = 130, word 1 keeps bits 6..63 and word 2 keeps bits 0..2. Returns -1 when the
    // team plays no game in the range.
    for (std::size_t w = std::size_t(from >> 6); w <= std::size_t(to >> 6); ++w) {
        uint64_t x = bits[w];
        if (w == std::size_t(from >> 6)) x &= ~uint64_t{0} << (from & 63);
        if (w == std::size_t(to >> 6) && (to & 63) != 63) x &= (uint64_t{1} << ((to & 63) + 1)) - 1;
        if (x) return int32_t(w * 64 + std::size_t(std::countr_zero(x)));
    }
    return -1;
}

int32_t FastScore::LastPresent(int32_t t, int32_t from, int32_t to) const {
    const uint64_t* bits = &presence_[std::size_t(t) * words_];
    // The same masking as FirstPresent, scanned from the top word down so that the first bit found
    // is the last game.
    for (std::size_t w = std::size_t(to >> 6) + 1; w-- > std::size_t(from >> 6);) {
        uint64_t x = bits[w];
        if (w == std::size_t(from >> 6)) x &= ~uint64_t{0} << (from & 63);
        if (w == std::size_t(to >> 6) && (to & 63) != 63) x &= (uint64_t{1} << ((to & 63) + 1)) - 1;
        if (x) return int32_t(w * 64 + 63 - std::size_t(std::countl_zero(x)));
    }
    return -1;
}

// Team t's time on site; with breaks, `onSite` receives the games it is on site, waits included.
int64_t FastScore::TeamCost(int32_t t, uint64_t* onSite) const {
    if (!settings_.withBreaks) {
        // The first and last games on site in the whole grid (0 for a team without games); no
        // bit past the last game is ever set.
        const uint64_t* bits = &presence_[std::size_t(t) * words_];
        int32_t first = 0, last = 0;
        for (std::size_t w = 0; w < words_; ++w)
            if (bits[w]) {
                first = int32_t(w * 64 + std::size_t(std::countr_zero(bits[w])));
                break;
            }
        for (std::size_t w = words_; w-- > 0;)
            if (bits[w]) {
                last = int32_t(w * 64 + 63 - std::size_t(std::countl_zero(bits[w])));
                break;
            }
        return SpanCost(first, last, threeP_);
    }
    // With breaks, onSite starts as the games played. Each charged segment then adds the games
    // between the team's first and last game in it, and segments where it is absent or uncharged
    // add nothing.
    std::memcpy(onSite, &presence_[std::size_t(t) * words_], words_ * sizeof(uint64_t));
    const auto present = [&](int64_t g) { return Present(t, g); };
    const auto mark = [&](int64_t g) { onSite[std::size_t(g >> 6)] |= uint64_t{1} << (g & 63); };
    int64_t cost = 0;
    for (const Segment& s : segments_) {
        int32_t first = FirstPresent(t, s.prev, s.to);
        if (first < 0) continue;  // not on site in the segment: it stays at `prev`
        const int32_t last = LastPresent(t, s.prev, s.to);
        if (!ChargedInSegment(first, last, s.prev)) continue;
        cost += SegmentCost(first, last, s.fair);
        FillGaps(present, mark, first, last);
    }
    return cost;
}

void FastScore::SetTeamOnSite(int32_t t, const uint64_t* bits) {
    uint64_t* now = &onSite_[std::size_t(t) * words_];
    for (std::size_t w = 0; w < words_; ++w) {
        // XOR finds the games whose on-site status for team t flips, and each flip moves that
        // game's count by exactly one.
        uint64_t changed = now[w] ^ bits[w];
        while (changed) {
            const int b = std::countr_zero(changed);
            changed &= changed - 1;
            const int32_t g = int32_t(w * 64 + std::size_t(b));
            const int32_t count = gameCount_[std::size_t(g)];
            SetGameCount(g, (bits[w] >> b) & 1 ? count + 1 : count - 1);
        }
        now[w] = bits[w];
    }
}

void FastScore::UpdateTeam(int32_t t, bool log) {
    if (log) {
        // Entries are logged in dirtyTeams_ order, so Reject can read entry i for the team at
        // dirtyTeams_[i].
        loggedCost_.push_back(teamCost_[std::size_t(t)]);
        if (settings_.withBreaks) {
            const uint64_t* now = &onSite_[std::size_t(t) * words_];
            loggedBits_.insert(loggedBits_.end(), now, now + words_);
        }
    }
    const int64_t cost = TeamCost(t, bits_.data());
    // onSiteSum_ stays the sum of teamCost_ by adding only this team's difference.
    onSiteSum_ += cost - teamCost_[std::size_t(t)];
    teamCost_[std::size_t(t)] = cost;
    if (settings_.withBreaks) SetTeamOnSite(t, bits_.data());
}

int32_t FastScore::FullScore(const TGrid& trial) {
    // The full rescore's tables are resized only when the settings' sizes differ from the current
    // ones.
    if (plays_.Rows() != settings_.tableTeams) {
        plays_.Resize(settings_.tableTeams, settings_.tableTeams);
        red_.Resize(settings_.tableTeams);
        blue_.Resize(settings_.tableTeams);
        yellow_.Resize(settings_.tableTeams);
    }
    if (onSiteTable_.Rows() != settings_.onSiteRows || onSiteTable_.Columns() != settings_.onSiteColumns)
        onSiteTable_.Resize(settings_.onSiteRows, settings_.onSiteColumns);
    ScoreTables tables{plays_, red_, blue_, yellow_, onSiteTable_, scratch_};
    ScoreTerms terms;
    return ScoreGridFull(settings_, trial, tables, terms, nullptr);
}

int32_t FastScore::Score(const TGrid& trial, int32_t cutoff) {
    // An unfollowed grid has no counts, so every trial is rescored in full.
    if (!follows_) return FullScore(trial);
    int32_t score = 0;
    if (AboveFromBound(trial, cutoff, score)) return score;
    // A trial touching many games is counted apart from the counts first. If that decides it, the
    // counts are left as they were, and Accept advances them later.
    if (touched_.size() >= scratchFrom_ && scratchScore_.Decide(trial, cutoff, score)) return score;
    if (DecideFromChanges(trial, cutoff, score)) return score;
    Advance(trial, true);
    return ScoreOfCounts(trial);
}

void FastScore::Advance(const TGrid& trial, bool log) {
    // These two are not logged per team, so Reject restores them from here.
    savedMax_ = maxOnSite_;
    savedBackToBacks_ = backToBacks_;
    for (const int32_t g : touched_) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        // A game moved and moved back has its saved row, so the counts skip it.
        if (std::equal(from, from + kScoreSlots, to)) continue;
        ChangeGame(g, from, to, true);
    }
    // Each queued back-to-back is charged its new value minus its old one. OldRow reads the saved
    // rows, since touched games are still stamped.
    for (const int32_t p : adjacent_)
        backToBacks_ += BackToBacks(trial.Row(p), trial.Row(p + 1)) -
                        BackToBacks(OldRow(trial, p), OldRow(trial, p + 1));
    // Team costs are worked out only after every game has changed, since a team's span or waits
    // depend on all of its games.
    for (const int32_t t : dirtyTeams_) UpdateTeam(t, log);
    while (maxOnSite_ > 0 && countGames_[std::size_t(maxOnSite_)] == 0) --maxOnSite_;
    advanced_ = true;
}

int32_t FastScore::ScoreOfCounts(const TGrid& trial) {
    const int64_t playSelf = selfGames_ * kPlaySelf;
    const int64_t backToBack = backToBacks_ * kBackToBack;
    const int64_t timeOnSite = onSiteSum_ / 25;
    // Any unsafe pair, or a term that might not fit, sends the trial to the full rescore.
    if (unsafePairs_ != 0 ||
        !TermsFit(timesPlayed_, playSelf, timeOnSite, onSiteTotal_, maxOnSite_, colours_, backToBack))
        return FullScore(trial);
    return Total(TermsOf(timesPlayed_, playSelf, onSiteSum_, onSiteTotal_, maxOnSite_, colours_, backToBack));
}

void FastScore::EndTrial() {
    // Clears only the words holding touched games; each game's bit sits in a word that this loop
    // zeroes.
    for (const int32_t g : touched_) touchedBits_[std::size_t(g) >> 6] = 0;
    touched_.clear();
    savedEnd_ = 0;
    dirtyTeams_.clear();
    adjacent_.clear();
    loggedCost_.clear();
    loggedBits_.clear();
    costedTeams_ = 0;
    advanced_ = false;
    // The stamp is raised so that every per-game, per-pair and per-team mark lapses without
    // clearing the arrays.
    if (++stamp_ == 0) {
        // After 2^32 trials the stamps start over.
        std::fill(gameStamp_.begin(), gameStamp_.end(), 0);
        std::fill(pairStamp_.begin(), pairStamp_.end(), 0);
        std::fill(teamStamp_.begin(), teamStamp_.end(), 0);
        std::fill(lossStamp_.begin(), lossStamp_.end(), 0);
        std::fill(gainStamp_.begin(), gainStamp_.end(), 0);
        stamp_ = 1;
    }
}

void FastScore::Accept(const TGrid& trial, TGrid& grid) {
    // A trial decided from scratch left the counts where they were.
    if (follows_ && !advanced_) Advance(trial, false);
    // Only the touched games can differ between the trial and the grid.
    for (const int32_t g : touched_) CopyRow(trial.Row(g), grid.Row(g));
    EndTrial();
}

void FastScore::Reject(TGrid& trial, const TGrid& /*grid*/) {
    if (advanced_) {
        // Each changed team gets its logged cost and on-site bits back, walking the log backwards.
        for (std::size_t i = dirtyTeams_.size(); i-- > 0;) {
            const int32_t t = dirtyTeams_[i];
            onSiteSum_ += loggedCost_[i] - teamCost_[std::size_t(t)];
            teamCost_[std::size_t(t)] = loggedCost_[i];
            if (settings_.withBreaks) SetTeamOnSite(t, &loggedBits_[i * words_]);
        }
        for (const int32_t g : touched_) {
            const int32_t* before = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
            const int32_t* now = trial.Row(g);
            // The reverse change restores presence, colours, pairs, self games and, without
            // breaks, the game counts; no team is marked again.
            if (!std::equal(before, before + kScoreSlots, now)) ChangeGame(g, now, before, false);
        }
        backToBacks_ = savedBackToBacks_;
        maxOnSite_ = savedMax_;
    }
    // The trial's rows go back to their saved values whether or not the counts had advanced.
    for (const int32_t g : touched_) CopyRow(&savedRows_[std::size_t(savedAt_[std::size_t(g)])], trial.Row(g));
    EndTrial();
}

std::string FastScore::Difference(const TGrid& trial) const {
    if (!follows_) return {};
    TGrid described = trial, copy;
    // Counts that were never advanced still describe the grid, so the touched games are put back
    // to their saved rows before the counts are redone from scratch.
    if (!advanced_)
        for (const int32_t g : touched_)
            std::copy_n(&savedRows_[std::size_t(savedAt_[std::size_t(g)])], kScoreSlots, described.Row(g));
    // A separate evaluator rebuilt on the described grid gives the counts to compare against; each
    // group that differs is named once.
    FastScore fresh(settings_);
    fresh.Reset(described, copy);
    std::string what;
    const auto differs = [&](bool bad, const char* name) {
        if (bad) what += what.empty() ? name : std::string(", ") + name;
    };
    differs(fresh.meetings_ != meetings_ || fresh.timesPlayed_ != timesPlayed_ || fresh.unsafePairs_ != unsafePairs_,
            "the meetings");
    differs(fresh.colour_[0] != colour_[0] || fresh.colour_[1] != colour_[1] || fresh.colour_[2] != colour_[2] ||
                fresh.colours_ != colours_,
            "the colours");
    differs(fresh.presence_ != presence_ || fresh.onSite_ != onSite_, "the games on site");
    differs(fresh.teamCost_ != teamCost_ || fresh.onSiteSum_ != onSiteSum_, "the time on site");
    differs(fresh.gameCount_ != gameCount_ || fresh.countGames_ != countGames_ || fresh.maxOnSite_ != maxOnSite_ ||
                fresh.onSiteTotal_ != onSiteTotal_,
            "the teams on site");
    differs(fresh.selfGames_ != selfGames_ || fresh.backToBacks_ != backToBacks_, "the repeated teams");
    return what.empty() ? what : "the fast evaluator keeps wrong counts: " + what;
}

}  // namespace full
