// Every planner's window with its schedule views open: the views show the planner's best grid
// after Setup, follow it while a search runs and show the final best once the search ends.
#include <utility>
#include <vector>

#include <QAction>
#include <QTest>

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
#include "tests/gui/planner_window_fixture.h"

namespace {

// Opens the views, presses Setup (where the planner has one), then a search; checks the views
// against the form's best schedule at each step.
using Sizes = std::vector<std::pair<const char*, const char*>>;

template <class Form, class Window>
void FollowSetupAndSearch(const char* setup, const char* go, const Sizes& sizes) {
    gui_test::PlannerWindowFixture<Form, Window> f;
    for (const auto& [field, value] : sizes) f.Type(field, QString::fromLatin1(value));
    f.window.template findChild<QAction*>(QStringLiteral("ShowScheduleAction"))->trigger();
    auto* dock = f.window.template findChild<gui::ScheduleDock*>();
    QVERIFY(dock && dock->isVisible());
    auto shows = [&] { return dock->ScheduleModel().Data().Schedule() == f.form.BestSchedule(); };
    if (setup) {
        f.Button(setup)->click();
        QVERIFY(!f.form.BestSchedule().Empty());
        QTRY_VERIFY(shows());
        QCOMPARE(dock->ScheduleModel().rowCount(), static_cast<int>(f.form.BestSchedule().games.size()));
        QCOMPARE(dock->Meetings().rowCount(), f.form.BestSchedule().teams);
    }
    const int before = dock->Updates();
    int during = -1;
    const bool watchdog = f.RunSearch(go, [&] {
        // Let the search run a while, then see whether the views took its best grids.
        QTimer::singleShot(900, &f.window, [&] {
            during = dock->Updates();
            f.Button("StopButton")->click();
        });
    });
    QVERIFY(!watchdog);
    QTRY_VERIFY(during >= 0);
    QVERIFY2(during > before, "the views took no snapshot while the search ran");
    QTRY_VERIFY(shows());
    QVERIFY(f.messages.empty());
}

}  // namespace

class ScheduleViewsPlannersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void partialPlanner() {
        FollowSetupAndSearch<partial::TMainForm, partial::PartialWindow>("SetupButton", "GoButton", {{"Teams", "24"}});
    }
    void fullPlanner() {
        FollowSetupAndSearch<full::TMainForm, full::FullWindow>("SetupButton", "GoTeamButton", {{"Teams", "24"}});
    }
    void circlePlanner() {
        FollowSetupAndSearch<ring::TMainForm, ring::RingWindow>("SetupButton", "GoTeamButton", {{"Teams", "24"}});
    }
    void ladderPlanner() {
        FollowSetupAndSearch<cascade::TMainForm, cascade::CascadeWindow>("SetupButton", "GoTeamButton", {{"Teams", "24"}});
    }
    // Sizes whose search runs long before it could reach a score of 0.
    void evenPlanner() {
        FollowSetupAndSearch<flat::TMainForm, flat::FlatWindow>(
            nullptr, "GoButton", {{"Teams", "120"}, {"GamesPerTeam", "6"}, {"TeamsPerGame", "4"}});
    }
};

QTEST_MAIN(ScheduleViewsPlannersTest)
#include "schedule_views_planners_test.moc"
