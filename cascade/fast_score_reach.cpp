// The fast evaluator's verdict before a trial's meetings are counted: how far the changed games
// can move each part of the score, read from the grid's counts, decides most trials.
#include <algorithm>

#include "fast_score.h"
#include "fast_score_bounds.h"

namespace cascade {

// Whether a trial is surely above the cutoff with its meetings still uncounted. A pair gains at
// most two meetings for each cell the trial fills with one of its teams, so where the most any
// pair meets and that gain stay within kMostMeetings no pair meets too often. Each game changed
// takes away three meetings and makes three: those taken away save at most the largest steps
// of the prices of the pairs meeting more than once, those made at most what the neighbours
// that never meet cost. Each cell changed lowers the colours by one at most. At least
// `selfLeast` games hold a team twice. Rows that only moved change none of these, nor any mean
// opponent.
bool TFastScore::MeetingsWait(int32_t cutoff, int64_t onSite, int32_t selfLeast) const {
    const Totals& t = totals_;
    const int64_t backToBacksMost = t.backToBacks + 2 * kSlots * kSlots * static_cast<int64_t>(changed_.Size());
    if (rowsOnlyMoved_) {
        if (mostMet_ > kMostMeetings) return false;
        const int64_t known = t.pairs + t.selfGames * kPlaySelf + onSite + t.colour;
        return SurelyAbove(cutoff, known, t.penaltyLow, backToBacksMost * kBackToBack + t.penaltyHigh, t.penaltyWild);
    }
    const int32_t mostAfter = mostMet_ + 4 * mostArrivals_;
    const int64_t meetings = kSlots * static_cast<int64_t>(changed_.Size());
    if (!penaltyBounded_ || mostAfter > kMostMeetings || meetings > kSavingsKept) return false;
    const int64_t near = NearNeighbours(teams_);
    const int64_t pairsLeast = t.pairs - removalSavings_[static_cast<std::size_t>(meetings)] -
                               std::min(meetings * std::max<int64_t>(near - 1, 0), nearBonus_);
    const int64_t pairsMost = t.pairs + meetings * (timesPlayed_[static_cast<std::size_t>(mostAfter)] + near);
    const int64_t known = pairsLeast + selfLeast * int64_t{kPlaySelf} + onSite + std::max<int64_t>(t.colour - changedCells_, 0);
    const int64_t openMost = (pairsMost - pairsLeast) + (t.selfGames + int64_t(changed_.Size()) - selfLeast) * kPlaySelf +
                             changedCells_ * 2 + backToBacksMost * kBackToBack;
    return SurelyAbove(cutoff, known, 0, openMost + mostPenalty_, 0);
}

// The most that r meetings taken away can save, for r up to kSavingsKept: a pair meeting m times
// (2 ≤ m ≤ kMostMeetings) saves the steps of its price from m down to 1, one a meeting; the r
// largest steps of all pairs bound any r meetings taken away.
void TFastScore::CountRemovalSavings() {
    struct Step {
        int64_t price;
        int64_t available;
    };
    std::array<Step, kMostMeetings - 1> steps{};
    int64_t atLeast = 0;
    for (int32_t m = kMostMeetings; m >= 2; --m) {
        atLeast += pairsMeeting_[static_cast<std::size_t>(m)];
        const std::size_t at = static_cast<std::size_t>(m);
        steps[static_cast<std::size_t>(m - 2)] = {std::max<int64_t>(timesPlayed_[at] - timesPlayed_[at - 1], 0),
                                                   atLeast};
    }
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.price > b.price; });
    int64_t sum = 0;
    std::size_t r = 0;
    removalSavings_[0] = 0;
    for (const Step& step : steps)
        for (int64_t c = 0; c < step.available && r < kSavingsKept; ++c) removalSavings_[++r] = sum += step.price;
    while (r < kSavingsKept) removalSavings_[++r] = sum;
}

}  // namespace cascade
