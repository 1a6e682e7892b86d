// Opens PartialPlanner's window on whatever display the platform gives (a real X server under
// xvfb-run), runs Setup and a short Go ended by Stop, and optionally saves a picture of the
// window: partial_window_smoke [--screenshot FILE.png] [--page N].
#include <cstdio>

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
    if (!setup || !go || !stop) {
        std::fprintf(stderr, "buttons missing\n");
        return 1;
    }

    QTimer::singleShot(300, &window, [&] {
        setup->click();
        if (page >= 0) form.PageControl1.SetActivePage(page);
        // Picture and Stop come while the search runs.
        QTimer::singleShot(800, stop, [&] {
            if (!screenshot.isEmpty()) window.grab().save(screenshot);
            stop->click();
        });
        go->click();  // returns once Stop has ended the search
        window.close();
    });
    QApplication::exec();

    if (!failure.empty()) {
        std::fprintf(stderr, "message shown: %s\n", failure.c_str());
        return 1;
    }
    if (form.GridMemo.Count() == 0) {
        std::fprintf(stderr, "no report in the output memo\n");
        return 1;
    }
    std::printf("ok: %zu output lines, %lld trials\n", form.GridMemo.Count(),
                static_cast<long long>(form.Progress().trials));
    return 0;
}
