// Trials per second of LadderPlanner's Go Team inside its window (offscreen),
// beside the same search through the planning logic alone.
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
        bench::Pair<Planner>("Defaults", kBatch, 20, 6);
        bench::Pair<Planner>("120Teams", kBatch, 120, 9);
    });
}
