// The grid report and the score lines appended to the output memo.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace partial {

namespace {

// One character for a count: 0-9, then a-z for 10 to 35, "@" for 36, A-Y for 37 to 61, and
// "?" for anything else.
char CountDigit(int32_t n) {
    if (n >= 0 && n <= 9) return static_cast<char>('0' + n);
    if (n >= 10 && n <= 35) return static_cast<char>('a' + n - 10);
    if (n >= 36 && n <= 61) return static_cast<char>(n + 28);
    return '?';
}

// Appends an integer as printf's format (one conversion, "%.02d " or " %3d  ") prints it,
// without building a string of its own.
void AppendFormatted(std::string& line, const char* format, int32_t value) {
    char text[24];
    const int n = std::snprintf(text, sizeof text, format, value);
    line.append(text, static_cast<std::size_t>(std::max(n, 0)));
}

// The grid line's cell, as "%.02d " prints it (at least two digits, then a space), and the team
// row's number, as " %3d  " does: built in place for the numbers a grid holds, by printf for any
// other (a negative one).
void AppendCell(std::string& line, int32_t value) {
    if (value < 0) return AppendFormatted(line, "%.02d ", value);
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    if (end - text < 2) line += '0';
    line.append(text, end);
    line += ' ';
}

void AppendTeamNumber(std::string& line, int32_t value) {
    if (value < 0) return AppendFormatted(line, " %3d  ", value);
    char text[12];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    line.append(1 + static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, 3 - (end - text))), ' ');
    line.append(text, end);
    line += "  ";
}

char ColourLetter(int64_t slot) {
    return ColourAlphabet[common::Index(slot, ColourAlphabet.size())];
}

// The character of a team that plays in a game: "4", "3" or "2" for a team in that many of the
// first slots, otherwise the colour of its (last) slot.
char GameMark(const int32_t* row, int32_t slots, int32_t team, char mark) {
    auto holds = [&](int32_t slot) { return row[slot] == team; };
    if (slots >= 4 && holds(0) && holds(1) && holds(2) && holds(3)) return '4';
    if (slots >= 3 && holds(0) && holds(1) && holds(2)) return '3';
    if ((holds(0) && holds(1)) || (slots >= 3 && holds(1) && holds(2)) || (slots >= 3 && holds(0) && holds(2)))
        return '2';
    for (int32_t k = 0; k < slots; ++k)
        if (holds(k)) mark = ColourLetter(k);
    return mark;
}

}  // namespace

