// Go's moves: swaps of whole games, of teams between games or of teams within a game, anywhere
// or only among the cells the Shuffle setting allows, mirrored when the grid is symmetric. They
// read only the settings given and draw only from the generator given, so that a search on
// another thread can make its own.
#pragma once

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "common/random.h"
#include "form.h"

namespace partial {

// Raised when the Shuffle subset leaves no two cells to exchange.
class NothingToShuffle : public common::RuntimeError {
public:
    using common::RuntimeError::RuntimeError;
};

enum What { kWholeGames = 0, kTeamsBetweenGames = 1, kTeamsWithinGame = 2 };

enum ShuffleMode { kAll = 0, kTopTeams, kBottomTeams, kFirstGames, kLastGames, kMiddleGames };

// What a move reads of the form, as Go read it.
struct MoveSettings {
    int what = kTeamsBetweenGames;  // RadioWhat
    int shuffle = kAll;             // Shuffle
    int64_t n = 0;                  // ShuffleSpin
    int64_t teams = 0;
    bool symmetric = false;
    // What NothingToShuffle says, in the captions the form shows for these settings (empty
    // where a setting names no item: refusing a move then fails as reading that caption does).
    std::string nothingToShuffle;
    bool read = false;  // made by ReadMoveSettings

    // Whether both make the same moves (the message follows from the rest).
    bool SameMoves(const MoveSettings& o) const {
        return what == o.what && shuffle == o.shuffle && n == o.n && teams == o.teams && symmetric == o.symmetric;
    }
};

// The subset of cells a restricted move may touch, as the Shuffle setting names it.
struct Subset {
    int mode;
    int64_t n;
    int64_t teams;
    int64_t games;

    bool ByGames() const { return mode >= kFirstGames; }
    bool Eligible(const TGrid& grid, int64_t r, int64_t c) const {
        switch (mode) {
            case kTopTeams: return grid(r, c) <= n;  // an empty slot counts
            case kBottomTeams: return grid(r, c) >= teams - n;
            case kFirstGames: return r < n;
            case kLastGames: return r >= games - n;
            case kMiddleGames: return (games - n) / 2 <= r && r <= (games + n) / 2;
            default: return true;
        }
    }
    // With "first 1 games" a between-game partner may come from any other game.
    bool AnyPartner() const { return mode == kFirstGames && n == 1; }
    bool PartnerEligible(const TGrid& grid, int64_t r, int64_t c) const {
        return AnyPartner() || Eligible(grid, r, c);
    }
    // The eligible games of a game subset, as a range clipped to the grid.
    std::pair<int64_t, int64_t> GameRange() const;
};

// The settings as the form shows them now, for moves of kind `what`; `settings` is left as it is
// where it already makes the same moves (so that a search may ask at every trial).
void ReadMoveSettings(const TMainForm& form, int what, MoveSettings& settings);

// Raises NothingToShuffle for a subset without two cells to swap.
[[noreturn]] void RefuseMove(const MoveSettings& settings);

// Whether some eligible partner exists for the first cell (r1, c1), without drawing.
bool HasPartner(const TGrid& grid, const Subset& subset, int what, int64_t r1, int64_t c1);
// Whether any eligible pair of cells exists in the grid; without one the draws would never end.
bool HasEligiblePair(const TGrid& grid, const Subset& subset, int what);

// One move on `grid`, drawn from `random`, telling `touch(game)` of each game before it changes
// it (a game the grid lacks fails before that, as the move itself would).
template <class Touch>
void MakeMove(TGrid& grid, common::Random& random, const MoveSettings& settings, Touch&& touch) {
    const auto touching = [&](int64_t game) {
        grid.Row(game);
        touch(game);
    };
    const int what = settings.what;
    const int32_t games = grid.Games();
    if (settings.shuffle == kAll) {
        switch (what) {
            case kWholeGames: {
                const int32_t a = random.Below(games);
                int32_t b = random.Below(games - 1);
                if (b >= a) ++b;
                touching(a);
                touching(b);
                grid.SwapRows(a, b);
                return;
            }
            case kTeamsBetweenGames: {
                const int32_t a = random.Below(games);
                int32_t b = random.Below(games - 1);
                if (b >= a) ++b;
                // Each slot is drawn from a game that must exist (with one game, b lies past the grid).
                grid.Row(a);
                const int32_t x = random.Below(grid.Slots());
                grid.Row(b);
                const int32_t y = random.Below(grid.Slots());
                touching(a);
                touching(b);
                grid.SwapCells(a, b, x, y);
                return;
            }
            case kTeamsWithinGame: {
                const int32_t a = random.Below(games);
                const int32_t x = random.Below(grid.Slots());
                int32_t y = random.Below(grid.Slots() - 1);
                if (y >= x) ++y;
                touching(a);
                grid.SwapCells(a, a, x, y);
                return;
            }
            default: return;
        }
    }

    const Subset subset{settings.shuffle, settings.n, settings.teams, games};
    if (!HasEligiblePair(grid, subset, what)) RefuseMove(settings);
    int32_t r1, c1, r2, c2;
    do {
        do {
            r1 = random.Below(games);
            c1 = random.Below(grid.Slots());
        } while (!subset.Eligible(grid, r1, c1));
    } while (!HasPartner(grid, subset, what, r1, c1));
    do {
        if (what == kTeamsWithinGame) {
            r2 = r1;
            do c2 = random.Below(grid.Slots());
            while (c2 == c1);
        } else {
            do r2 = random.Below(games);
            while (r2 == r1);
            c2 = random.Below(grid.Slots());
        }
    } while (!subset.PartnerEligible(grid, r2, c2));

    touching(r1);
    touching(r2);
    if (what == kWholeGames) grid.SwapRows(r1, r2);
    else grid.SwapCells(r1, r2, c1, c2);
    if (settings.symmetric) {
        const int32_t mirror = games - 1;
        touching(mirror - r1);
        touching(mirror - r2);
        grid.SwapCells(mirror - r1, mirror - r2, c1, c2);
    }
}

}  // namespace partial
