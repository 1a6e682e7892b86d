// The form's side of the score: the full rescore of a grid into the form's own tables, which
// the report reads, and the settings a search's evaluator is made from.
#include "form.h"

namespace full {

ScoreSettings TMainForm::ScoringSettings() const {
    ScoreSettings settings;
    settings.teams = Teams.Value();
    settings.perTeam = GamesPerTeam.Value();
    settings.withBreaks = !BreakAfter.Text().empty();
    settings.breakList = BreakList;
    settings.tableTeams = Plays.Rows();
    settings.onSiteRows = OnSite.Rows();
    settings.onSiteColumns = OnSite.Columns();
    return settings;
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    // Kept between calls, so that the break list is copied into storage it already has.
    ScoreSettings& settings = scoreSettings_;
    settings.teams = Teams.Value();
    settings.perTeam = GamesPerTeam.Value();
    settings.withBreaks = !BreakAfter.Text().empty();
    settings.breakList = BreakList;
    ScoreTables tables{Plays, RedCount, BlueCount, YellowCount, OnSite, scratch_};
    ScoreTerms terms;
    const int32_t score = ScoreGridFull(settings, grid, tables, terms, &BackToBackText);
    TimesPlayedScore = terms.timesPlayed;
    PlaySelfScore = terms.playSelf;
    TimeOnSiteScore = terms.timeOnSite;
    TeamsOnSiteScore = terms.teamsOnSite;
    MaxOnSite = terms.maxOnSite;
    return score;
}

int32_t TMainForm::FirstOnSite(int32_t t, int32_t from, int32_t to) const {
    return full::FirstOnSite([&](int64_t g) { return OnSite(g, t - int64_t{1}) != 0; }, from, to);
}

int32_t TMainForm::LastOnSite(int32_t t, int32_t from, int32_t to) const {
    return full::LastOnSite([&](int64_t g) { return OnSite(g, t - int64_t{1}) != 0; }, from, to);
}

}  // namespace full
