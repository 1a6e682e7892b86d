// Read: a chart pasted into the input memo (one line per team, one character per game, the
// character naming the team's colour slot) becomes the grid, scored and reported.
#include <cctype>

#include "common/checked.h"
#include "common/busy_cursor.h"
#include "form.h"

namespace partial {

namespace {

constexpr int32_t kNoSlot = -1;

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The slot a chart letter names, or kNoSlot for a team that plays without a named slot.
// Letters follow the report's colour alphabet (R, B, G, Y, C, M, P, O, W, A, …), so that a
// report's own team rows read back into the grid they show. Up to 26 teams per game the
// letters are read in either case, as spreadsheets often write them; beyond that the lower
// case letters are colours of their own. In games of two or three a "Y" is the third colour,
// as "G/Y"; R, B and G always name their slot, even one the game lacks.
int32_t SlotOfLetter(char letter, int32_t slots) {
    if (slots <= 26) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (letter == 'Y' && slots < 4) return 2;
    const auto slot = ColourAlphabet.find(letter);
    if (slot == std::string_view::npos) return kNoSlot;
    if (slot <= 2 || slot < static_cast<std::size_t>(slots)) return static_cast<int32_t>(slot);
    return kNoSlot;
}

// Removes every `unwanted` character from every line, storing changed lines back; `row`
// follows the line at hand.
void StripCharacter(common::Memo& memo, char unwanted, int64_t& row) {
    common::MemoUpdate update(memo);
    for (std::size_t i = 0; i < memo.Count(); ++i) {
        row = static_cast<int64_t>(i);
        if (memo.Line(i).find(unwanted) == std::string::npos) continue;
        std::string line(memo.Line(i));
        std::erase(line, unwanted);
        memo.ReplaceLine(i, std::move(line));
    }
}

struct Entry {
    int32_t team;
    char letter;
};

}  // namespace

void TMainForm::ReadButtonClick() {
    common::BusyCursor busy(host_, busyDepth_, LongSetup());
    const int32_t slots = TeamsPerGame.Value();
    if (InputMemo.Count() < static_cast<std::size_t>(std::max(Teams.Value(), 0)))
        Teams.SetValue(static_cast<int32_t>(std::min<std::size_t>(InputMemo.Count(), 2147483647)));
    const int32_t games = SizeArrays();

    int64_t row = 0;
    int64_t column = -1;
    try {
        StripCharacter(InputMemo, '\t', row);

        const std::size_t teamLines = std::min<std::size_t>(static_cast<std::size_t>(std::max(Teams.Value(), 0)), InputMemo.Count());
        std::vector<Entry> found;
        found.reserve(static_cast<std::size_t>(std::max(slots, 0)));
        for (int32_t c = 0; c < games; ++c) {
            column = c;
            found.clear();
            for (std::size_t i = 0; i < teamLines; ++i) {
                const std::string_view line = InputMemo.Line(i);
                if (line.size() <= static_cast<std::size_t>(c) || !IsLetterOrDigit(line[static_cast<std::size_t>(c)])) continue;
                if (found.size() < static_cast<std::size_t>(std::max(slots, 0)))
                    found.push_back({static_cast<int32_t>(i) + 1, line[static_cast<std::size_t>(c)]});
                else
                    GridMemo.Append("Game " + std::to_string(c) + " has too many teams!");
            }
            for (const Entry& entry : found) {
                row = entry.team - 1;
                const int32_t slot = SlotOfLetter(entry.letter, slots);
                if (slot != kNoSlot) Grid(c, slot) = entry.team;
            }
        }
    } catch (const common::RangeError&) {
        host_.ShowMessage("Range check error. row: " + std::to_string(row) + "; col: " + std::to_string(column) + ".");
    }

    ReadSessionsAndWeights();
    const int32_t score = ScoreGrid(Grid);
    CountPlays(Grid);
    GridMemo.Append("");
    ShowGrid(Grid);
    ShowReadScore(score);
}

void TMainForm::RemoveTabsButtonClick() {
    int64_t row = 0;
    StripCharacter(InputMemo, '\t', row);
}

void TMainForm::RemoveSpacesButtonClick() {
    int64_t row = 0;
    StripCharacter(InputMemo, ' ', row);
}

void TMainForm::ClearPasteReadButtonClick() {
    // The clipboard is fetched first, so a paste the host refuses leaves the memo as it was.
    std::string pasted = host_.ClipboardText();
    InputMemo.Clear();
    InputMemo.SetText(pasted);
    ReadButtonClick();
}

}  // namespace partial
