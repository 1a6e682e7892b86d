// The score of a grid: a sum of integer penalties, lower is better and 0 is perfect. Scoring
// leaves in the form everything the report shows about the grid it scored.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/checked.h"
#include "common/memory.h"
#include "common/text.h"
#include "form.h"
#include "scoring_rules.h"

namespace cascade {

using common::Add;
using common::Checked32;

// Adds each team's fourth-power miss against its target, then for each neighbouring pair ten times
// the fourth power of the change in miss, plus kOutOfOrder when the lower-numbered team's mean
// opponent is higher. For example, difficulties {3, 2} and targets {3, 3} give 0 + 1 for the
// misses, 10 × (−1)⁴ = 10 for the pair, and 10 for the order, so 21.
double DifficultyPenaltySum(const double* difficulties, const double* targets, int32_t teams) {
    double penalty = 0.0;
    for (int32_t t = 0; t < teams; ++t) penalty += TargetMissCost(difficulties[t], targets[t]);
    for (int32_t i = 0; i + 1 < teams; ++i) {
        penalty += NeighbourMissCost(difficulties[i], targets[i], difficulties[i + 1], targets[i + 1]);
        if (difficulties[i] > difficulties[i + 1]) penalty += kOutOfOrder;
    }
    return penalty;
}

bool DifficultyPenaltyFits(double penalty) {
    // The bound of 2³² is checked before the rounded value is compared. A NaN sum fails the first
    // comparison, so it is refused as well.
    return penalty < 4294967296.0 && common::RoundHalfEven(penalty) <= 2147483647;
}

int32_t RoundedDifficultyPenalty(double penalty) {
    // A sum that does not fit ends the score with an error rather than being narrowed.
    if (!DifficultyPenaltyFits(penalty))
        throw common::RuntimeError(
            "The difficulty penalty of this grid is too large to score (more than 2147483647): the target "
            "difficulties lie far from any mean opponent the grid can give.");
    return static_cast<int32_t>(common::RoundHalfEven(penalty));
}

void ThrowTooManyMeetings(int32_t teamA, int32_t teamB, int32_t met) {
    throw common::RuntimeError("Teams " + std::to_string(teamA) + " and " + std::to_string(teamB) + " meet " +
                               std::to_string(met) + " times; a pair may meet at most " +
                               std::to_string(kMostMeetings) + " times to be scored.");
}

void ThrowNoGame(int32_t team) {
    throw common::RuntimeError("Team " + std::to_string(team) +
                               " has no game in the grid, so it has no mean opponent to score. "
                               "Give the teams more games and press Setup again.");
}

// The average number of meetings, games ÷ teams, sets where the cost reaches 10. With 10 games and
// 5 teams the average is 2, so meeting twice costs 10 × 8⁰ = 10 and three times costs 80.
int32_t TimesPlayedCost(int32_t met, const GridSize& size) {
    const double average = common::FDiv(size.games, size.teams);
    if (met < 2) return 0;
    return common::Narrow32(common::RoundHalfEven(10.0 * std::pow(8.0, met - average)));
}

std::array<int32_t, 8> TimesPlayedTable(int32_t games, int32_t teams) {
    std::array<int32_t, 8> table{};
    // The entries run from 0 to kMostMeetings (7), which fills all eight.
    for (int32_t k = 0; k <= kMostMeetings; ++k) table[static_cast<std::size_t>(k)] = TimesPlayedCost(k, {games, teams});
    return table;
}

void CountMeetings(const TGames& grid, int32_t teams, ScoreSheet& sheet) {
    TPlays& plays = sheet.plays;
    // The matrix is resized only when the team count differs, so repeated scores of one size reuse
    // it.
    if (plays.Rows() != teams || plays.Columns() != teams) {
        uint64_t bytes = 0;
        common::AddTableBytes(bytes, teams, uint64_t(std::max(teams, 0)) * 4);
        plays.Resize(teams, teams);
    }
    // The counts are rebuilt from zero on every call, because the matrix and colour tables keep
    // the last grid's values. The colour tables must hold at least `teams` entries.
    plays.Fill(0);
    for (int32_t t = 0; t < teams; ++t) sheet.red[t] = sheet.blue[t] = sheet.yellow[t] = 0;
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Every team number is checked once here; the pairs below then index safely.
        for (int32_t s = 0; s < kSlots; ++s)
            if (row[s] < 1 || row[s] > teams) common::ThrowRangeError();
        // A team in two slots is counted as meeting itself, on the diagonal, which the pair loop
        // in ScoreGridFull never reads.
        ForEachMeeting(row, [&plays](int32_t x, int32_t y) {
            ++plays.Row(x - 1)[y - 1];
            ++plays.Row(y - 1)[x - 1];
        });
        // Slot 0 counts as red, slot 1 as blue and slot 2 as yellow.
        ++sheet.red[row[0] - 1], ++sheet.blue[row[1] - 1], ++sheet.yellow[row[2] - 1];
    }
}

