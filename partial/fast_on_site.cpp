// The fast evaluator's time on site: each changed team's games, its days walked again, and the
// number of teams on site at each game with the largest of them.
#include <algorithm>
#include <bit>

#include "fast_score.h"
#include "fast_score_inline.h"
#include "game_bits.h"

namespace partial {

using namespace fast;

namespace {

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

}  // namespace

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

}  // namespace partial
