#include "scratch_score.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace full {

namespace {

// A pair cost that might not fit, counted as this much: any sum that holds one is at least this,
// and the sum of every cost that fits stays far below it.
constexpr int64_t kUnsafe = int64_t{1} << 52;

}  // namespace

void ScratchScore::SetRules(Rules rules) {
    rules_ = std::move(rules);
    // cost(m) - cost(m - 1); the entry past the table stands for every count beyond it, which
    // stays as unsafe as the first.
    const auto cost = [this](std::size_t m) {
        return m < rules_.pairCost.size() && rules_.pairCost[m] >= 0 ? rules_.pairCost[m] : kUnsafe;
    };
    added_.assign(rules_.pairCost.size() + 2, 0);
    for (std::size_t m = 1; m <= rules_.pairCost.size(); ++m) added_[m] = cost(m) - cost(m - 1);
    const std::size_t teams = std::size_t(rules_.teams);
    meetings_.assign(teams * teams, 0);
    colour_.assign(kScoreSlots * teams, 0);
    firstGame_.assign(teams, -1);
    lastGame_.assign(teams, 0);
}

int64_t ScratchScore::TimesPlayed(const TGrid& trial) {
    const std::size_t t = std::size_t(rules_.teams);
    const int32_t games = rules_.games;
    const std::size_t beyond = added_.size() - 1;
    const int64_t neverMet = rules_.pairCost.empty() || rules_.pairCost[0] < 0 ? kUnsafe : rules_.pairCost[0];
    int64_t timesPlayed = neverMet * (int64_t{rules_.teams} * (rules_.teams - 1) / 2);
    int32_t* meetings = meetings_.data();
    const int64_t* added = added_.data();
    const auto meet = [&](int32_t a, int32_t b) {
        if (a == b) return;  // a team meeting itself costs nothing here
        const std::size_t at = std::size_t(std::min(a, b)) * t + std::size_t(std::max(a, b));
        const int32_t m = ++meetings[at];
        timesPlayed += added[std::min(std::size_t(m), beyond)];
    };
    const int32_t* cells = trial.Row(0);
    const std::size_t slots = std::size_t(trial.Slots());
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = cells + std::size_t(g) * slots;
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        meet(r, b);
        meet(r, y);
        meet(b, y);
    }
    const auto clear = [&](int32_t a, int32_t b) { meetings[std::size_t(std::min(a, b)) * t + std::size_t(std::max(a, b))] = 0; };
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = cells + std::size_t(g) * slots;
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        clear(r, b);
        clear(r, y);
        clear(b, y);
    }
    return timesPlayed;
}

bool ScratchScore::Decide(const TGrid& trial, int32_t cutoff, int32_t& score) {
    const int32_t teams = rules_.teams;
    const int32_t games = rules_.games;
    const std::size_t t = std::size_t(teams);
    std::fill(colour_.begin(), colour_.end(), 0);
    std::fill(firstGame_.begin(), firstGame_.end(), -1);
    int32_t* red = colour_.data();
    int32_t* blue = red + t;
    int32_t* yellow = blue + t;
    int32_t* firstGame = firstGame_.data();
    int32_t* lastGame = lastGame_.data();

    // Every term but the meetings.
    int64_t selfGames = 0, backToBacks = 0, onSiteTotal = 0;
    int32_t maxOnSite = 0;
    // The rows one after another (the counts are made only for grids of at least one game).
    const int32_t* cells = trial.Row(0);
    const std::size_t slots = std::size_t(trial.Slots());
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = cells + std::size_t(g) * slots;
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        ++red[r];
        ++blue[b];
        ++yellow[y];
        if (g > 0) backToBacks += BackToBacks(row - slots, row);
        // The teams that play in the game; with breaks the waits may add more.
        const int32_t playing = 1 + (b != r) + ((y != r) & (y != b));
        selfGames += PlaysSelf(row);
        onSiteTotal += playing;
        maxOnSite = std::max(maxOnSite, playing);
        lastGame[r] = lastGame[b] = lastGame[y] = g;
    }
    // Walked backwards, the first game of each team is the one written last.
    for (int32_t g = games; g-- > 0;) {
        const int32_t* row = cells + std::size_t(g) * slots;
        firstGame[row[0] - 1] = firstGame[row[1] - 1] = firstGame[row[2] - 1] = g;
    }
    int64_t colours = 0;
    for (const int32_t count : colour_) colours += ColourExcess(count, rules_.share);
    int64_t onSiteSum = 0;
    if (!rules_.withBreaks)
        for (std::size_t team = 0; team < t; ++team) {
            // A team without games spans game 0 alone.
            const bool plays = firstGame[team] >= 0;
            onSiteSum += SpanCost(plays ? firstGame[team] : 0, plays ? lastGame[team] : 0, rules_.threeP);
        }

    const int64_t playSelf = selfGames * kPlaySelf;
    const int64_t backToBack = backToBacks * kBackToBack;
    // Above the cutoff however little the meetings cost: no grid within reach of the swaps can
    // fail (every term fits), so that bound from below is a score.
    if (rules_.neverFails) {
        score = Total(
            TermsOf(rules_.leastTimesPlayed, playSelf, onSiteSum, onSiteTotal, maxOnSite, colours, backToBack));
        if (score > cutoff) return true;
    }

    const int64_t timesPlayed = TimesPlayed(trial);
    if (timesPlayed >= kUnsafe) return false;
    // With breaks the waits may raise the teams on site up to every team in every game.
    const bool exact = !rules_.withBreaks;
    const int64_t timeOnSite = onSiteSum / 25;
    const int64_t mostOnSiteTotal = exact ? onSiteTotal : int64_t{games} * teams;
    const int64_t mostTimeOnSite = exact ? timeOnSite : rules_.mostTimeOnSite / 25;
    const int64_t mostMax = exact ? maxOnSite : teams;
    // Whatever the waits add, no term and no sum can fail.
    if (!TermsFit(timesPlayed, playSelf, mostTimeOnSite, mostOnSiteTotal, mostMax, colours, backToBack))
        return false;
    score = Total(TermsOf(timesPlayed, playSelf, onSiteSum, onSiteTotal, maxOnSite, colours, backToBack));
    return exact || score > cutoff;
}

}  // namespace full
