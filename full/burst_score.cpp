// A trial scored from the changes its moves make to the counts, gathered apart from them: the
// counts stay as the grid has them, so a trial decided here (most are, being worse than the
// grid) needs nothing put back when it is rejected, and a burst of many moves costs what it
// changes once instead of twice.
#include <algorithm>
#include <bit>

#include "fast_score.h"

namespace full {

namespace {

// The pairs of slots whose teams meet in a game.
struct SlotPair {
    int32_t i, j;
};
constexpr SlotPair kSlotPairs[] = {{0, 1}, {0, 2}, {1, 2}};

}  // namespace

void FastScore::LayTrial(const TGrid& trial, bool on) {
    for (const int32_t g : touched_) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        if (std::equal(from, from + kScoreSlots, to)) continue;
        if (!on) std::swap(from, to);
        const uint64_t bit = uint64_t{1} << (g & 63);
        const std::size_t word = std::size_t(g >> 6);
        for (int32_t s = 0; s < kScoreSlots; ++s) presence_[std::size_t(from[s] - 1) * words_ + word] &= ~bit;
        for (int32_t s = 0; s < kScoreSlots; ++s) presence_[std::size_t(to[s] - 1) * words_ + word] |= bit;
    }
}

bool FastScore::AboveFromTimeOnSite(const TGrid& trial, int32_t cutoff, int32_t& score) {
    // The teams whose games changed, and the games that play themselves.
    int64_t selfGames = selfGames_;
    for (const int32_t g : touched_) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        if (std::equal(from, from + kScoreSlots, to)) continue;
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            if (!InRow(to, from[s])) MarkTeam(from[s]);
            if (!InRow(from, to[s])) MarkTeam(to[s]);
        }
        selfGames += int64_t{PlaysSelf(to)} - PlaysSelf(from);
    }
    // Every other term is at least 0; the time on site, with each changed team counted at 0
    // until its cost is worked out, only grows as they are.
    const int64_t known = bounds_.leastTimesPlayed + selfGames * kPlaySelf;
    const int64_t needed = (int64_t{cutoff} - known + 1) * 25;
    int64_t onSiteSum = onSiteSum_;
    for (const int32_t t : dirtyTeams_) onSiteSum -= teamCost_[std::size_t(t)];
    if (onSiteSum < needed) {
        LayTrial(trial, true);
        while (costedTeams_ < dirtyTeams_.size() && onSiteSum < needed) {
            const int64_t cost = TeamCost(dirtyTeams_[costedTeams_], bits_.data());
            newCost_[costedTeams_++] = cost;
            onSiteSum += cost;
        }
        LayTrial(trial, false);
        if (onSiteSum < needed) return false;
    }
    // No grid within reach of the swaps fails, so the bound is a score.
    score = int32_t(known + TimeOnSiteTerm(onSiteSum));
    return true;
}

int64_t FastScore::SpanFloor(int32_t t, int32_t gained) const {
    const uint64_t* bits = &presence_[std::size_t(t) * words_];
    int32_t first = gained, last = gained;
    for (std::size_t w = 0; w < words_; ++w)
        if (const uint64_t x = bits[w] & ~touchedBits_[w]) {
            const int32_t g = int32_t(w * 64 + std::size_t(std::countr_zero(x)));
            if (first < 0 || g < first) first = g;
            break;
        }
    for (std::size_t w = words_; w-- > 0;)
        if (const uint64_t x = bits[w] & ~touchedBits_[w]) {
            last = std::max(last, int32_t(w * 64 + 63 - std::size_t(std::countl_zero(x))));
            break;
        }
    return first < 0 ? 0 : SpanCost(first, last, threeP_);
}

