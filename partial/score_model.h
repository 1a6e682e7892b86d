// What the score reads of the form, taken once when a search's evaluators are brought in step:
// the settings, the multipliers, the sessions and the difficulties aimed at, and the tables
// worked out from them (the meeting terms and colour penalties of the common counts, the pairs
// of consecutive games that are scored). The fast evaluator and the score of whole trials share
// one snapshot and write nothing of the form's, so either could run on a copy of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/cost_by_count.h"
#include "form.h"
#include "scoring_rules.h"

namespace partial {

// What a pair (or a team with itself) that met some number of times adds to the score. A term
// the full rescore's checks refuse counts as bad, with value 0: a trial with a bad term goes to
// the full rescore, and the sums of the others stay far inside 64 bits.
struct TMeetingTerm {
    int64_t value = 0;
    bool ok = true;

    static TMeetingTerm Of(bool ok, int64_t value) { return ok ? TMeetingTerm{value, true} : TMeetingTerm{0, false}; }
};

// What a pair's meeting term depends on besides its meetings.
struct TRepeatKey {
    double expected = 0;
    int32_t weight = 0;  // the times-played multiplier
    bool operator==(const TRepeatKey&) const = default;
};

inline TMeetingTerm RepeatTermOf(int32_t times, const TRepeatKey& key) {
    int64_t value = 0;
    const bool ok = rules::TryRepeatTerm(times, key.expected, key.weight, value);
    return TMeetingTerm::Of(ok, value);
}

using TRepeatTerms = common::CostByCount<&RepeatTermOf, common::CountFill::kUpFront>;
using TColourPenalties = common::CostByCount<&rules::ColourPenalty, common::CountFill::kUpFront>;

struct TScoreModel {
    // Meeting counts up to this many have their terms worked out in advance.
    static constexpr int32_t kTermTable = 4096;

    // Of the form, for grids shaped like `grid` whose cells are those of `grid` in any order (the
    // moves only swap cells). Never raises: where something cannot be worked out, `ok` is false
    // and the evaluators leave every trial to the full rescore.
    static std::shared_ptr<const TScoreModel> Of(const TMainForm& form, const TScoreSettings& settings,
                                                 const TGrid& grid);

    bool ok = false;
    TScoreSettings settings;
    int32_t games = 0, slots = 0;
    int32_t scoreFrom = 0;  // the first scored game, from 0
    bool sessions = false;  // session lengths were given

    // The form's, under the form's names, so that the rules read either (scoring_rules.h).
    int32_t PlaySelfWeight = 0, TimesPlayedWeight = 0, DayLengthWeight = 0, NightLengthWeight = 0, NoGamesWeight = 0,
            OneGameWeight = 0, TeamsOnSiteWeight = 0, DifficultyWeight = 0, Difficulty2Weight = 0,
            PerfectColourWeight = 0, BackToBackWeight = 0;
    std::vector<int32_t> SessionLengthValues;
    std::vector<TSession> Sessions;
    TDifficulties TargetDifficulties;

    // Worked out from them.
    double expected = 0, middle = 0, perColour = 0;
    int32_t mostCells = 0;                  // the most cells of the grid one team holds
    TRepeatTerms repeatTerms{kTermTable};  // by meetings, 0 … kTermTable - 1
    TColourPenalties penalties;            // the colour penalty by count, 0 … at least mostCells
    std::vector<uint8_t> pairScored;        // games g and g + 1 are a scored back-to-back pair

    [[gnu::always_inline]] TMeetingTerm RepeatTerm(int32_t times) const { return repeatTerms(times); }
    [[gnu::always_inline]] TMeetingTerm SelfTerm(int32_t times) const {
        int64_t value = 0;
        const bool ok = rules::TrySelfTerm(times, PlaySelfWeight, value);
        return TMeetingTerm::Of(ok, value);
    }
    double Penalty(int32_t count) const { return penalties(count); }
};

}  // namespace partial
