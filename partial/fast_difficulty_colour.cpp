// The fast evaluator's difficulty and colour: each changed team's mean opponent and colour
// counts, and their real-valued sums in the full rescore's order.
#include <algorithm>

#include "fast_score.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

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

}  // namespace partial
