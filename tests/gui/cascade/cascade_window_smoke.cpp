// Opens LadderPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go Team ended by Stop, and optionally saves a picture of
// the window: cascade_window_smoke [--screenshot FILE.png] [--page N].
#include "tests/gui/gui_test_support.h"
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "cascade/form.h"
#include "cascade/window/cascade_window.h"
#include "gui/qt_host.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QString screenshot;
    int page = -1;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot")) screenshot = args[i + 1];
        if (args[i] == QLatin1String("--page")) page = args[i + 1].toInt();
    }

    gui::QtHost host;
    std::string failure;
    host.SetMessageSink([&](const std::string& message) { failure = message; });
    cascade::TMainForm form(host);
    cascade::CascadeWindow window(form, host);
    window.show();

    auto* setup = window.findChild<QPushButton*>(QStringLiteral("SetupButton"));
    auto* goTeam = window.findChild<QPushButton*>(QStringLiteral("GoTeamButton"));
    auto* goGame = window.findChild<QPushButton*>(QStringLiteral("GoGameButton"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("StopButton"));
    if (!setup || !goTeam || !goGame || !stop) {
        std::fprintf(stderr, "buttons missing\n");
        return 1;
    }
    // The buttons as the organiser sees them, step by step.
    std::vector<std::string> wrongStates;
    auto expect = [&](const char* step, bool goEnabled, const char* caption) {
        if (goTeam->isEnabled() != goEnabled || goGame->isEnabled() != goEnabled ||
            gui_test::Caption(stop) != QLatin1String(caption))
            wrongStates.push_back(std::string(step) + ": Go " + (goTeam->isEnabled() ? "enabled" : "disabled") +
                                  ", Stop reads \"" + gui_test::Caption(stop).toStdString() + "\"");
    };

    QTimer::singleShot(300, &window, [&] {
        expect("at start", false, "Stop");
        setup->click();
        expect("after Setup", true, "Stop");
        if (page >= 0) form.PageControl1.SetActivePage(page);
        // Picture and Stop come while the search runs.
        QTimer::singleShot(800, stop, [&] {
            if (!screenshot.isEmpty()) window.grab().save(screenshot);
            expect("during Go Team", false, "Stop Team");
            stop->click();
        });
        goTeam->click();  // returns once Stop has ended the search
        expect("after Stop", true, "Stop");
        window.close();
    });
    QApplication::exec();

    if (!failure.empty()) {
        std::fprintf(stderr, "message shown: %s\n", failure.c_str());
        return 1;
    }
    for (const std::string& wrong : wrongStates) std::fprintf(stderr, "%s\n", wrong.c_str());
    if (!wrongStates.empty()) return 1;
    if (form.GridMemo.Count() == 0 || form.GridMemo.Lines().back() != "Stop Team") {
        std::fprintf(stderr, "no report, or no \"Stop Team\" after it, in the results memo\n");
        return 1;
    }
    std::printf("ok: %zu output lines, %lld trials\n", form.GridMemo.Count(),
                static_cast<long long>(form.Progress().trials));
    return 0;
}
