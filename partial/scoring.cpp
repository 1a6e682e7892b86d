// The score of a grid: a weighted sum of penalties, lower is better and 0 is perfect. Scoring
// leaves in the form everything the report shows about the grid it scored. This is the full
// rescore, which visits every game and team; the search's fast evaluator (fast_score.cpp)
// follows the moves instead and is checked against this one.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/checked.h"
#include "common/text.h"
#include "fast_score.h"
#include "form.h"
#include "scoring_rules.h"

namespace partial {

using common::Add;
using common::Mul;
using common::Narrow32;
using common::RoundHalfEven;

void TMainForm::CountPlays(const TGrid& grid) { CountPlays(grid, TeamsPerGame.Value()); }

void TMainForm::CountPlays(const TGrid& grid, int32_t perGame) {
    Plays.Fill(0);
    for (auto& counts : ColourCounts) counts.Fill(0);
    const int32_t slots = grid.Slots();
    // A slot the grid, or the colour counts, lack.
    if (perGame > slots && grid.Games() > 0) common::ThrowCountChangedSinceSetup("teams per game", perGame, slots);
    if (perGame > static_cast<int32_t>(ColourCounts.size()))
        common::ThrowCountChangedSinceSetup("teams per game", perGame, static_cast<int64_t>(ColourCounts.size()));
    const int64_t teams = Plays.Rows();
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Every team number is checked once here; the pairs below then index safely.
        for (int32_t j = 0; j < slots; ++j)
            if (row[j] < 0 || row[j] > teams) common::ThrowRangeError();
        rules::ForEachMeeting(row, slots, [&](int32_t a, int32_t b) {
            int32_t& plays = Plays.Row(a - 1)[b - 1];
            plays = Add(plays, 1);
        });
        for (int32_t j = 0; j < perGame; ++j) {
            if (row[j] == 0) continue;
            int32_t& count = ColourCounts[static_cast<std::size_t>(j)][row[j] - int64_t{1}];
            count = Add(count, 1);
        }
    }
}

double TMainForm::ColourPenaltyRule(int32_t count, double expected) { return rules::ColourPenalty(count, expected); }

double TMainForm::ColourPenalty(int32_t count, double expected) {
    // The counts are small integers, so their penalties are worked out once per expected value.
    colourPenalty_.For(expected);
    return colourPenalty_(count);
}

int32_t TMainForm::ScoreGrid(const TGrid& grid) {
    // Whoever scores a grid now may change what the search's evaluator relies on.
    FlushTrialScore();
    ++scoringRevision_;
    return ScoreGridFull(grid, ReadScoreSettings());
}

TScoreSettings TMainForm::ReadScoreSettings() const {
    return {Teams.Value(), TeamsPerGame.Value(), GamesPerTeam.Value(), ScoreFrom.Value(), ShowLongAndShort.Checked()};
}

void TMainForm::FlushTrialScore() {
    if (!trialScoreStale_ || !fast_) return;
    trialScoreStale_ = false;
    try {
        fast_->WithLastScored(TrialGrid, [&](const TGrid& grid) { ScoreGridFull(grid, fast_->Settings()); });
    } catch (const common::RuntimeError&) {
        // The grid scored before under these settings; nothing is lost if it no longer does.
    }
}

namespace {

// A team's games read from the on-site table, as the day walk asks for them.
struct TableOnSite {
    const TOnSite& table;
    int32_t t;
    int32_t First(int32_t from, int32_t to) const {
        for (int32_t g = from; g <= to; ++g)
            if (table(g, t)) return g;
        return -1;
    }
    int32_t Last(int32_t from, int32_t to) const {
        for (int32_t g = to; g >= from; --g)
            if (table(g, t)) return g;
        return -1;
    }
};

}  // namespace

