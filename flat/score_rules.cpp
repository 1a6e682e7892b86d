#include "score_rules.h"

#include <charconv>

#include "common/checked.h"
#include "common/errors.h"
#include "common/text.h"
#include "form.h"

namespace flat {

double ExpectedMeetings(const ScoreSettings& settings) {
    return common::FDiv(double(int64_t{settings.perTeam} * (int64_t{settings.perGame} - 1)), double(settings.teams));
}

int64_t PairTerm(int64_t meetings, double expected) {
    const double d = double(meetings) - expected;
    const double term = (d * d) * (d * d);
    if (!(term < 2147483648.0)) return kTermOverflows;
    const int64_t rounded = common::RoundHalfEven(term);
    return rounded > kInt32Max ? kTermOverflows : rounded;
}

int64_t PairTerms::Checked(int64_t meetings) const {
    const int64_t term = (*this)(meetings);
    if (term == kTermOverflows) common::ThrowIntegerOverflow();
    return term;
}

void AddMeetingBytes(common::MemoryEstimate& need, int64_t numbers) {
    need.Add(numbers, numbers, 2 * sizeof(int32_t));
    // A table line: "NN: " and a count of one or two digits for every number.
    need.AddMemoLines(numbers, 2 * numbers + 16);
}

void CheckMeetingBytes(int64_t numbers) {
    common::MemoryEstimate need;
    AddMeetingBytes(need, numbers);
    need.Check();
}

void ThrowNumberMisfit(int32_t number, int32_t teams) {
    common::ThrowRangeError("the grid holds number " + std::to_string(number) + ", but Teams is now " +
                                std::to_string(teams) + ", which allows numbers up to " +
                                std::to_string(int64_t{teams} + 1) + " (the bye)",
                            "raise Teams again or press Go for a new grid");
}

void CheckPlaces(const common::Grid& grid, int32_t perGame) {
    if (grid.Games() > 0 && perGame > grid.Slots()) ThrowPlacesMisfit(grid.Slots(), perGame);
}

namespace {

void AppendDecimal(std::string& text, int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

}  // namespace

void BackToBacks::Size(int64_t side) {
    if (stamps_.size() != static_cast<std::size_t>(side)) {
        stamps_.assign(static_cast<std::size_t>(side), 0);
        counts_.assign(static_cast<std::size_t>(side), 0);
    }
}

void BackToBacks::AddBytes(common::MemoryEstimate& need, int64_t side) {
    need.Add(side, sizeof(int64_t) + sizeof(int32_t));
}

int64_t BackToBacks::Between(const int32_t* row, const int32_t* next, int32_t perGame, std::string* text) {
    // A fresh stamp marks the counts of this pair's next game; older counts read as 0.
    const int64_t stamp = ++stamp_;
    for (int32_t j = 0; j < perGame; ++j) {
        const auto n = static_cast<std::size_t>(next[j] - 1);
        if (stamps_[n] != stamp) stamps_[n] = stamp, counts_[n] = 0;
        ++counts_[n];
    }
    int64_t backToBacks = 0;
    for (int32_t i = 0; i < perGame; ++i) {
        const auto n = static_cast<std::size_t>(row[i] - 1);
        if (stamps_[n] != stamp) continue;
        if (text) {
            for (int32_t k = counts_[n]; k > 0; --k) {
                AppendDecimal(*text, row[i]);
                *text += ", ";
            }
        }
        backToBacks += counts_[n];
    }
    return backToBacks;
}

int64_t BackToBacks::OfGrid(const common::Grid& grid, int32_t perGame, std::string* text) {
    int64_t backToBacks = 0;
    for (int32_t g = 0; g + 1 < grid.Games(); ++g) backToBacks += Between(grid.Row(g), grid.Row(g + 1), perGame, text);
    return backToBacks;
}

int32_t ScoreFromParts(int64_t termSum, int64_t hugeTerms, int64_t selfPairs, int64_t backToBacks, int32_t penalty) {
    // All pair terms and self pairs are at least 0, so a sum that passes 32 bits at the end has
    // passed them on the way in any order.
    if (hugeTerms > 0 || termSum > kInt32Max) common::ThrowIntegerOverflow();
    int64_t score = termSum;
    if (selfPairs > (kInt32Max - score) / kSelfMeetingCost) common::ThrowIntegerOverflow();
    score += kSelfMeetingCost * selfPairs;
    // One penalty added again and again moves the sum one way only: it leaves the 32-bit
    // range on the way exactly when it ends outside it.
    score = common::Add64(score, common::Mul64(backToBacks, penalty));
    return common::Checked32(score);
}

}  // namespace flat
