// Where the fast evaluator's tables disagree with the full rescore's, for the check mode.
#include <algorithm>

#include "common/text.h"
#include "fast_score.h"
#include "fast_score_inline.h"

namespace partial {

using namespace fast;

std::string TFastScore::Difference(const TMainForm& rescored, bool atReset) const {
    // A disagreement found at Reset is reported before anything else, so the check mode sees it on
    // every later call too.
    if (!disagreed_.empty()) return disagreed_;
    if (usable_)
        if (std::string burst = burst_.Difference(rescored, deferred_); !burst.empty() || deferred_) return burst;
    // Without a score given here there is nothing to compare, except right after Reset.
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
    // The on-site cost is summed as a real value, so it is rounded before being set against the
    // form's integer score.
    rules::TryRound(t.onSite, timeOnSite);
    if (timeOnSite != f.TimeOnSiteScore) return differ("TimeOnSite", timeOnSite, f.TimeOnSiteScore);
    // The form scores teams on site as total times weight, divided down by 10 in integer
    // arithmetic: a total of 37 with weight 5 gives 185 / 10 = 18.
    if (t.onSiteTotal * f.TeamsOnSiteWeight / 10 != f.TeamsOnSiteScore)
        return differ("TeamsOnSite", t.onSiteTotal * f.TeamsOnSiteWeight / 10, f.TeamsOnSiteScore);
    if (t.maxOnSite != f.MaxOnSite) return differ("MaxOnSite", t.maxOnSite, f.MaxOnSite);
    // Only the upper triangle, diagonal included, is walked; the same test also demands that the
    // form's own table be symmetric.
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
        // Difficulties are compared bit for bit, so any rounding step taken in a different order
        // shows up here.
        if (!SameBits(team_[static_cast<std::size_t>(t)].difficulty, f.Difficulties[t]))
            return common::Sprintf("team %d has difficulty %.17g here but %.17g in the full rescore", t + 1,
                                   team_[static_cast<std::size_t>(t)].difficulty, f.Difficulties[t]);
        // Games before the scored range are skipped; with sessions the on-site bits stand in for
        // the games played.
        for (int32_t g = std::max(scoreFrom_, 0); g < games_; ++g) {
            const std::vector<uint64_t>& bits = sessions_ ? onSite_ : present_;
            const bool here = (bits[static_cast<std::size_t>(t) * words_ + static_cast<std::size_t>(g >> 6)] >> (g & 63)) & 1u;
            if (here != bool(f.OnSite(g, t)))
                return common::Sprintf("team %d is %s site at game %d here, %s in the full rescore", t + 1,
                                       here ? "on" : "off", g + 1, here ? "off" : "on");
        }
    }
    int64_t backToBack = 0;
    // One back-to-back is counted for each ", " in the form's back-to-back text.
    for (std::size_t at = f.BackToBackText.find(", "); at != std::string::npos; at = f.BackToBackText.find(", ", at + 2))
        ++backToBack;
    if (t.backToBack != backToBack) return differ("the number of back-to-backs", t.backToBack, backToBack);
    return "";
}

}  // namespace partial
