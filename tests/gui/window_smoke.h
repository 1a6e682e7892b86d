// What a smoke run of a planner's window shares: its command line (--screenshot FILE.png,
// --page N), the window on whatever display the platform gives with any message it shows kept
// as a failure, the steps run once the window is up, and the verdict.
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "gui/qt_host.h"

namespace gui_test {

struct SmokeArgs {
    QString screenshot;  // a picture of the window taken while the search runs
    int page = -1;       // the page shown in it
};

inline SmokeArgs ReadSmokeArgs() {
    SmokeArgs smoke;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--screenshot")) smoke.screenshot = args[i + 1];
        if (args[i] == QLatin1String("--page")) smoke.page = args[i + 1].toInt();
    }
    return smoke;
}

template <class Form, class Window>
struct SmokeWindow {
    explicit SmokeWindow(SmokeArgs given) : args(std::move(given)) { window.show(); }

    QPushButton* Button(const char* name) {
        return window.template findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Whether every button the run presses or watches is there (saying so when one is not).
    static bool Found(std::initializer_list<const QPushButton*> buttons) {
        for (const QPushButton* button : buttons)
            if (!button) {
                std::fprintf(stderr, "buttons missing\n");
                return false;
            }
        return true;
    }

    // Runs `steps` once the window is up, then closes it and returns when its event loop ends.
    void Run(const std::function<void()>& steps) {
        QTimer::singleShot(300, &window, [&] {
            steps();
            window.close();
        });
        QApplication::exec();
    }
    // While a search runs: takes the picture asked for and runs `during` (which ends the search).
    void WhileSearching(QObject* context, const std::function<void()>& during) {
        QTimer::singleShot(800, context, [this, during] {
            if (!args.screenshot.isEmpty()) window.grab().save(args.screenshot);
            during();
        });
    }
    // The program's exit code: 1, saying why, for a message shown, a step whose buttons were
    // wrong (each printed after `wrongPrefix`) or no report (`reported` false, saying
    // `noReport`); else 0, with the memo's lines and the search's trials.
    int Verdict(bool reported, const char* noReport, const char* wrongPrefix = "") const {
        if (!failure.empty()) {
            std::fprintf(stderr, "message shown: %s\n", failure.c_str());
            return 1;
        }
        for (const std::string& wrong : wrongStates) std::fprintf(stderr, "%s%s\n", wrongPrefix, wrong.c_str());
        if (!wrongStates.empty()) return 1;
        if (!reported) {
            std::fprintf(stderr, "%s\n", noReport);
            return 1;
        }
        std::printf("ok: %zu output lines, %lld trials\n", form.GridMemo.Count(),
                    static_cast<long long>(form.Progress().trials));
        return 0;
    }

    SmokeArgs args;
    std::vector<std::string> wrongStates;  // the steps whose buttons were not as they should be
    std::string failure;                   // the last message the window showed
    gui::QtHost host;
    Form form{CollectMessages(host, failure)};
    Window window{form, host};

private:
    // The host, its messages kept (from the form's first moment) instead of shown in a box.
    static gui::QtHost& CollectMessages(gui::QtHost& host, std::string& failure) {
        host.SetMessageSink([&failure](const std::string& message) { failure = message; });
        return host;
    }
};

}  // namespace gui_test
