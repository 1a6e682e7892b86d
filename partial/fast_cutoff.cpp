// The fast evaluator's cutoff: the bounds worked out at Reset, and whether the parts known of a
// trial (before its teams' opponents and colours) already put it surely above the best so far.
#include <algorithm>
#include <cmath>
#include <limits>

#include "fast_score.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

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

}  // namespace partial
