// The grid report and the lines that follow it after an improvement and after a Tidy Up,
// appended to the output memo.
#include <algorithm>
#include <string>
#include <vector>

#include "common/checked.h"
#include "common/digits.h"
#include "common/text.h"
#include "form.h"

namespace ring {

using common::DigitChar;

void TMainForm::ShowGrid(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    const int64_t rings = RingCount();
    const int64_t length = grid.Games();
    if (grid.Slots() != 3 && length > 0) common::ThrowRangeError();
    if (teams > Plays.Rows() || teams > GamesCount.Size()) common::ThrowRangeError();

    // The grid on one line, rounds set apart by two blanks: "01 02 03; 04 05 06;  ".
    const char* format = teams < 100 ? "%.02d %.02d %.02d; " : "%.03d %.03d %.03d; ";
    std::string line;
    line.reserve(static_cast<std::size_t>(length) * 13);
    for (int64_t i = 0; i < length; ++i) {
        const int32_t* row = grid.Row(i);
        line += common::Sprintf(format, row[0], row[1], row[2]);
        if ((i + 1) % rings == 0) line += ' ';
    }
    // A grid opens a report: what one update bracket writes, with the lines that follow it at
    // once (the score), is one report of the output.
    common::MemoUpdate report(GridMemo);
    GridMemo.Append(line);

    // One line per player: a mark per round ("." away, its ring when it plays once, "X" when
    // it plays twice in the round), its number and games count, then whom it meets how often.
    // The marks of all players, round by round, filled game by game in playing order.
    const auto rounds = static_cast<std::size_t>((length - 1) / rings + 1);
    std::vector<std::string> marks(static_cast<std::size_t>(std::max(teams, 0)), std::string(rounds, '.'));
    for (int64_t i = 0; i < length; ++i) {
        const int32_t* row = grid.Row(i);
        const auto round = static_cast<std::size_t>(i / rings);
        for (int k = 0; k < 3; ++k) {
            const int32_t t = row[k];
            if (t < 1 || t > teams || (k > 0 && row[0] == t) || (k > 1 && row[1] == t)) continue;  // once a game
            char& mark = marks[static_cast<std::size_t>(t - 1)][round];
            const int fills = (row[0] == t) + (row[1] == t) + (row[2] == t);
            if (fills >= 2 || mark != '.') mark = 'X';
            else mark = DigitChar(common::Checked32(i % rings + 1));
        }
    }
    for (int32_t t = 1; t <= teams; ++t) {
        std::string text = common::Sprintf("%s  %3d  %1d  ", marks[static_cast<std::size_t>(t - 1)].c_str(), t,
                                           GamesCount[t - 1]);
        text.reserve(text.size() + static_cast<std::size_t>(teams));
        const int32_t* plays = Plays.Row(t - 1);
        for (int32_t j = 1; j <= teams; ++j)
            text += j == t ? '\\' : plays[j - 1] == 0 ? '.' : DigitChar(plays[j - 1]);
        GridMemo.Append(text);
    }
}

void TMainForm::ShowImprovement(int32_t score, int64_t tries, int32_t shuffled) {
    GridMemo.Append(common::Sprintf("Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d)", score, TimesPlayedScore,
                                    PlaySelfScore, TimeOnSiteScore));
    GridMemo.Append("Tries to match: " + std::to_string(tries) + " (shuffled " + std::to_string(shuffled) + ")");
    GridMemo.Append("Plays within the same group of games: " + SameGroupText);
    GridMemo.Append("Back-to-backs: " + BackToBackText);
    GridMemo.Append("Timestamp: " + host_.DateTimeText());
}

void TMainForm::ShowTidy(int32_t score) {
    GridMemo.Append("Score: " + std::to_string(score));
    GridMemo.Append("Back-to-backs: " + BackToBackText);
    GridMemo.Append("");
}

}  // namespace ring
