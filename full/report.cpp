// The grid report and the score lines appended to the output memo.
#include <charconv>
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

// A number as "%*d" prints it in `width` columns.
void AppendRightAligned(std::string& line, int32_t value, int width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < width) line.append(static_cast<std::size_t>(width - length), ' ');
    line.append(digits, end);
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
    if (teams <= 0) return;
    // The marks of every team in every game, one game at a time rather than one team at a time.
    const std::size_t width = static_cast<std::size_t>(games);
    std::string& marks = reportMarks_;
    marks.assign(static_cast<std::size_t>(teams) * width, '.');
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        const uint8_t* onSite = OnSite.Row(g);
        for (int32_t t = 0; t < teams; ++t)
            if (onSite[t]) marks[static_cast<std::size_t>(t) * width + static_cast<std::size_t>(g)] = '-';
        for (int32_t s = 0; s < kSlots; ++s) {
            const int32_t t = row[s];
            if (t < 1 || t > teams) continue;
            int held = 0;
            char mark = '.';
            for (int32_t k = 0; k < kSlots; ++k)
                if (row[k] == t) {
                    ++held;
                    mark = kSlotLetters[k];
                }
            if (held >= 2) mark = static_cast<char>('0' + held);
            marks[static_cast<std::size_t>(t - 1) * width + static_cast<std::size_t>(g)] = mark;
        }
    }
    for (int32_t t = 1; t <= teams; ++t) {
        line.assign(marks, static_cast<std::size_t>(t - 1) * width, width);
        line += "  ";
        AppendRightAligned(line, t, 3);
        line += "  ";
        for (const int32_t count : {RedCount[t - 1], BlueCount[t - 1], YellowCount[t - 1]}) AppendRightAligned(line, count, 1);
        line += "  ";
        const int32_t* plays = Plays.Row(t - 1);
        for (int32_t j = 1; j <= teams; ++j) {
            const int32_t count = plays[j - 1];
            line += j == t ? '\\' : count == 0 ? '.' : count < 10 && count > 0 ? static_cast<char>('0' + count) : common::DigitChar(count);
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
