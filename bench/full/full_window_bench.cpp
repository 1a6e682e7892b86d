// Trials per second of FullPlanner's Go team inside its window (offscreen), beside the same
// search through the planning logic alone; and a large Setup's report (3000 teams: about 39 MB)
// shown in the window's editable memo, beside the logic alone.
#include "bench/window_bench.h"
#include "full/form.h"
#include "full/window/full_window.h"

namespace {

constexpr int64_t kBatch = 2000;

struct Planner : bench::TeamsAndGames<full::TMainForm, full::FullWindow> {
    static void Go(common::Host&, Form& form) { form.GoTeamButton.Click(); }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        bench::Pair<Planner>("Defaults", kBatch, 24, 10);
        bench::Pair<Planner>("120Teams", kBatch, 120, 9);
        // The same Goes on both sides, in turn: the window's ratio unswayed by a machine that
        // other work slows between two separate runs.
        bench::SideBySide<Planner>("Defaults", bench::Goes{200}, kBatch, 24, 10);
        bench::SideBySide<Planner>("120Teams", bench::Goes{40}, kBatch, 120, 9);
        bench::SetupReport<Planner>("3000Teams", bench::Goes{3}, 3000, 10);
    });
}
