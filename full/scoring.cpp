// The score of a grid: a sum of penalties, lower is better. Scoring leaves in its tables
// everything the report shows about the grid it scored.
#include "scoring.h"

#include <algorithm>
#include <cstring>

#include "common/checked.h"
#include "common/errors.h"
#include "common/text.h"

namespace full {

using common::Add;
using common::Mul;
using common::Sub;

void ThrowBreakOutside(int32_t breakAfter, int32_t games) {
    common::ThrowRangeError("the break " + std::to_string(breakAfter) +
                                (breakAfter < 0 ? " lies before the first game"
                                                : " lies past the last game (" + std::to_string(games) + ")"),
                            "type breaks from 0 to " + std::to_string(games));
}

void CountPlays(const TGrid& grid, int32_t teamsTyped, TPlays& plays, TColourCount& red, TColourCount& blue,
                TColourCount& yellow) {
    // The tables have the size of the last Setup: more teams typed since lie outside them, and
    // fewer would leave the others' games unscored.
    if (teamsTyped != plays.Rows()) common::ThrowCountChangedSinceSetup("teams", teamsTyped, plays.Rows());
    plays.Fill(0);
    red.Fill(0);
    blue.Fill(0);
    yellow.Fill(0);
    const int64_t teams = plays.Rows();
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kScoreSlots; ++s)
            if (row[s] < 1 || row[s] > teams) common::ThrowRangeError();
        const int32_t r = row[0] - 1, b = row[1] - 1, y = row[2] - 1;
        // A team in two slots meets itself twice: the diagonal counts such games.
        int32_t* playsR = plays.Row(r);
        int32_t* playsB = plays.Row(b);
        int32_t* playsY = plays.Row(y);
        playsR[b] = Add(playsR[b], 1);
        playsR[y] = Add(playsR[y], 1);
        playsB[r] = Add(playsB[r], 1);
        playsB[y] = Add(playsB[y], 1);
        playsY[r] = Add(playsY[r], 1);
        playsY[b] = Add(playsY[b], 1);
        red[r] = Add(red[r], 1);
        blue[b] = Add(blue[b], 1);
        yellow[y] = Add(yellow[y], 1);
    }
}

