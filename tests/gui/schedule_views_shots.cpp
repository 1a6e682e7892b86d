// Pictures of a planner's window with its schedule views open at 120 teams, for a look under a
// real X server: schedule_views_shots PLANNER OUTDIR [--dark]. Each page of the views is saved
// as OUTDIR/PLANNER-PAGE.png (with -dark before .png in the dark palette), the window beside it.
#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>

#include "cascade/form.h"
#include "cascade/window/cascade_window.h"
#include "flat/form.h"
#include "flat/window/flat_window.h"
#include "full/form.h"
#include "full/window/full_window.h"
#include "gui/schedule_dock.h"
#include "partial/form.h"
#include "partial/window/partial_window.h"
#include "ring/form.h"
#include "ring/window/ring_window.h"

namespace {

// Sets the window, button, base and tooltip roles from three shared colours (window, base and
// text), with separate mid and highlight colours. It is installed application-wide, together with
// the Fusion style, before any window exists, so every page shot in dark mode draws from it.
QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x2d, 0x2d, 0x30), base(0x1e, 0x1e, 0x1e), text(0xe0, 0xe0, 0xe0);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Highlight, QColor(0x26, 0x4f, 0x78));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

// Puts the number into the named spin control as text, then calls Leave so the form takes the
// value as it would when a user leaves the field. The dynamic_cast to a reference throws
// std::bad_cast if the named control is not a SpinEdit.
void SetSpin(common::PlannerForm& form, const char* name, int value) {
    auto& spin = dynamic_cast<common::SpinEdit&>(*form.FindControl(name));
    spin.SetText(std::to_string(value));
    spin.Leave();
}

// Builds a host, form and window for one planner and types in its sizes. It runs Setup if the
// planner has one, then a search that a timer stops after 1.5 seconds. It then opens the views and
// saves one picture per tab, plus one of the whole window. It returns 0 whether or not the
// pictures were saved.
template <class Form, class Window>
int Shoot(const QString& name, const QString& dir, bool dark, const char* setup, const char* go,
          std::initializer_list<std::pair<const char*, int>> sizes) {
    gui::QtHost host;
    // Planner messages go to stderr, so they show in the run's output beside the pictures.
    host.SetMessageSink([](const std::string& message) { std::fprintf(stderr, "message: %s\n", message.c_str()); });
    Form form{host};
    Window window{form, host};
    // A fixed place on screen, so the window picture is framed the same way on every run.
    window.move(10, 10);
    window.show();
    for (const auto& [field, value] : sizes) SetSpin(form, field, value);
    // Some teams named, one of them long.
    form.Event().TeamNamesMemo.SetText("Eagles\nHawks\nOwls of the Northern Hills Sports Club\n\nFalcons\nRavens");
    // Setup is skipped when setup is null; the flat planner passes null because it has none.
    if (setup) common::Dispatch(host, [&] { dynamic_cast<common::Button&>(*form.FindControl(setup)).Click(); });
    // The stop is armed before Go is clicked, because nothing else here ends the search; the
    // single-shot fires from the event loop 1500 ms later.
    QTimer::singleShot(1500, [&form] { dynamic_cast<common::Button&>(*form.FindControl("StopButton")).Click(); });
    common::Dispatch(host, [&] { dynamic_cast<common::Button&>(*form.FindControl(go)).Click(); });
    // The views open only after the search, so they show its final best grid.
    window.template findChild<QAction*>(QStringLiteral("ShowScheduleAction"))->trigger();
    gui::ScheduleDock* dock = window.template findChild<gui::ScheduleDock*>();
    auto* tabs = dock->findChild<QTabWidget*>();
    // These names follow the tab order: index 0 is the schedule, 1 the teams, 2 the meetings.
    const char* pages[] = {"schedule", "teams", "meetings"};
    for (int page = 0; page < 3; ++page) {
        tabs->setCurrentIndex(page);
        // The teams page needs a chosen team to list anything; team 3 is used.
        if (page == 1) dock->ShowTeam(3);
        // Events are pumped for 400 ms, in slices of at most 50 ms, so the new tab can lay out and
        // paint before grab() copies it.
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(400);
        while (wait.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 50);
        const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral(".png");
        dock->grab().save(dir + QLatin1Char('/') + name + QLatin1Char('-') + QLatin1String(pages[page]) + suffix);
        // The window is saved once, with the schedule page current.
        if (page == 0) window.grab().save(dir + QLatin1Char('/') + name + QStringLiteral("-window") + suffix);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QApplication is built first so Qt can take its own arguments. Too few arguments give exit
    // code 2, the same as an unknown planner.
    if (argc < 3) {
        std::fprintf(stderr, "usage: schedule_views_shots PLANNER OUTDIR [--dark]\n");
        return 2;
    }
    const QString planner = QString::fromLatin1(argv[1]);
    // The directory is decoded with the local 8-bit encoding so paths in the system's encoding
    // survive; the planner name is plain Latin-1.
    const QString dir = QString::fromLocal8Bit(argv[2]);
    // Only a third argument that is exactly --dark turns the dark palette on; any other third
    // argument is ignored.
    const bool dark = argc > 3 && QLatin1String(argv[3]) == QLatin1String("--dark");
    if (dark) {
        // Fusion draws from the application palette, which is what lets DarkPalette take effect.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }
    // Each planner gets its own spin sizes and its own Go button name; the names must match the
    // planners' control names.
    if (planner == QLatin1String("partial"))
        return Shoot<partial::TMainForm, partial::PartialWindow>(planner, dir, dark, "SetupButton", "GoButton",
                                                                 {{"Teams", 120}, {"GamesPerTeam", 10}, {"TeamsPerGame", 3}});
    if (planner == QLatin1String("full"))
        return Shoot<full::TMainForm, full::FullWindow>(planner, dir, dark, "SetupButton", "GoTeamButton",
                                                        {{"Teams", 120}, {"GamesPerTeam", 10}});
    if (planner == QLatin1String("ring"))
        return Shoot<ring::TMainForm, ring::RingWindow>(planner, dir, dark, "SetupButton", "GoTeamButton",
                                                        {{"Teams", 120}, {"GamesPerTeam", 10}});
    if (planner == QLatin1String("cascade"))
        return Shoot<cascade::TMainForm, cascade::CascadeWindow>(planner, dir, dark, "SetupButton", "GoTeamButton",
                                                                 {{"Teams", 120}, {"GamesPerTeam", 6}});
    if (planner == QLatin1String("flat"))
        return Shoot<flat::TMainForm, flat::FlatWindow>(planner, dir, dark, nullptr, "GoButton",
                                                        {{"Teams", 120}, {"GamesPerTeam", 10}, {"TeamsPerGame", 3}});
    // A name that matches none of the five planners exits with 2 and saves nothing.
    std::fprintf(stderr, "unknown planner\n");
    return 2;
}