// A game (4, 7, 9) adds 16 to team 4 with a count of 2. A game (4, 4, 9) adds 4 + 9 = 13 to team 4
// once, and 8 to team 9.
void MeanOpponents(const TGames& grid, int32_t teams, ScoreScratch& scratch, TDifficulties& difficulties,
                   bool scoring) {
    std::vector<int64_t>& opponentSum = scratch.opponentSum;
    std::vector<int32_t>& opponentCount = scratch.opponentCount;
    opponentSum.assign(static_cast<std::size_t>(teams), 0);
    opponentCount.assign(static_cast<std::size_t>(teams), 0);
    for (int32_t g = 0; g < grid.Games(); ++g) {
        ForEachOpponentSum(grid.Row(g), [&](int32_t team, int64_t sum) {
            const std::size_t t = common::Index(int64_t{team} - 1, opponentSum.size());
            opponentSum[t] += sum;
            opponentCount[t] += kOpponentsPerGame;
        });
    }
    for (int32_t t = 0; t < teams; ++t) {
        const int32_t count = opponentCount[static_cast<std::size_t>(t)];
        // A team with no games has no mean. A score throws, while Setup's report stores 0.0 for
        // it.
        if (count == 0) {
            if (scoring) ThrowNoGame(t + 1);
            difficulties[t] = 0.0;
            continue;
        }
        difficulties[t] = MeanOpponent(opponentSum[static_cast<std::size_t>(t)], count);
    }
}

int32_t ScoreGridFull(const TGames& grid, const ScoreInputs& inputs, ScoreScratch& scratch, ScoreSheet& sheet) {
    const int32_t teams = inputs.teams;
    // The counts and the targets were sized for the teams of the last Setup.
    if (inputs.setupTeams != teams || inputs.targetCount != teams)
        common::ThrowCountChangedSinceSetup("teams", teams, inputs.setupTeams);
    // CountMeetings runs first: its range check makes the unchecked indexing of the time-on-site
    // loop valid, and its plays and colour counts feed the pair and colour penalties.
    CountMeetings(grid, teams, sheet);
    const int32_t games = grid.Games();
    const int32_t last = games - 1;
    // Brings the cost table up to this grid size before its data is read below.
    scratch.timesPlayed.For({games, teams});

    // Pairs that meet too often; neighbours in the numbering that never meet cost more the
    // closer they are.
    const int32_t near = NearNeighbours(teams);
    const int32_t* costs = scratch.timesPlayed.Data();  // met is checked against the table's end below
    int32_t timesPlayed = 0;
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = sheet.plays.Row(i);
        for (int32_t j = i + 1; j < teams; ++j) {
            const int32_t met = plays[j];
            // The throw comes before costs[met] is read, which keeps the index within 0 to 7.
            if (met > kMostMeetings) ThrowTooManyMeetings(i + 1, j + 1, met);
            // With 20 teams near is 5, so a pair 2 apart that never meets adds 5 − 2 = 3 on top of
            // its meeting cost.
            timesPlayed = Add(timesPlayed, PairCost(costs[met], met, j - i, near));
        }
    }
    sheet.timesPlayed = timesPlayed;

    // Games that hold a team more than once.
    int32_t playSelf = 0;
    for (int32_t g = 0; g < games; ++g)
        if (HoldsATeamTwice(grid.Row(g))) playSelf = Add(playSelf, kPlaySelf);
    sheet.playSelf = playSelf;

    // Time on site, from each team's first and last game.
    std::vector<int32_t>& firstGame = scratch.firstGame;
    std::vector<int32_t>& lastGame = scratch.lastGame;
    // A value of −1 marks a team not yet seen in any game.
    firstGame.assign(static_cast<std::size_t>(teams), -1);
    lastGame.assign(static_cast<std::size_t>(teams), -1);
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s) {
            const std::size_t t = static_cast<std::size_t>(row[s] - 1);  // checked by CountMeetings
            if (firstGame[t] < 0) firstGame[t] = g;
            lastGame[t] = g;
        }
    }
    int32_t timeOnSite = 0;
    for (int32_t t = 1; t <= teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        // A team without games costs nothing here; MeanOpponents below raises the error for it.
        if (firstGame[i] < 0) continue;
        // With last game 29 and 20 teams, team 10 is expected at game 14, so games 9 to 19 are
        // free. A first game of 5 and a last of 22 give an excess of 4 + 3 = 7 and a cost of 49 /
        // 2 = 24.
        timeOnSite = Add(timeOnSite, Checked32(OnSiteCost(firstGame[i], lastGame[i], ExpectedGame(last, t, teams))));
    }
    sheet.timeOnSite = timeOnSite;

    MeanOpponents(grid, teams, scratch, sheet.difficulties, true);
    sheet.difficultyPenalty =
        RoundedDifficultyPenalty(DifficultyPenaltySum(sheet.difficulties.Data(), inputs.targets, teams));

    // With 7 games per team the fair share is 8 / 3 = 2, so a team in red 4 times pays 2.
    const int64_t fair = FairColourShare(inputs.gamesPerTeam);
    int64_t colour = 0;
    for (int32_t t = 0; t < teams; ++t)
        for (const TColourCount* counts : {&sheet.red, &sheet.blue, &sheet.yellow})
            colour += ColourExcess((*counts)[t], fair);

    std::string& text = sheet.backToBack;
    text.clear();
    int32_t backToBack = 0;
    for (int32_t g = 0; g + 1 < games; ++g) {
        // Each match between the slots of two consecutive games adds its team to the text and 80
        // to the penalty. A team holding two slots in both games is therefore charged four times.
        ForEachBackToBack(grid.Row(g), grid.Row(g + 1), [&](int32_t team) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, team).ptr;
            text.append(digits, end);
            text += ", ";
            backToBack = Add(backToBack, kBackToBack);
        });
    }

    // The colour total is summed in 64 bits and checked into 32, and each further term is added
    // through the checked Add.
    int32_t score = Checked32(colour);
    score = Add(score, backToBack);
    score = Add(score, sheet.timesPlayed);
    score = Add(score, sheet.playSelf);
    score = Add(score, sheet.timeOnSite);
    return Add(score, sheet.difficultyPenalty);
}

