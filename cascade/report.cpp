// The grid report and the score lines appended to the results memo.
#include <algorithm>
#include <string>
#include <vector>

#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace cascade {

namespace {

// The character a team shows in a game: "3" or "2" for a team in that many slots, else the
// colour of its slot, else ".".
char GameMark(const int32_t* row, int32_t team) {
    const bool r = row[0] == team, b = row[1] == team, y = row[2] == team;
    if (r && b && y) return '3';
    if ((r && b) || (b && y) || (r && y)) return '2';
    if (r) return 'R';
    if (b) return 'B';
    if (y) return 'Y';
    return '.';
}

// A count of meetings as one character: "0" to "9", then on through the characters that
// follow "9" (":" for 10, ";" for 11, …) up to "~" for 78. Past "~" the character table holds
// control codes and characters that a fixed-pitch memo shows in no column or in two, so every
// larger count shows as "*": one column, and the team lines stay aligned.
constexpr int32_t kLastPrintableCount = '~' - '0';

char CountChar(int32_t count) {
    if (count < 0 || count > kLastPrintableCount) return '*';
    return static_cast<char>('0' + count);
}

}  // namespace

void TMainForm::ShowGrid(const TGames& grid) {
    const int32_t teams = Teams.Value();
    const int32_t games = grid.Games();

    // The schedule on one line: "01 02 04;  02 03 05;  ".
    std::string line;
    line.reserve(static_cast<std::size_t>(games) * 13);
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        line += common::Sprintf("%.02d %.02d %.02d;  ", row[0], row[1], row[2]);
    }
    // A grid opens a report: what one update bracket writes, with the lines that follow it at
    // once (the score), is one report of the output.
    common::MemoUpdate report(GridMemo);
    GridMemo.Append(line);

    // One line per team: its mark in every game, its mean opponent, its number, its colour
    // counts and whom it plays how often. The marks are set game by game.
    if (Plays.Rows() < teams || Plays.Columns() < teams) common::ThrowRangeError();
    std::vector<std::string> rows(static_cast<std::size_t>(std::max(teams, 0)));
    for (std::string& row : rows) {
        row.reserve(static_cast<std::size_t>(games) + static_cast<std::size_t>(teams) + 32);
        row.assign(static_cast<std::size_t>(games), '.');
    }
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* cells = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s)
            if (cells[s] >= 1 && cells[s] <= teams)
                rows[static_cast<std::size_t>(cells[s] - 1)][static_cast<std::size_t>(g)] = GameMark(cells, cells[s]);
    }
    const char separator = host_.DecimalSeparator();
    for (int32_t t = 1; t <= teams; ++t) {
        std::string& row = rows[static_cast<std::size_t>(t - 1)];
        row += "  ";
        row += common::FormatReal(Difficulties[t - 1], 4, 1, separator);
        row += common::Sprintf(" %3d  %1d%1d%1d  ", t, RedCount[t - 1], BlueCount[t - 1], YellowCount[t - 1]);
        const int32_t* plays = Plays.Row(t - 1);
        for (int32_t j = 1; j <= teams; ++j) {
            if (j == t && plays[j - 1] == 0) row += '\\';
            else row += CountChar(plays[j - 1]);
        }
        GridMemo.Append(row);
        row = std::string();
    }
}

void TMainForm::ShowScore(int32_t score, int64_t shuffled) {
    GridMemo.Append(common::Sprintf("Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d)", score,
                                    TimesPlayedScore, PlaySelfScore, TimeOnSiteScore));
    GridMemo.Append("Tries to match: " + std::to_string(Tries) + " (shuffled " + std::to_string(shuffled) + ")");
    GridMemo.Append("Back-to-backs: " + BackToBackText);
    GridMemo.Append("Timestamp: " + host_.DateTimeText());
}

}  // namespace cascade
