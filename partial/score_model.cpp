/*
 * Takes a one-time snapshot of what the score reads from the form and precomputes tables from it.
 * The settings, multipliers, sessions and difficulty targets are copied first. A pass over the
 * grid then finds the most cells any team holds, which sizes the colour-penalty table alongside
 * the meeting terms and the scored back-to-back pairs. Any failure returns the model with `ok`
 * still false.
 */
#include "score_model.h"

#include <algorithm>
#include <new>

#include "common/errors.h"
#include "scoring_rules.h"

namespace partial {

namespace {

// Colour counts up to this many have their penalties worked out in advance.
constexpr int64_t kPenaltyTable = 1 << 16;

}  // namespace

std::shared_ptr<const TScoreModel> TScoreModel::Of(const TMainForm& form, const TScoreSettings& settings,
                                                   const TGrid& grid) {
    auto model = std::make_shared<TScoreModel>();
    TScoreModel& m = *model;
    m.settings = settings;
    m.games = grid.Games();
    m.slots = grid.Slots();
    // The setting counts games from 1; the model counts from 0, so a setting of 1 scores from game
    // 0.
    m.scoreFrom = settings.scoreFrom - 1;
    m.PlaySelfWeight = form.PlaySelfWeight;
    m.TimesPlayedWeight = form.TimesPlayedWeight;
    m.DayLengthWeight = form.DayLengthWeight;
    m.NightLengthWeight = form.NightLengthWeight;
    m.NoGamesWeight = form.NoGamesWeight;
    m.OneGameWeight = form.OneGameWeight;
    m.TeamsOnSiteWeight = form.TeamsOnSiteWeight;
    m.DifficultyWeight = form.DifficultyWeight;
    m.Difficulty2Weight = form.Difficulty2Weight;
    m.PerfectColourWeight = form.PerfectColourWeight;
    m.BackToBackWeight = form.BackToBackWeight;
    try {
        m.SessionLengthValues = form.SessionLengthValues;
        m.Sessions = form.Sessions;
        m.sessions = !m.SessionLengthValues.empty();
        m.TargetDifficulties = form.TargetDifficulties;

        // The moves keep each team's number of cells, which bounds its colour counts.
        const int32_t teams = settings.teams;
        // With no teams the model is returned unflagged, leaving every trial to the full rescore.
        if (teams < 1) return model;
        // Team numbers run 1 … teams, so index 0 stays unused; 0 in a cell is an empty slot.
        std::vector<int32_t> cellsOf(static_cast<std::size_t>(teams) + 1, 0);
        for (int32_t g = 0; g < m.games; ++g) {
            const int32_t* row = grid.Row(g);
            for (int32_t j = 0; j < m.slots; ++j)
                if (row[j] > 0 && row[j] <= teams)
                    m.mostCells = std::max(m.mostCells, ++cellsOf[static_cast<std::size_t>(row[j])]);
        }

        m.expected = rules::ExpectedMeetings(settings.gamesPerTeam, teams);
        m.middle = rules::MiddleTeam(teams);
        m.perColour = rules::ExpectedPerColour(m.games, teams);
        m.repeatTerms.For({m.expected, m.TimesPlayedWeight});
        // For example, 100 games and mostCells 30 give 101 penalty entries, for counts 0 … 100.
        const int64_t counts = std::max<int64_t>(std::min<int64_t>(m.games, kTermTable - 1),
                                                 std::min<int64_t>(m.mostCells, kPenaltyTable));
        m.penalties = TColourPenalties(counts + 1);
        m.penalties.For(m.perColour);
        m.pairScored.assign(static_cast<std::size_t>(std::max(m.games, 0)), 0);
        // OpensSession reads the session fields copied above, so they must be set first. Pairs
        // before scoreFrom stay 0.
        for (int32_t g = std::max(m.scoreFrom, 0); g + 1 < m.games; ++g)
            m.pairScored[static_cast<std::size_t>(g)] = !rules::OpensSession(m, int64_t{g} + 1);
    } catch (const std::bad_alloc&) {
        // `ok` stays false here too.
        return model;
    } catch (const common::RuntimeError&) {
        return model;
    }
    m.ok = true;
    return model;
}

}  // namespace partial
