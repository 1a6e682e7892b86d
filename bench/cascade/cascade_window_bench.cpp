// Trials per second of LadderPlanner's Go Team inside its window (offscreen),
// beside the same search through the planning logic alone, and both in turn with their ratio.
#include "bench/window_bench.h"
#include "cascade/form.h"
#include "cascade/window/cascade_window.h"

namespace {

constexpr int64_t kBatch = 2000;

struct Planner : bench::TeamsAndGames<cascade::TMainForm, cascade::CascadeWindow> {
    static void Go(common::Host& host, Form& form) { common::Dispatch(host, [&form] { form.GoTeamButton.Click(); }); }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        // Both sides run as many Goes, so they make the same trials on grids as settled.
        bench::Pair<Planner>("Defaults", bench::Goes{200}, kBatch, 20, 6);
        bench::Pair<Planner>("120Teams", bench::Goes{20}, kBatch, 120, 9);
        // Go by Go in turn, each side timed alike, and their ratio.
        bench::SideBySide<Planner>("Defaults", bench::Goes{200}, kBatch, 20, 6);
        bench::SideBySide<Planner>("120Teams", bench::Goes{20}, kBatch, 120, 9);
        bench::SideBySide<Planner>("DefaultsSettled", bench::WarmUp{300000}, bench::Goes{15}, 20000, 20, 6);
    });
}
