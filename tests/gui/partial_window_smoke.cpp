// Opens PartialPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go ended by Stop, and optionally saves a picture of the
// window: partial_window_smoke [--screenshot FILE.png] [--page N].
#include <cstdio>
#include <string>

#include <QApplication>
#include <QPushButton>

#include "partial/form.h"
#include "partial/window/partial_window.h"
#include "tests/gui/window_smoke.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    gui_test::SmokeWindow<partial::TMainForm, partial::PartialWindow> smoke(gui_test::ReadSmokeArgs());

    auto* setup = smoke.Button("SetupButton");
    auto* go = smoke.Button("GoButton");
    auto* stop = smoke.Button("StopButton");
    auto* tidy = smoke.Button("TidyButton");
    if (!smoke.Found({setup, go, stop, tidy})) return 1;
    // The buttons' enabled states as the organiser sees them, step by step.
    auto expect = [&](const char* step, bool goEnabled, bool tidyEnabled) {
        if (go->isEnabled() != goEnabled || tidy->isEnabled() != tidyEnabled)
            smoke.wrongStates.push_back(std::string(step) + ": Go " + (go->isEnabled() ? "enabled" : "disabled") +
                                        ", Tidy " + (tidy->isEnabled() ? "enabled" : "disabled"));
    };

    smoke.Run([&] {
        expect("at start", false, false);
        setup->click();
        expect("after Setup", true, false);
        if (smoke.args.page >= 0) smoke.form.PageControl1.SetActivePage(smoke.args.page);
        // Picture and Stop come while the search runs.
        smoke.WhileSearching(stop, [&] {
            expect("during Go", false, false);
            stop->click();
        });
        go->click();  // returns once Stop has ended the search
        expect("after Stop", true, true);
    });
    return smoke.Verdict(smoke.form.GridMemo.Count() != 0, "no report in the output memo", "buttons ");
}
