// Trials per second of CirclePlanner's Go team inside its window (offscreen), beside the same
// search through the planning logic alone; and a large Setup's report shown in the window's
// editable memo, beside the logic alone.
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
        bench::SetupReport<Planner>("3000Players", bench::Goes{3}, 3000, 6, 5);
    });
}
