// The grid report and the score lines appended to the output memo.
#include <string>

#include "common/checked.h"
#include "common/digits.h"
#include "common/text.h"
#include "form.h"

namespace full {

namespace {

// A team number as "%.02d" prints it: at least two digits.
void AppendTeam(std::string& line, int32_t team) {
    if (team >= 0 && team <= 99) {
        line += static_cast<char>('0' + team / 10);
        line += static_cast<char>('0' + team % 10);
    } else {
        line += common::Sprintf("%.02d", team);
    }
}

constexpr char kSlotLetters[kSlots] = {'R', 'B', 'Y'};

}  // namespace

void TMainForm::ShowGrid(const TGrid& grid) {
    const int32_t teams = Teams.Value();
    const int32_t games = grid.Games();

    // The grid on one line: "01 02 04; 02 03 05; ".
    std::string line;
    line.reserve(static_cast<std::size_t>(games) * 10);
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < kSlots; ++s) {
            AppendTeam(line, row[s]);
            line += s + 1 < kSlots ? " " : "; ";
        }
    }
    // A grid opens a report: what one update bracket writes, with the lines that follow it at
    // once (the score), is one report of the output.
    common::MemoUpdate report(GridMemo);
    GridMemo.Append(line);

    // One line per team: its mark in every game, its colour counts and whom it meets how often.
    if (teams > 0 && (Plays.Columns() < teams || (games > 0 && OnSite.Columns() < teams))) common::ThrowRangeError();
    for (int32_t t = 1; t <= teams; ++t) {
        line.clear();
        for (int32_t g = 0; g < games; ++g) {
            const int32_t* row = grid.Row(g);
            int held = 0;
            char mark = '.';
            for (int32_t s = 0; s < kSlots; ++s)
                if (row[s] == t) {
                    ++held;
                    mark = kSlotLetters[s];
                }
            if (held >= 2) mark = static_cast<char>('0' + held);
            else if (held == 0 && OnSite(g, t - 1)) mark = '-';
            line += mark;
        }
        line += common::Sprintf("  %3d  %1d%1d%1d  ", t, RedCount[t - 1], BlueCount[t - 1], YellowCount[t - 1]);
        const int32_t* plays = Plays.Row(t - 1);
        for (int32_t j = 1; j <= teams; ++j) {
            const int32_t count = plays[j - 1];
            line += j == t ? '\\' : count == 0 ? '.' : common::DigitChar(count);
        }
        GridMemo.Append(line);
    }
}

void TMainForm::ShowScore(int32_t score, int64_t tries, int32_t moves) {
    GridMemo.Append(common::Sprintf(
        "Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d, TeamsOnSite %d, MaxOnSite %d)", score,
        TimesPlayedScore, PlaySelfScore, TimeOnSiteScore, TeamsOnSiteScore, MaxOnSite));
    GridMemo.Append("Tries to match: " + std::to_string(tries) + " (shuffled " + std::to_string(moves) + ")");
    GridMemo.Append("Back-to-backs: " + BackToBackText);
    GridMemo.Append("Timestamp: " + host_.DateTimeText());
    GridMemo.Append("");
}

}  // namespace full
