// Trials per second of PartialPlanner's search inside its window (offscreen),
// beside the same search through the planning logic alone.
#include "bench/window_bench.h"
#include "partial/form.h"
#include "partial/window/partial_window.h"

namespace {

constexpr int64_t kBatch = 2000;

struct Planner : bench::TeamsAndGames<partial::TMainForm, partial::PartialWindow> {
    static void Go(common::Host&, Form& form) { form.GoButton.Click(); }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        // About a second a side on an idle machine; both sides make the same trials.
        bench::Pair<Planner>("Defaults", bench::Goes{120}, kBatch, 31, 9);
        bench::Pair<Planner>("120Teams", bench::Goes{14}, kBatch, 120, 9);
        bench::SideBySide<Planner>("Defaults", bench::Goes{120}, kBatch, 31, 9);
        bench::SideBySide<Planner>("120Teams", bench::Goes{14}, kBatch, 120, 9);
        // A search that has settled (as an organiser's runs for minutes): few improvements, few
        // reports.
        bench::SideBySide<Planner>("DefaultsSettled", bench::WarmUp{300000}, bench::Goes{15}, 20000, 31, 9);
        bench::SideBySide<Planner>("120TeamsSettled", bench::WarmUp{300000}, bench::Goes{10}, 20000, 120, 9);
    });
}
