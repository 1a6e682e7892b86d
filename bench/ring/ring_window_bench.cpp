// Trials per second of CirclePlanner's Go team inside its window (offscreen), beside the same
// search through the planning logic alone (in separate runs, and side by side in one run);
// and a large Setup's report shown in the window's editable memo, beside the logic alone.
#include "bench/window_bench.h"
#include "ring/form.h"
#include "ring/window/ring_window.h"

namespace {

constexpr int64_t kBatch = 2000;

struct Planner {
    using Form = ring::TMainForm;
    using Window = ring::RingWindow;

    static void Prepare(Form& form, int players, int games, int rings) {
        bench::Type(form.Teams, players);
        bench::Type(form.GamesPerTeam, games);
        bench::Type(form.Rings, rings);
        form.SetupButton.Click();
    }
    static void Go(common::Host&, Form& form) { form.GoTeamButton.Click(); }
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWindowBenchmarks(argc, argv, [] {
        bench::Pair<Planner>("Defaults", kBatch, 40, 6, 5);
        bench::Pair<Planner>("120Players4Rings", kBatch, 120, 6, 4);
        // The same Goes on both sides, in turn, from Setup and on a settled search: the ratio
        // of a search whose trials are cheap, where the window's pump weighs most.
        bench::SideBySide<Planner>("Defaults", bench::Goes{100}, kBatch, 40, 6, 5);
        bench::SideBySide<Planner>("120Players4Rings", bench::Goes{100}, kBatch, 120, 6, 4);
        bench::SideBySide<Planner>("DefaultsSettled", bench::WarmUp{300000}, bench::Goes{15}, 20000, 40, 6, 5);
        bench::SideBySide<Planner>("120Players4RingsSettled", bench::WarmUp{300000}, bench::Goes{15}, 20000, 120, 6, 4);
        // Goes as long as a user's (a fifth of a second each, not a few milliseconds): what each
        // Go costs the window apart from its trials (buttons enabled and disabled, the cursor)
        // no longer counts as much as a whole search.
        bench::SideBySide<Planner>("DefaultsSettledLongGoes", bench::WarmUp{300000}, bench::Goes{5}, 600000, 40, 6, 5);
        bench::SideBySide<Planner>("120Players4RingsSettledLongGoes", bench::WarmUp{300000}, bench::Goes{5}, 600000, 120, 6, 4);
        bench::SetupReport<Planner>("3000Players", bench::Goes{3}, 3000, 6, 5);
    });
}
