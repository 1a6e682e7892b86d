// Opens FullPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go team ended by Stop, and optionally saves a picture of
// the window: full_window_smoke [--screenshot FILE.png].
#include <cstdio>
#include <string>

#include <QApplication>
#include <QPushButton>

#include "full/form.h"
#include "full/window/full_window.h"
#include "tests/gui/window_smoke.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    gui_test::SmokeWindow<full::TMainForm, full::FullWindow> smoke(gui_test::ReadSmokeArgs());

    auto* setup = smoke.Button("SetupButton");
    auto* goTeam = smoke.Button("GoTeamButton");
    auto* goGame = smoke.Button("GoGameButton");
    auto* stop = smoke.Button("StopButton");
    if (!smoke.Found({setup, goTeam, goGame, stop})) return 1;
    // The Go buttons' enabled states as the organiser sees them, step by step.
    auto expect = [&](const char* step, bool enabled) {
        if (goTeam->isEnabled() != enabled || goGame->isEnabled() != enabled)
            smoke.wrongStates.push_back(std::string(step) + ": Go team " +
                                        (goTeam->isEnabled() ? "enabled" : "disabled") + ", Go game " +
                                        (goGame->isEnabled() ? "enabled" : "disabled"));
    };

    smoke.Run([&] {
        expect("at start", false);
        setup->click();
        expect("after Setup", true);
        smoke.WhileSearching(stop, [&] {
            expect("during Go team", false);
            stop->click();
        });
        goTeam->click();  // returns once Stop has ended the search
        expect("after Stop", true);
    });
    return smoke.Verdict(smoke.form.GridMemo.Count() != 0, "no report in the memo", "buttons ");
}