int32_t ScoreGridFull(const ScoreSettings& settings, const TGrid& grid, ScoreTables& tables, ScoreTerms& terms,
                      std::string* backToBackText) {
    CountPlays(grid, settings.teams, tables.plays, tables.red, tables.blue, tables.yellow);

    const int32_t teams = settings.teams;
    const int32_t perTeam = settings.perTeam;
    const int32_t games = grid.Games();
    ScoreScratch& scratch = tables.scratch;
    TOnSite& onSiteTable = tables.onSite;

    // Meetings: every pair should meet about avg times.
    const double avg = ExpectedMeetings(teams, perTeam);
    int32_t timesPlayed = 0;
    const int64_t tableTeams = tables.plays.Rows();
    scratch.pairCost.For(avg);
    for (int64_t i = 0; i < tableTeams; ++i) {
        const int32_t* plays = tables.plays.Row(i);
        for (int64_t j = i + 1; j < tableTeams; ++j)
            timesPlayed = Add(timesPlayed, scratch.pairCost.Cost(plays[j]));
    }
    terms.timesPlayed = timesPlayed;

    int32_t playSelf = 0;
    for (int32_t g = 0; g < games; ++g)
        if (PlaysSelf(grid.Row(g))) playSelf = Add(playSelf, kPlaySelf);
    terms.playSelf = playSelf;

    // On site: the teams of every game, and each team's first and last game.
    const std::size_t teamCount = static_cast<std::size_t>(std::max(teams, 0));
    scratch.firstGame.assign(teamCount, -1);
    scratch.lastGame.assign(teamCount, 0);
    scratch.teamsOnSite.assign(static_cast<std::size_t>(games), 0);
    // More teams typed since Setup than the table has room for.
    if (games > 0 && onSiteTable.Columns() < teams) common::ThrowRangeError();
    for (int32_t g = 0; g < games; ++g) {
        uint8_t* onSite = onSiteTable.Row(g);
        std::memset(onSite, 0, static_cast<std::size_t>(onSiteTable.Columns()));
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kScoreSlots; ++s) {
            const int32_t team = row[s];
            if (team > teams || onSite[team - 1]) continue;
            onSite[team - 1] = 1;
            ++scratch.teamsOnSite[static_cast<std::size_t>(g)];
            if (scratch.firstGame[team - 1] < 0) scratch.firstGame[team - 1] = g;
            scratch.lastGame[team - 1] = g;
        }
    }

    // Time on site: without breaks, each team's whole span; with breaks, each segment between
    // two breaks is charged on its own and short waits count as time on site.
    const bool withBreaks = settings.withBreaks;
    if (withBreaks && teams >= 1) BreakEnds(settings.breakList, games, scratch.breakEnds);
    int64_t onSiteSum = 0;
    const int32_t threeP = Mul(3, perTeam);
    for (int32_t t = 1; t <= teams; ++t) {
        if (withBreaks) {
            const int64_t column = t - int64_t{1};
            const auto onSite = [&](int64_t g) { return onSiteTable(g, column) != 0; };
            int32_t prev = 0;
            for (const int32_t end : scratch.breakEnds) {
                // The walks below would read a game outside the grid.
                CheckSegment(prev, end, games);
                const int32_t to = Sub(end, 1);
                const int32_t first = FirstOnSite(onSite, prev, to);
                const int32_t last = LastOnSite(onSite, prev, to);
                if (ChargedInSegment(first, last, prev)) {
                    const double fair = SegmentFair(threeP, prev, end, games);
                    onSiteSum = common::Add64(onSiteSum, SegmentCost(first, last, fair));
                    FillGaps(onSite, [&](int64_t g) { onSiteTable(g, column) = 1; }, first, last);
                }
                prev = end;
            }
        } else {
            // The first and last games on site in the whole grid (0 for a team without games).
            const int32_t first = std::max(scratch.firstGame[t - 1], 0);
            const int32_t last = scratch.lastGame[t - 1];
            onSiteSum = common::Add64(onSiteSum, SpanCost(first, last, threeP));
        }
    }
    terms.timeOnSite = TimeOnSiteTerm(onSiteSum);

    // Teams on site per game, waits included.
    int32_t onSiteTotal = 0;
    int32_t maxOnSite = 0;
    for (int32_t g = 0; g < games; ++g) {
        int32_t count = scratch.teamsOnSite[static_cast<std::size_t>(g)];
        if (withBreaks) {
            const uint8_t* onSite = onSiteTable.Row(g);
            count = 0;
            for (int32_t t = 0; t < teams; ++t) count += onSite[t];
        }
        onSiteTotal = Add(onSiteTotal, count);
        maxOnSite = std::max(maxOnSite, count);
    }
    terms.teamsOnSite = TeamsOnSiteTerm(onSiteTotal);
    terms.maxOnSite = maxOnSite;

    const int32_t share = ColourShare(games, teams);
    int32_t colours = 0;
    for (int32_t t = 0; t < teams; ++t)
        for (const TColourCount* counts : {&tables.red, &tables.blue, &tables.yellow})
            colours = Add(colours, ColourExcess((*counts)[t], share));
    terms.colours = colours;

    if (backToBackText) backToBackText->clear();
    int32_t backToBack = 0;
    for (int32_t g = 0; g + 1 < games; ++g)
        ForEachBackToBack(grid.Row(g), grid.Row(g + 1), [&](int32_t team) {
            if (backToBackText) {
                *backToBackText += std::to_string(team);
                *backToBackText += ", ";
            }
            backToBack = Add(backToBack, kBackToBack);
        });
    terms.backToBack = backToBack;

    return Total(terms);
}

}  // namespace full