ScoreInputs TMainForm::Inputs() const {
    // The targets are read in place from the form's table, not copied. setupTeams is the size the
    // last Setup gave the colour counts.
    return {Teams.Value(), GamesPerTeam.Value(), RedCount.Size(), TargetDifficulties.Data(),
            TargetDifficulties.Size()};
}

ScoreSettings TMainForm::Settings() const {
    return {Teams.Value(), GamesPerTeam.Value(), RedCount.Size(),
            std::vector<double>(TargetDifficulties.Data(), TargetDifficulties.Data() + TargetDifficulties.Size())};
}

bool TMainForm::SettingsAre(const ScoreSettings& settings) const {
    // FieldsAre compares the target count first, so std::equal reads no more entries than
    // TargetDifficulties holds.
    return FieldsAre(settings) &&
           std::equal(settings.targets.begin(), settings.targets.end(), TargetDifficulties.Data());
}

bool TMainForm::FieldsAre(const ScoreSettings& settings) const {
    return settings.teams == Teams.Value() && settings.gamesPerTeam == GamesPerTeam.Value() &&
           settings.setupTeams == RedCount.Size() &&
           static_cast<int64_t>(settings.targets.size()) == TargetDifficulties.Size();
}

ScoreSheet TMainForm::Sheet() {
    // The sheet binds references to the form's own tables and totals, so scoring writes its
    // results straight into what the report shows.
    return {Plays, RedCount, BlueCount, YellowCount, Difficulties, TimesPlayedScore, PlaySelfScore, TimeOnSiteScore,
            DifficultyPenalty, BackToBackText};
}

void TMainForm::CountPlays(const TGames& grid) {
    ScoreSheet sheet = Sheet();
    // The meetings and colour counts are written into the form through the sheet, which is only a
    // set of references.
    CountMeetings(grid, Teams.Value(), sheet);
}

void TMainForm::MeanOpponents(const TGames& grid, bool scoring) {
    cascade::MeanOpponents(grid, Teams.Value(), scratch_, Difficulties, scoring);
}

int32_t TMainForm::ScoreGrid(const TGames& grid) {
    ScoreSheet sheet = Sheet();
    // The form's scratch tables are reused from one trial to the next.
    return ScoreGridFull(grid, Inputs(), scratch_, sheet);
}

}  // namespace cascade
