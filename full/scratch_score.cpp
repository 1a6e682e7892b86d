#include "scratch_score.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace full {

namespace {

bool Fits32(int64_t v) { return v >= 0 && v <= INT32_MAX; }

// A pair cost that might not fit, counted as this much: any sum that holds one is at least this,
// and the sum of every cost that fits stays far below it.
constexpr int64_t kUnsafe = int64_t{1} << 52;

}  // namespace

void ScratchScore::SetRules(Rules rules) {
    rules_ = std::move(rules);
    // The cost of each count, the last entry standing for every count past the table.
    cost_.clear();
    for (const int64_t c : rules_.pairCost) cost_.push_back(c < 0 ? kUnsafe : c);
    cost_.push_back(kUnsafe);
    const std::size_t teams = std::size_t(rules_.teams);
    meetings_.assign(teams * teams, 0);
    colour_.assign(kScoreSlots * teams, 0);
    firstGame_.assign(teams, -1);
    lastGame_.assign(teams, 0);
}

bool ScratchScore::Decide(const TGrid& trial, int32_t cutoff, int32_t& score) {
    const int32_t teams = rules_.teams;
    const int32_t games = rules_.games;
    const std::size_t t = std::size_t(teams);
    std::fill(colour_.begin(), colour_.end(), 0);
    std::fill(firstGame_.begin(), firstGame_.end(), -1);
    std::fill(lastGame_.begin(), lastGame_.end(), 0);

    // The meetings are counted first and costed in a second walk, which costs each pair that
    // met once and puts its count back to none (rather than clearing the whole table); every
    // pair that never met costs the same.
    const std::size_t last = cost_.size() - 1;
    const auto index = [t](int32_t a, int32_t b) { return std::size_t(std::min(a, b)) * t + std::size_t(std::max(a, b)); };
    const auto meet = [&](int32_t a, int32_t b) {
        if (a != b) ++meetings_[index(a, b)];
    };
    int64_t selfGames = 0, backToBacks = 0, onSiteTotal = 0;
    int32_t maxOnSite = 0;
    const int32_t* previous = nullptr;
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = trial.Row(g);
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        meet(r, b);
        meet(r, y);
        meet(b, y);
        ++colour_[std::size_t(r)];
        ++colour_[t + std::size_t(b)];
        ++colour_[2 * t + std::size_t(y)];
        selfGames += PlaysSelf(row);
        if (previous) backToBacks += BackToBacks(previous, row);
        previous = row;
        // The teams that play in the game; with breaks the waits may add more.
        const int32_t playing = 1 + (b != r) + (y != r && y != b);
        onSiteTotal += playing;
        maxOnSite = std::max(maxOnSite, playing);
        for (const int32_t team : {r, b, y}) {
            if (firstGame_[std::size_t(team)] < 0) firstGame_[std::size_t(team)] = g;
            lastGame_[std::size_t(team)] = g;
        }
    }

    int64_t timesPlayed = cost_[0] * (int64_t{teams} * (teams - 1) / 2);
    const auto cost = [&](int32_t a, int32_t b) {
        if (a == b) return;
        int32_t& m = meetings_[index(a, b)];
        if (m == 0) return;
        timesPlayed += cost_[std::min(std::size_t(m), last)] - cost_[0];
        m = 0;
    };
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = trial.Row(g);
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        cost(r, b);
        cost(r, y);
        cost(b, y);
    }
    if (timesPlayed >= kUnsafe) return false;
    int64_t colours = 0;
    for (const int32_t count : colour_) colours += ColourExcess(count, rules_.share);

    int64_t onSiteSum = 0;
    if (!rules_.withBreaks)
        for (std::size_t team = 0; team < t; ++team)
            onSiteSum += SpanCost(std::max(firstGame_[team], 0), lastGame_[team], rules_.threeP);

    const int64_t playSelf = selfGames * kPlaySelf;
    const int64_t backToBack = backToBacks * kBackToBack;
    const int64_t timeOnSite = onSiteSum / 25;
    // With breaks the waits may raise the teams on site up to every team in every game.
    const bool exact = !rules_.withBreaks;
    const int64_t mostOnSiteTotal = exact ? onSiteTotal : int64_t{games} * teams;
    const int64_t mostTimeOnSite = exact ? timeOnSite : rules_.mostTimeOnSite / 25;
    const int64_t mostMax = exact ? maxOnSite : teams;
    // Whatever the waits add, no term and no sum can fail.
    if (!Fits32(timesPlayed) || !Fits32(playSelf) || !Fits32(mostTimeOnSite) || !Fits32(mostOnSiteTotal) ||
        !Fits32(colours) || !Fits32(backToBack) ||
        !Fits32(timesPlayed + playSelf + mostTimeOnSite + mostOnSiteTotal / 10 + mostMax + colours + backToBack))
        return false;

    ScoreTerms terms;
    terms.timesPlayed = int32_t(timesPlayed);
    terms.playSelf = int32_t(playSelf);
    terms.timeOnSite = TimeOnSiteTerm(onSiteSum);
    terms.teamsOnSite = TeamsOnSiteTerm(int32_t(onSiteTotal));
    terms.maxOnSite = maxOnSite;
    terms.colours = int32_t(colours);
    terms.backToBack = int32_t(backToBack);
    score = Total(terms);
    return exact || score > cutoff;
}

}  // namespace full