bool FastScore::AboveFromSpans(const TGrid& trial, int32_t cutoff, int32_t& score) {
    // Each touched game takes at most one game playing itself away.
    const int64_t selfGames = std::max<int64_t>(selfGames_ - int64_t(touched_.size()), 0);
    const int64_t known = bounds_.leastTimesPlayed + selfGames * kPlaySelf;
    const int64_t needed = (int64_t{cutoff} - known + 1) * 25;
    // A team that loses a game may cost anything from none; one that only gains games costs
    // at least what it does now.
    int64_t onSiteSum = onSiteSum_;
    for (const int32_t g : touched_) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            // A slot that kept its team keeps that team in the game.
            if (from[s] == to[s] || InRow(to, from[s])) continue;
            const std::size_t t = std::size_t(from[s] - 1);
            if (lossStamp_[t] != stamp_) {
                lossStamp_[t] = stamp_;
                onSiteSum -= teamCost_[t];
            }
        }
    }
    // Then each team that gains a game, in turn, at least the span of that game and its
    // untouched games, until that is enough.
    for (std::size_t i = 0; i < touched_.size() && onSiteSum < needed; ++i) {
        const int32_t g = touched_[i];
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            const std::size_t t = std::size_t(to[s] - 1);
            if (from[s] == to[s] || InRow(from, to[s]) || gainStamp_[t] == stamp_) continue;
            gainStamp_[t] = stamp_;
            const int64_t floor = SpanFloor(int32_t(t), g);
            onSiteSum += lossStamp_[t] == stamp_ ? floor : std::max<int64_t>(floor - teamCost_[t], 0);
        }
    }
    if (onSiteSum < needed) return false;
    // No grid within reach of the swaps fails, so the bound is a score.
    score = int32_t(known + TimeOnSiteTerm(onSiteSum));
    return true;
}

bool FastScore::AboveFromBound(const TGrid& trial, int32_t cutoff, int32_t& score) {
    if (!bounds_.neverFails) return false;
    // Tried while it decides at least one trial in eight, else one trial in sixteen.
    if (boundHits_ * 8 < boundTries_ && (++boundSkips_ & 15) != 0) return false;
    const bool above = settings_.withBreaks ? AboveFromTimeOnSite(trial, cutoff, score)
                                            : AboveFromSpans(trial, cutoff, score);
    boundHits_ += above;
    if (++boundTries_ == 256) {
        boundTries_ /= 2;
        boundHits_ /= 2;
    }
    return above;
}

