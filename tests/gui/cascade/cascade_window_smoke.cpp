// Opens LadderPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go Team ended by Stop, and optionally saves a picture of
// the window: cascade_window_smoke [--screenshot FILE.png] [--page N].
#include "tests/gui/gui_test_support.h"
#include <cstdio>
#include <string>

#include <QApplication>
#include <QPushButton>

#include "cascade/form.h"
#include "cascade/window/cascade_window.h"
#include "tests/gui/window_smoke.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    gui_test::SmokeWindow<cascade::TMainForm, cascade::CascadeWindow> smoke(gui_test::ReadSmokeArgs());

    auto* setup = smoke.Button("SetupButton");
    auto* goTeam = smoke.Button("GoTeamButton");
    auto* goGame = smoke.Button("GoGameButton");
    auto* stop = smoke.Button("StopButton");
    if (!smoke.Found({setup, goTeam, goGame, stop})) return 1;
    // The buttons as the organiser sees them, step by step.
    auto expect = [&](const char* step, bool goEnabled, const char* caption) {
        if (goTeam->isEnabled() != goEnabled || goGame->isEnabled() != goEnabled ||
            gui_test::Caption(stop) != QLatin1String(caption))
            smoke.wrongStates.push_back(std::string(step) + ": Go " + (goTeam->isEnabled() ? "enabled" : "disabled") +
                                        ", Stop reads \"" + gui_test::Caption(stop).toStdString() + "\"");
    };

    smoke.Run([&] {
        expect("at start", false, "Stop");
        setup->click();
        expect("after Setup", true, "Stop");
        if (smoke.args.page >= 0) smoke.form.PageControl1.SetActivePage(smoke.args.page);
        // Picture and Stop come while the search runs.
        smoke.WhileSearching(stop, [&] {
            expect("during Go Team", false, "Stop Team");
            stop->click();
        });
        goTeam->click();  // returns once Stop has ended the search
        expect("after Stop", true, "Stop");
    });
    const auto& memo = smoke.form.GridMemo;
    return smoke.Verdict(memo.Count() != 0 && memo.Lines().back() == "Stop Team",
                         "no report, or no \"Stop Team\" after it, in the results memo");
}