// What the full rescore keeps of a team's day walk: the costs, the waits filled in on the
// on-site table, and the long days and short nights for the report.
struct TMainForm::FullWalkSink {
    TMainForm& form;
    int32_t t;
    bool show;
    double& cost;
    void Cost(double c) { cost += c; }
    void Mark(int32_t g) { form.MarkOnSite(g, t); }
    void ShortNight(int32_t team, int32_t prevLast, int32_t first, int32_t lack) {
        if (show) form.ShortNightsText += common::Sprintf("T%2d g %3d to %3d: %d\t", team, prevLast + 1, first + 1, lack);
        form.ShortestNight = std::min(form.ShortestNight, first - prevLast);
    }
    void LongDay(int32_t team, int32_t first, int32_t last, int32_t length, double longDay) {
        if (longDay >= 1 && show)
            form.LongDaysText += common::Sprintf("T%2d G %3d to %3d: %d\t", team, first + 1, last + 1, Add(length, 1));
        form.LongestDay = std::max(form.LongestDay, length);
    }
};

int32_t TMainForm::ScoreGridFull(const TGrid& grid, const TScoreSettings& settings) {
    const int32_t games = grid.Games();
    const int32_t slots = grid.Slots();
    const int32_t perGame = settings.perGame;
    const int32_t teams = settings.teams;
    const int32_t gamesPerTeam = settings.gamesPerTeam;
    const bool show = settings.show;
    CountPlays(grid, perGame);
    const int32_t scoreFrom = common::Sub(settings.scoreFrom, 1);

    // Meetings: a pair that met more than once costs the fourth power of its excess over the
    // expected number of meetings.
    const double expected = rules::ExpectedMeetings(gamesPerTeam, teams);
    TimesPlayedScore = 0;
    PlaySelfScore = 0;
    // More teams typed since the arrays were sized lie outside the table (the rows below are
    // read without a check per entry), and fewer would leave the others' games unscored.
    if (Plays.Columns() != teams) common::ThrowCountChangedSinceSetup("teams", teams, Plays.Columns());
    for (int32_t i = 0; i < teams; ++i) {
        const int32_t* plays = Plays.Row(i);
        for (int32_t j = i + 1; j < teams; ++j)
            if (plays[j] > 1)
                TimesPlayedScore = Add(TimesPlayedScore,
                                       rules::NarrowScore(RoundHalfEven(rules::RepeatCost(plays[j], expected, TimesPlayedWeight))));
        if (plays[i] > 0) PlaySelfScore = Add(PlaySelfScore, Mul(plays[i], PlaySelfWeight));
    }

    // On site: the teams of every scored game; games before the first scored keep their flags.
    if (scoreFrom < 0) common::ThrowRangeError();
    firstGame_.assign(static_cast<std::size_t>(std::max(teams, 0)), -1);
    lastGame_.assign(static_cast<std::size_t>(std::max(teams, 0)), -1);
    onSiteCount_.assign(static_cast<std::size_t>(std::max(games, 0)), 0);
    for (int32_t g = scoreFrom; g < games; ++g) {
        uint8_t* onSite = OnSite.Row(g);
        if (OnSite.Columns() < teams) common::ThrowRangeError();
        std::memset(onSite, 0, static_cast<std::size_t>(teams));
        const int32_t* row = grid.Row(g);
        for (int32_t j = 0; j < slots; ++j) {
            const int32_t team = row[j];
            if (team < 1 || team > teams || onSite[team - 1]) continue;
            onSite[team - 1] = 1;
            ++onSiteCount_[static_cast<std::size_t>(g)];
            if (firstGame_[team - 1] < 0) firstGame_[team - 1] = g;
            lastGame_[team - 1] = g;
        }
    }

    ShortestNight = 2147483647;
    LongestDay = 0;
    ShortNightsText.clear();
    LongDaysText.clear();
    double onSiteCost = 0.0;
    for (int32_t team = 1; team <= teams; ++team) {
        if (SessionLengthValues.empty()) {
            // One span from the team's first game to its last.
            onSiteCost += rules::SpanCost(firstGame_[team - 1], lastGame_[team - 1], gamesPerTeam, DayLengthWeight, games);
        } else {
            TableOnSite onSite{OnSite, team - 1};
            FullWalkSink sink{*this, team - 1, show, onSiteCost};
            rules::WalkDays(*this, team, scoreFrom, games, gamesPerTeam, onSite, sink);
            if (!LongDaysText.empty() && LongDaysText.back() != '\n') LongDaysText += "\r\n";
        }
    }
    TimeOnSiteScore = rules::NarrowScore(RoundHalfEven(onSiteCost));

    // Teams on site, after the short waits between games were filled in.
    int32_t onSiteTotal = 0;
    MaxOnSite = 0;
    for (int32_t g = scoreFrom; g < games; ++g) {
        const int32_t count = onSiteCount_[static_cast<std::size_t>(g)];
        onSiteTotal = Add(onSiteTotal, count);
        MaxOnSite = std::max(MaxOnSite, count);
    }
    TeamsOnSiteScore = Mul(onSiteTotal, TeamsOnSiteWeight) / 10;

    // Equal difficulty: every team's mean opponent number against the middle team number, over
    // all games.
    opponentSum_.assign(static_cast<std::size_t>(std::max(teams, 0)), 0);
    opponentSlots_.assign(static_cast<std::size_t>(std::max(teams, 0)), 0);
    for (int32_t g = 0; g < games; ++g) {
        rules::ForEachOpponentSum(grid.Row(g), slots, [&](int32_t team, int64_t sum) {
            const std::size_t t = common::Index(team - int64_t{1}, opponentSum_.size());
            opponentSum_[t] = common::Add64(opponentSum_[t], sum);
            opponentSlots_[t] = Add(opponentSlots_[t], perGame - 1);
        });
    }
    const double middle = rules::MiddleTeam(teams);
    double difficultyCost = 0.0;
    for (int32_t t = 0; t < teams; ++t) {
        if (opponentSlots_[t] == 0) {
            Difficulties[t] = -1.0;
        } else {
            const double mean = rules::MeanOpponent(opponentSum_[t], opponentSlots_[t]);
            Difficulties[t] = mean;
            difficultyCost += rules::EvenDifficultyCost(mean, middle, DifficultyWeight);
        }
    }

    // Cascade difficulty.
    if (Difficulty2Weight != 0) {
        for (int32_t i = 0; i + 1 < teams; ++i)
            rules::CascadeCosts(Difficulties[i], TargetDifficulties[i], Difficulties[i + 1], TargetDifficulties[i + 1],
                                Difficulty2Weight, [&](double c) { difficultyCost += c; });
    }

    // Colour balance.
    const double perColour = rules::ExpectedPerColour(games, teams);
    double colourCost = 0.0;
    for (int32_t t = 0; t < teams; ++t) {
        rules::ColourCosts(
            perGame, PerfectColourWeight,
            [&](int32_t k) { return ColourCounts[common::Index(k, ColourCounts.size())][t]; },
            [&](int32_t count) { return ColourPenalty(count, perColour); }, [&](double c) { colourCost += c; });
    }

    // Back to back: a team in two consecutive games of one session.
    BackToBackText.clear();
    int32_t backToBack = 0;
    for (int32_t g = scoreFrom; g + 1 < games; ++g) {
        if (rules::OpensSession(*this, int64_t{g} + 1)) continue;
        rules::ForEachBackToBack(grid.Row(g), grid.Row(g + 1), slots, [&](int32_t team) {
            BackToBackText += std::to_string(team);
            BackToBackText += ", ";
            backToBack = Add(backToBack, BackToBackWeight);
        });
    }

    return rules::Total({RoundHalfEven(colourCost), backToBack, TimesPlayedScore, PlaySelfScore, TimeOnSiteScore,
                         TeamsOnSiteScore, MaxOnSite, RoundHalfEven(difficultyCost)});
}

}  // namespace partial