bool FastScore::DecideFromChanges(const TGrid& trial, int32_t cutoff, int32_t& score) {
    if (unsafePairs_ != 0) return false;
    const std::size_t teams = std::size_t(teams_);
    int32_t* pairChange = pairChange_.data();
    int32_t* colourChange = colourChange_.data();
    const auto changePair = [&](int32_t a, int32_t b, int32_t delta) {
        if (a == b) return;
        if (a > b) std::swap(a, b);
        const std::size_t at = std::size_t(a - 1) * teams + std::size_t(b - 1);
        if (pairChange[at] == 0) changedPairs_.push_back(int32_t(at));
        pairChange[at] += delta;
    };
    const auto changeColour = [&](int32_t slot, int32_t team, int32_t delta) {
        const std::size_t at = std::size_t(slot) * teams + std::size_t(team - 1);
        if (colourChange[at] == 0) changedColours_.push_back(int32_t(at));
        colourChange[at] += delta;
    };
    const auto patch = [&](int32_t game, const int32_t* from, const int32_t* to) {
        const uint64_t bit = uint64_t{1} << (game & 63);
        const std::size_t word = std::size_t(game >> 6);
        for (int32_t s = 0; s < kScoreSlots; ++s) presence_[std::size_t(from[s] - 1) * words_ + word] &= ~bit;
        for (int32_t s = 0; s < kScoreSlots; ++s) presence_[std::size_t(to[s] - 1) * words_ + word] |= bit;
    };

    // Gather the changes of every touched game, and lay its new teams over the grid's bits.
    int64_t selfGames = selfGames_;
    int64_t onSiteTotal = onSiteTotal_;
    for (const int32_t g : touched_) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
        const int32_t* to = trial.Row(g);
        const bool kept[kScoreSlots] = {from[0] == to[0], from[1] == to[1], from[2] == to[2]};
        if (kept[0] && kept[1] && kept[2]) continue;
        // Two slots that both kept their teams meet as before, and a slot that kept its team
        // keeps its colour count and everyone's games.
        for (const auto& [i, j] : kSlotPairs)
            if (!kept[i] || !kept[j]) {
                changePair(from[i], from[j], -1);
                changePair(to[i], to[j], 1);
            }
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            if (kept[s]) continue;
            changeColour(s, from[s], -1);
            changeColour(s, to[s], 1);
            if (!InRow(to, from[s])) MarkTeam(from[s]);
            if (!InRow(from, to[s])) MarkTeam(to[s]);
        }
        selfGames += int64_t{PlaysSelf(to)} - PlaysSelf(from);
        if (!settings_.withBreaks) {
            const int32_t before = TeamsInGame(from), after = TeamsInGame(to);
            --countGames_[std::size_t(before)];
            ++countGames_[std::size_t(after)];
            onSiteTotal += after - before;
        }
        patch(g, from, to);
        for (const int32_t pair : {g - 1, g})
            if (pair >= 0 && pair + 1 < games_ && pairStamp_[std::size_t(pair)] != stamp_) {
                pairStamp_[std::size_t(pair)] = stamp_;
                adjacent_.push_back(pair);
            }
    }

    // The teams whose games changed, on the trial's bits; then the grid's bits back.
    int64_t onSiteSum = onSiteSum_;
    for (std::size_t i = 0; i < dirtyTeams_.size(); ++i) {
        const int32_t t = dirtyTeams_[i];
        const int64_t cost = i < costedTeams_ ? newCost_[i] : TeamCost(t, bits_.data());
        onSiteSum += cost - teamCost_[std::size_t(t)];
    }
    int32_t maxOnSite = 0;
    for (auto g = touched_.rbegin(); g != touched_.rend(); ++g) {
        const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(*g)])];
        const int32_t* to = trial.Row(*g);
        if (!std::equal(from, from + kScoreSlots, to)) patch(*g, to, from);
    }
    if (!settings_.withBreaks) {
        maxOnSite = std::min(teams_, kScoreSlots);
        while (maxOnSite > 0 && countGames_[std::size_t(maxOnSite)] == 0) --maxOnSite;
        for (const int32_t g : touched_) {
            const int32_t* from = &savedRows_[std::size_t(savedAt_[std::size_t(g)])];
            const int32_t* to = trial.Row(g);
            if (std::equal(from, from + kScoreSlots, to)) continue;
            ++countGames_[std::size_t(TeamsInGame(from))];
            --countGames_[std::size_t(TeamsInGame(to))];
        }
    }

    bool safe = true;
    int64_t timesPlayed = timesPlayed_;
    for (const int32_t at : changedPairs_) {
        const int32_t before = meetings_[std::size_t(at)];
        const int32_t after = before + pairChange_[std::size_t(at)];
        pairChange_[std::size_t(at)] = 0;
        if (after == before) continue;
        const int64_t cost = after >= 0 && after < PairCostCache::kCachedMeetings ? pairCost_[std::size_t(after)]
                                                                                   : kUnsafeCost;
        if (cost == kUnsafeCost) safe = false;
        timesPlayed += cost - pairCost_[std::size_t(before)];
    }
    changedPairs_.clear();
    int64_t colours = colours_;
    for (const int32_t at : changedColours_) {
        const int32_t slot = at < teams_ ? 0 : at < 2 * teams_ ? 1 : 2;
        const int32_t team = at - slot * teams_;
        const int32_t before = colour_[slot][std::size_t(team)];
        colours += ColourExcess(before + colourChange_[std::size_t(at)], share_) - ColourExcess(before, share_);
        colourChange_[std::size_t(at)] = 0;
    }
    changedColours_.clear();
    int64_t backToBacks = backToBacks_;
    for (const int32_t p : adjacent_)
        backToBacks += BackToBacks(trial.Row(p), trial.Row(p + 1)) - BackToBacks(OldRow(trial, p), OldRow(trial, p + 1));
    if (!safe) return false;

    // With breaks the waits of the changed teams may move the teams on site anywhere from
    // none to every team in every game: the least decides only a trial above the cutoff, the
    // most that nothing can fail.
    const int64_t playSelf = selfGames * kPlaySelf;
    const int64_t backToBack = backToBacks * kBackToBack;
    const int64_t timeOnSite = onSiteSum / 25;
    const bool exact = !settings_.withBreaks;
    const int64_t mostOnSiteTotal = exact ? onSiteTotal : int64_t{games_} * teams_;
    const int64_t mostMax = exact ? maxOnSite : teams_;
    if (!TermsFit(timesPlayed, playSelf, timeOnSite, mostOnSiteTotal, mostMax, colours, backToBack)) return false;
    // With breaks the teams on site are left out: the score is then only a bound from below.
    score = Total(TermsOf(timesPlayed, playSelf, onSiteSum, exact ? onSiteTotal : 0, maxOnSite, colours, backToBack));
    return exact || score > cutoff;
}

}  // namespace full
