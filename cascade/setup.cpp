// Setup: the point-symmetric starting grid and every team's target difficulty, then the report
// of the new grid.
#include <charconv>
#include <cmath>
#include <vector>

#include "common/checked.h"
#include "common/memory.h"
#include "common/text.h"
#include "form.h"

namespace cascade {

using common::FDiv;

namespace {

// The real number in a line, written with the user's decimal separator: optional blanks
// around it, an optional sign, digits with at most one separator, an optional exponent.
bool TryStrToFloat(const std::string& text, char separator, double& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    std::string number;
    bool digits = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            number += c;
        } else if (c == separator) {
            number += '.';
        } else if (c == '+' || c == '-' || c == 'e' || c == 'E') {
            number += c;
        } else {
            return false;  // a point where the user writes a comma, letters, "inf", ...
        }
    }
    if (!digits) return false;
    const char* first = number.data();
    if (*first == '+') {
        ++first;  // from_chars takes no plus sign before the number
        if (*first == '-' || *first == '+') return false;  // nor would it see a second sign
    }
    const char* last = number.data() + number.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(value);
}

double StrToFloat(const std::string& text, char separator) {
    double value;
    if (!TryStrToFloat(text, separator, value))
        throw common::RuntimeError(common::QuotedItem(text) + " is not a valid floating point value");
    return value;
}

// Team x + 1 for x = 0, 1, …, counted round past the last team back to team 1.
int32_t Wrap(int64_t x, int32_t teams) { return static_cast<int32_t>(x % teams) + 1; }

}  // namespace

void TMainForm::SetupButtonClick() {
    // A search this Setup runs inside catches up with the new grid and targets.
    ++gridRevision_;
    const int32_t teams = Teams.Value();
    const int32_t perTeam = GamesPerTeam.Value();
    // Three teams to a game; the last game may hold a team twice.
    const int64_t games64 = (int64_t{teams} * perTeam + 2) / 3;

    // Refuse, before touching any table, a size the machine cannot hold: the two grids, the
    // tables per team, who plays whom, and one report with the difficulties memo, as the memo
    // and the window hold its text.
    common::MemoryEstimate need;
    need.Add(games64, 2 * kSlots * 4 + 12);
    need.Add(teams, 3 * 4 + 2 * 8 + 8 + 3 * 4 + 32);
    need.Add(teams, teams, 4);
    need.AddMemoLines(1, games64 * (kSlots * 4 + 2));  // the grid on one line
    need.AddMemoLines(teams, games64 + teams + 64);    // a report row per team
    need.AddMemoLines(teams, 32);                      // the difficulties memo
    need.Check();
    const int32_t games = common::Narrow32(games64);

    Grid.Resize(games, kSlots);
    RedCount.Resize(teams);
    BlueCount.Resize(teams);
    YellowCount.Resize(teams);
    Difficulties.Resize(teams);
    TargetDifficulties.Resize(teams);

    LayOutStartingGrid(teams, games);

    // Team 1 aims at the mean of 2, 3, …: its opponents are the teams just above it; team N
    // mirrors it, and the teams between are spaced evenly.
    const double first = (perTeam + 3) / 2.0;
    const double step = FDiv(teams - first - first + 1, teams - 1, "a single team has no one to meet",
                             "set Teams to 2 or more and press Setup");
    if (DifficultyType.ItemIndex() == kManual) SetManualTargets(teams, first, step);
    else SetAutomaticTargets(teams, first, step);

    CountPlays(Grid);
    MeanOpponents(Grid, false);
    {
        common::MemoUpdate update(GridMemo);
        ShowGrid(Grid);
    }
    GridMemo.Append("");
    // The report is in sight, whichever page Setup was pressed on; a Setup that fails leaves
    // the page as it was, the Difficulties page with a line to mend.
    PageControl1.SetActivePage(kResultsPage);
    BestScore = 2147483647;
    GoGameButton.SetEnabled(true);
    GoTeamButton.SetEnabled(true);
}

