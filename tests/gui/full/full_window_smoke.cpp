// Opens FullPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go team ended by Stop, and optionally saves a picture of
// the window: full_window_smoke [--screenshot FILE.png].
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "full/form.h"
#include "full/window/full_window.h"
#include "gui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QString screenshot;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--screenshot")) screenshot = args[i + 1];

    gui::QtHost host;
    std::string failure;
    host.SetMessageSink([&](const std::string& message) { failure = message; });
    full::TMainForm form(host);
    full::FullWindow window(form, host);
    window.show();

    auto* setup = window.findChild<QPushButton*>(QStringLiteral("SetupButton"));
    auto* goTeam = window.findChild<QPushButton*>(QStringLiteral("GoTeamButton"));
    auto* goGame = window.findChild<QPushButton*>(QStringLiteral("GoGameButton"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("StopButton"));
    if (!setup || !goTeam || !goGame || !stop) {
        std::fprintf(stderr, "buttons missing\n");
        return 1;
    }
    // The Go buttons' enabled states as the organiser sees them, step by step.
    std::vector<std::string> wrongStates;
    auto expect = [&](const char* step, bool enabled) {
        if (goTeam->isEnabled() != enabled || goGame->isEnabled() != enabled)
            wrongStates.push_back(std::string(step) + ": Go team " + (goTeam->isEnabled() ? "enabled" : "disabled") +
                                  ", Go game " + (goGame->isEnabled() ? "enabled" : "disabled"));
    };

    QTimer::singleShot(300, &window, [&] {
        expect("at start", false);
        setup->click();
        expect("after Setup", true);
        QTimer::singleShot(800, stop, [&] {
            if (!screenshot.isEmpty()) window.grab().save(screenshot);
            expect("during Go team", false);
            stop->click();
        });
        goTeam->click();  // returns once Stop has ended the search
        expect("after Stop", true);
        window.close();
    });
    QApplication::exec();

    if (!failure.empty()) {
        std::fprintf(stderr, "message shown: %s\n", failure.c_str());
        return 1;
    }
    for (const std::string& wrong : wrongStates) std::fprintf(stderr, "buttons %s\n", wrong.c_str());
    if (!wrongStates.empty()) return 1;
    if (form.GridMemo.Count() == 0) {
        std::fprintf(stderr, "no report in the memo\n");
        return 1;
    }
    std::printf("ok: %zu memo lines, %lld trials\n", form.GridMemo.Count(),
                static_cast<long long>(form.Progress().trials));
    return 0;
}
