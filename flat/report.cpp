// The grid lines, and Show plays: the grid tidied into a standard form (each game ordered by
// where its teams last play, teams renumbered by first appearance, each game sorted), written
// with its score and a who-plays-whom table.
#include <charconv>

#include "busy_cursor.h"
#include "common/checked.h"
#include "common/text.h"
#include "form.h"

namespace flat {

namespace {

// The most place-against-place comparisons Show plays takes on: a few seconds' work.
constexpr double kShowComparisons = 2e9;

// "%.02d ": at least two digits, zero-padded, and a space.
void AppendPlace(std::string& line, int32_t number) {
    if (number >= 0 && number < 10) {
        line += '0';
        line += static_cast<char>('0' + number);
    } else if (number >= 10) {
        char digits[16];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    } else {
        line += common::Sprintf("%.02d", number);
    }
    line += ' ';
}

}  // namespace

void TMainForm::ShowGrid(const TGrid& grid) {
    common::MemoUpdate update(GridMemo);
    std::string line;
    for (int32_t g = 0; g < grid.Games(); ++g) {
        line.clear();
        const int32_t* row = grid.Row(g);
        for (int32_t s = 0; s < grid.Slots(); ++s) AppendPlace(line, row[s]);
        GridMemo.Append(line);
    }
}

int32_t TMainForm::LastAppearance(int32_t number) const {
    // Walks back from the last game and stops one game before the one that holds the number;
    // game 0 is never looked at.
    int32_t game = Grid.Games() - 1;
    bool found = false;
    while (game > 0 && !found) {
        const int32_t* row = Grid.Row(game);
        for (int32_t s = 0; s < Grid.Slots(); ++s)
            if (row[s] == number) found = true;
        --game;
    }
    return game;
}

void TMainForm::SwapSlots(int32_t game, int32_t slotA, int32_t slotB) { Grid.SwapCells(game, game, slotA, slotB); }

void TMainForm::ShowButtonClick() {
    const int32_t teams = Teams.Value();
    const int32_t perGame = TeamsPerGame.Value();
    // A grid that no longer fits the sizes is refused before anything changes.
    if (teams < 0) common::ThrowRangeError();
    CheckGridFits(Grid, teams, perGame);
    CheckMeetingBytes(int64_t{teams} + 1);
    // The tidy and the table compare every two places of a game: games of tens of thousands
    // of places would hold the window for minutes, or for ever.
    const double comparisons = double(Grid.Games()) * double(Grid.Slots()) * double(Grid.Slots());
    if (comparisons > kShowComparisons)
        throw common::RuntimeError("Show plays compares every two places of a game, and games of " +
                                   std::to_string(Grid.Slots()) +
                                   " places are too many to compare in reasonable time. Press Go with fewer "
                                   "Teams per game.");

    BusyCursor busy(*this);
    GoButton.SetEnabled(false);
    GridTeams = teams;
    const int32_t games = Grid.Games();
    const int32_t places = Grid.Slots();

    // Order each game by where its numbers last play. Exchanges within a game move no number
    // to another game, so the walk's results hold for the whole step: find them once.
    common::Table<int32_t> last(int64_t{teams} + 2);
    for (int32_t g = 1; g < games; ++g) {
        const int32_t* row = Grid.Row(g);
        for (int32_t s = 0; s < places; ++s) last[row[s]] = g - 1;
    }
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = Grid.Row(g);
        for (int32_t j = 0; j < places; ++j)
            for (int32_t k = j + 1; k < places; ++k)
                if (last[row[j]] > last[row[k]]) SwapSlots(g, j, k);
    }

    ++gridRevision_;
    // Renumber the teams by first appearance; the bye keeps its number.
    common::Table<int32_t> renumber(int64_t{teams} + 2);
    int32_t next = 0;
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = Grid.Row(g);
        for (int32_t s = 0; s < places; ++s)
            if (row[s] <= teams && renumber[row[s]] == 0) renumber[row[s]] = ++next;
    }
    renumber[int64_t{teams} + 1] = common::Add(teams, 1);
    for (int32_t g = 0; g < games; ++g) {
        int32_t* row = Grid.Row(g);
        for (int32_t s = 0; s < places; ++s) row[s] = renumber[row[s]];
    }

    // Sort each game.
    for (int32_t g = 0; g < games; ++g) {
        const int32_t* row = Grid.Row(g);
        for (int32_t j = 0; j < places; ++j)
            for (int32_t k = j + 1; k < places; ++k)
                if (row[j] > row[k]) SwapSlots(g, j, k);
    }

    {
        common::MemoUpdate update(GridMemo);
        ShowGrid(Grid);
        const int32_t score = ScoreGrid(Grid);
        GridMemo.Append("Score: " + std::to_string(score));
        GridMemo.Append("Back-to-backs: " + BackToBackText);
        GridMemo.Append("");

        // Who plays whom: a row per team, and one for the bye when it meets anything. The
        // diagonal shows twice the pairs of places of one game that hold the same number, or a
        // backslash when there are none.
        const TPlays plays = CountPlays(Grid);
        const int64_t bye = teams;  // row and column of number N + 1
        bool byeMeets = false;
        for (int64_t c = 0; c <= bye; ++c)
            if (int64_t{plays(bye, c)} + plays(c, bye) > 0) byeMeets = true;
        const int64_t rows = byeMeets ? bye + 1 : bye;
        std::string line;
        char digits[24];
        for (int64_t r = 0; r < rows; ++r) {
            line = common::Sprintf("%.02d: ", static_cast<int>(r + 1));
            const int32_t* row = plays.Row(r);
            for (int64_t c = 0; c < rows; ++c) {
                if (c == r && row[r] == 0) {
                    line += '\\';
                } else {
                    const int64_t meetings = int64_t{row[c]} + plays(c, r);
                    line.append(digits, std::to_chars(digits, digits + sizeof digits, meetings).ptr);
                }
            }
            GridMemo.Append(line);
        }
    }
    GoButton.SetEnabled(true);
}

}  // namespace flat