void TMainForm::LayOutStartingGrid(int32_t teams, int32_t games) {
    const auto mirror = [teams](int32_t team) { return teams + 1 - team; };
    const int32_t last = games - 1;
    auto place = [&](int32_t game, int32_t r, int32_t b, int32_t y) {
        Grid(game, 0) = r;
        Grid(game, 1) = b;
        Grid(game, 2) = y;
        // The game as far from the end mirrors it; the middle game of an odd grid keeps the
        // mirrored triple, written last.
        Grid(last - game, 0) = mirror(r);
        Grid(last - game, 1) = mirror(b);
        Grid(last - game, 2) = mirror(y);
    };
    if (games % 2 == 0) {
        for (int32_t k = 0; k < games / 2; ++k)
            place(k, Wrap(k, teams), Wrap(int64_t{k} + 1, teams), Wrap(int64_t{k} + 3, teams));
    } else {
        for (int32_t k = 0; k <= last / 2; ++k) {
            const int64_t x = int64_t{3} * k;
            place(k, Wrap(x, teams), Wrap(x + 1, teams), Wrap(x + 2, teams));
        }
    }
}

void TMainForm::SetAutomaticTargets(int32_t teams, double first, double step) {
    const char separator = host_.DecimalSeparator();
    common::MemoUpdate update(DifficultiesMemo);
    DifficultiesMemo.Clear();
    for (int32_t i = 0; i < teams; ++i) {
        TargetDifficulties[i] = i * step + first;
        DifficultiesMemo.Append(common::FormatReal(TargetDifficulties[i], 4, 2, separator));
    }
}

void TMainForm::SetManualTargets(int32_t teams, double first, double step) {
    // The typed numbers set the spacing of the targets only: the first team stays at `first`
    // and the last at its mirror.
    const char separator = host_.DecimalSeparator();
    const int64_t lines = static_cast<int64_t>(DifficultiesMemo.Count());
    const int64_t read = std::min<int64_t>(lines, teams);
    for (int64_t i = 0; i < read; ++i)
        TargetDifficulties[i] = StrToFloat(std::string(DifficultiesMemo.Line(static_cast<std::size_t>(i))), separator);
    if (lines < teams) {
        if (lines == 0)
            throw common::RuntimeError(
                "The Difficulties page holds no numbers. Type one difficulty per line, the first for team 1, "
                "or choose \"automatically\".");
        for (int64_t i = lines; i < teams; ++i) TargetDifficulties[i] = TargetDifficulties[lines - 1];
    }

    const double low = TargetDifficulties[0];
    const double high = TargetDifficulties[teams - 1];
    // Equal ends give no range to space the targets by. The typed numbers stay in the memo
    // to be corrected.
    if (high == low)
        throw common::RuntimeError("The first and the last difficulty are both " +
                                   common::FormatReal(low, 0, 2, separator) +
                                   ", so they give no range to space the targets. Type different values.");
    std::vector<double> targets(static_cast<std::size_t>(teams), first);
    for (int32_t i = 1; i < teams; ++i) {
        targets[static_cast<std::size_t>(i)] = FDiv(TargetDifficulties[i] - low, high - low) * (teams - 1) * step + first;
        if (!std::isfinite(targets[static_cast<std::size_t>(i)]))
            throw common::RuntimeError("The difficulty typed for team " + std::to_string(i + 1) +
                                       " lies too far from the first and the last to space the targets by. "
                                       "Type values closer together.");
    }

    // The memo shows every team's value as typed beside its new target.
    common::MemoUpdate update(DifficultiesMemo);
    DifficultiesMemo.Clear();
    DifficultiesMemo.Append(common::FormatReal(low, 4, 2, separator) + " : " +
                            common::FormatReal(first, 4, 2, separator));
    for (int32_t i = 1; i < teams; ++i) {
        const double target = targets[static_cast<std::size_t>(i)];
        DifficultiesMemo.Append(common::FormatReal(TargetDifficulties[i], 4, 2, separator) + " : " +
                                common::FormatReal(target, 4, 2, separator));
        TargetDifficulties[i] = target;
    }
    TargetDifficulties[0] = first;
}

}  // namespace cascade