void TMainForm::ShowGrid(const TGrid& grid) {
    const int32_t slots = TeamsPerGame.Value();
    const int32_t teams = Teams.Value();
    const int32_t games = grid.Games();
    const bool sessionsTyped = !SessionLengthValues.empty();

    // The grid on one line: "01 05 09;  02 06 10;  ".
    std::string line;
    line.reserve(static_cast<std::size_t>(games) * (static_cast<std::size_t>(grid.Slots()) * 3 + 3));
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < grid.Slots(); ++s) AppendCell(line, row[s]);
        if (!line.empty()) line.pop_back();
        line += ";  ";
    }
    // A grid opens a report: what one update bracket writes, with the lines that follow it at
    // once (the score), is one report of the output.
    common::MemoUpdate report(GridMemo);
    GridMemo.Append(line);

    // A header that marks session (",") and day (";") boundaries above the team rows.
    auto sessionMark = [&](int32_t p) {
        int mark = 2;
        for (const TSession& session : Sessions)
            if (int64_t{session.LastGame} + 1 == p) mark = session.EndsDay ? 1 : 0;
        return mark;
    };
    std::string header = "Games";
    for (int32_t p = 6; p <= games - 3; ++p) {
        const int mark = sessionMark(p);
        header += mark == 0 ? " ," : mark == 1 ? " ;" : " ";
    }
    header += "Difficulty   #  ";
    if (slots < 0 || slots > static_cast<int32_t>(ColourAlphabet.size())) common::ThrowRangeError();
    header += ColourAlphabet.substr(0, static_cast<std::size_t>(slots));
    header += "  Who-plays-who";
    GridMemo.Append(header);

    // A space before the first game of every session: where each game's character stands.
    std::vector<int32_t> column(static_cast<std::size_t>(games) + 1, 0);
    if (sessionsTyped)
        for (const TSession& session : Sessions) {
            const int64_t g = int64_t{session.LastGame} + 1;
            if (g >= 0 && g < games) ++column[static_cast<std::size_t>(g)];
        }
    for (int32_t g = 0, at = 0; g <= games; ++g) {
        at += column[static_cast<std::size_t>(g)];
        column[static_cast<std::size_t>(g)] = at + g;
    }
    const auto width = static_cast<std::size_t>(column[static_cast<std::size_t>(games)]);

    // The game characters of every team, a row of `width` each: "-" on site, "." away, and the
    // teams of a game their mark.
    if (slots > grid.Slots() && games > 0) common::ThrowRangeError();
    const auto teamCount = static_cast<std::size_t>(std::max(teams, 0));
    std::string marks(teamCount * width, ' ');
    for (int32_t g = 0; g < games; ++g) {
        const uint8_t* onSite = OnSite.Row(g);
        if (OnSite.Columns() < teams) common::ThrowRangeError();
        char* at = marks.data() + column[static_cast<std::size_t>(g)];
        for (std::size_t t = 0; t < teamCount; ++t, at += width) *at = onSite[t] ? '-' : '.';
        const int32_t* cells = grid.Row(g);
        for (int32_t k = 0; k < slots; ++k)
            if (cells[k] >= 1 && cells[k] <= teams) {
                char& mark = marks[static_cast<std::size_t>(cells[k] - 1) * width + column[static_cast<std::size_t>(g)]];
                mark = GameMark(cells, slots, cells[k], mark);
            }
    }

    const char separator = host_.DecimalSeparator();
    std::string row;
    row.reserve(width + teamCount + 32);
    for (int32_t t = 1; t <= teams; ++t) {
        row.assign(marks, static_cast<std::size_t>(t - 1) * width, width);
        row += ' ';
        row += common::FormatReal(Difficulties[t - 1], 6, 2, separator);
        AppendTeamNumber(row, t);
        for (int32_t k = 0; k < slots; ++k)
            row += CountDigit(ColourCounts[common::Index(k, ColourCounts.size())][t - 1]);
        row += "  ";
        const int32_t* plays = Plays.Row(t - 1);
        if (Plays.Columns() < teams) common::ThrowRangeError();
        const std::size_t from = row.size();
        row.resize(from + teamCount);
        char* out = row.data() + from;
        for (int32_t u = 1; u <= teams; ++u)
            *out++ = u == t ? '\\' : plays[u - 1] == 0 ? '.' : CountDigit(plays[u - 1]);
        GridMemo.Append(row);
    }
}

std::string TMainForm::TimestampLine() { return "Timestamp: " + host_.DateTimeText(); }

void TMainForm::ShowScore(int32_t score, int64_t tries, int32_t shuffled) {
    std::string line = common::Sprintf(
        "Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d, TeamsOnSite %d, MaxOnSite %d)", score,
        TimesPlayedScore, PlaySelfScore, TimeOnSiteScore, TeamsOnSiteScore, MaxOnSite);
    if (LongestDay > 0) AppendFormatted(line += ". Longest day: ", "%d", LongestDay);
    if (ShortestNight < 2147483647) AppendFormatted(line += ". Shortest night: ", "%d", ShortestNight);
    line += ".";
    GridMemo.Append(line);
    if (ShowLongAndShort.Checked()) {
        GridMemo.Append("");
        GridMemo.Append(ShortNightsText);
        GridMemo.Append("");
        GridMemo.Append(LongDaysText);
    }
    line.assign("Tries to match: ");
    line += std::to_string(tries);
    line += " (shuffled ";
    AppendFormatted(line, "%d", shuffled);
    line += ')';
    GridMemo.Append(line);
    line.assign("Back-to-backs: ");
    line += BackToBackText;
    GridMemo.Append(line);
    GridMemo.Append(TimestampLine());
}

void TMainForm::ShowReadScore(int32_t score) {
    GridMemo.Append(common::Sprintf("Score: %d (TimesPlayed %d, PlaySelf %d, TimeOnSite %d)", score,
                                    TimesPlayedScore, PlaySelfScore, TimeOnSiteScore));
    GridMemo.Append("Back-to-backs: " + BackToBackText);
    GridMemo.Append(TimestampLine());
    GridMemo.Append("");
}

}  // namespace partial
