// Opens PartialPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go ended by Stop, and optionally saves a picture of the
// window: partial_window_smoke [--screenshot FILE.png] [--page N].
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "gui/qt_host.h"
#include "partial/form.h"
#include "partial/window/partial_window.h"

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
    partial::TMainForm form(host);
    partial::PartialWindow window(form, host);
    window.show();

    auto* setup = window.findChild<QPushButton*>(QStringLiteral("SetupButton"));
    auto* go = window.findChild<QPushButton*>(QStringLiteral("GoButton"));
    auto* stop = window.findChild<QPushButton*>(QStringLiteral("StopButton"));
    auto* tidy = window.findChild<QPushButton*>(QStringLiteral("TidyButton"));
    if (!setup || !go || !stop || !tidy) {
        std::fprintf(stderr, "buttons missing\n");
        return 1;
    }
    // The buttons' enabled states as the organiser sees them, step by step.
    std::vector<std::string> wrongStates;
    auto expect = [&](const char* step, bool goEnabled, bool tidyEnabled) {
        if (go->isEnabled() != goEnabled || tidy->isEnabled() != tidyEnabled)
            wrongStates.push_back(std::string(step) + ": Go " + (go->isEnabled() ? "enabled" : "disabled") +
                                  ", Tidy " + (tidy->isEnabled() ? "enabled" : "disabled"));
    };

    QTimer::singleShot(300, &window, [&] {
        expect("at start", false, false);
        setup->click();
        expect("after Setup", true, false);
        if (page >= 0) form.PageControl1.SetActivePage(page);
        // Picture and Stop come while the search runs.
        QTimer::singleShot(800, stop, [&] {
            if (!screenshot.isEmpty()) window.grab().save(screenshot);
            expect("during Go", false, false);
            stop->click();
        });
        go->click();  // returns once Stop has ended the search
        expect("after Stop", true, true);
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
        std::fprintf(stderr, "no report in the output memo\n");
        return 1;
    }
    std::printf("ok: %zu output lines, %lld trials\n", form.GridMemo.Count(),
                static_cast<long long>(form.Progress().trials));
    return 0;
}
