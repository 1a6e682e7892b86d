// The full rescore of a grid, apart from the form: what it reads (the settings) and the tables it
// fills (the form's, for its report, or an evaluator's own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/grid.h"
#include "common/table.h"
#include "scoring_rules.h"

namespace full {

using TGrid = common::Grid;
using TPlays = common::Matrix<int32_t>;       // Teams × Teams meetings
using TColourCount = common::Table<int32_t>;  // one count per team for one slot
using TOnSite = common::Matrix<uint8_t>;      // Games × Teams flags

// What the score reads besides the grid: the fields as typed now, and the tables as the last
// Setup (or plan file) sized them.
struct ScoreSettings {
    int32_t teams = 0;       // Teams
    int32_t perTeam = 0;     // GamesPerTeam
    bool withBreaks = false;  // BreakAfter holds any text
    std::vector<std::string> breakList;  // as split at the last Setup
    int64_t tableTeams = 0;               // the teams the tables hold
    int64_t onSiteRows = 0;               // the games the on-site table holds
    int64_t onSiteColumns = 0;            // the teams the on-site table holds

    bool operator==(const ScoreSettings&) const = default;
};

// Scratch tables of a full rescore, sized once and reused, so a trial allocates nothing.
struct ScoreScratch {
    std::vector<int32_t> breakEnds;    // the break list as numbers
    std::vector<int32_t> firstGame;    // per team, its first and last game
    std::vector<int32_t> lastGame;
    std::vector<int32_t> teamsOnSite;  // per game
    PairCostCache pairCost;
};

// The tables a full rescore counts into and leaves for a report.
struct ScoreTables {
    TPlays& plays;
    TColourCount& red;
    TColourCount& blue;
    TColourCount& yellow;
    TOnSite& onSite;
    ScoreScratch& scratch;
};

// Who meets whom and the colour counts of `grid`, for `teams` teams as typed now.
void CountPlays(const TGrid& grid, int32_t teams, TPlays& plays, TColourCount& red, TColourCount& blue,
                TColourCount& yellow);

// The score of `grid`, its terms in `terms` and, when asked for, the list of back-to-backs.
int32_t ScoreGridFull(const ScoreSettings& settings, const TGrid& grid, ScoreTables& tables, ScoreTerms& terms,
                      std::string* backToBackText);

}  // namespace full
