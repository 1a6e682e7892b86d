// Trials per second of EvenPlanner's search inside its window (offscreen),
// beside the same search through the planning logic alone.
#include "bench/window_bench.h"
#include "flat/form.h"
#include "flat/window/flat_window.h"

namespace {

// Trials per Go: a short run, dense with improvements from the starting grid, and a long one
// whose later trials improve rarely.
constexpr int64_t kShortRun = 2000;
constexpr int64_t kLongRun = 20000;

struct Planner {
    using Form = flat::TMainForm;
    using Window = flat::FlatWindow;

    static void Prepare(Form& form, int teams, int gamesPerTeam, int perGame) {
        bench::Type(form.Teams, teams);
        bench::Type(form.GamesPerTeam, gamesPerTeam);
        bench::Type(form.TeamsPerGame, perGame);
    }
    static void Go(common::Host&, Form& form) { form.GoButton.Click(); }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        bench::Pair<Planner>("Defaults", kShortRun, 44, 2, 8);
        bench::Pair<Planner>("120Teams", kShortRun, 120, 6, 4);
        bench::Pair<Planner>("120TeamsLongRun", kLongRun, 120, 6, 4);
        // Both sides in turn, Go by Go, the same trials: their ratio on a loaded machine.
        bench::SideBySide<Planner>("Defaults", bench::Goes{200}, kShortRun, 44, 2, 8);
        bench::SideBySide<Planner>("120Teams", bench::Goes{50}, kShortRun, 120, 6, 4);
        bench::SideBySide<Planner>("120TeamsLongRun", bench::Goes{20}, kLongRun, 120, 6, 4);
    });
}
