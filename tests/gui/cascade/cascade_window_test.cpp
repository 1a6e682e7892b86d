// LadderPlanner's window driven through its widgets, as a user would.
#include "tests/gui/gui_test_support.h"
#include <algorithm>
#include <functional>
#include <memory>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "cascade/form.h"
#include "cascade/window/cascade_window.h"
#include "gui/output_view.h"
#include "gui/qt_host.h"
#include "tests/gui/planner_window_fixture.h"
#include "gui/radio_group_box.h"
#include "gui/spin_edit_widget.h"

namespace {

// The shared window fixture, bound to LadderPlanner's form and window, gives the RunSearch, Type,
// Button, Find and messages that the tests use.
struct Fixture : gui_test::PlannerWindowFixture<cascade::TMainForm, cascade::CascadeWindow> {};

}  // namespace

// Qt Test runs each private slot in turn; init builds a fresh Fixture before each one and cleanup
// destroys it after, so no test sees another's window, form or messages.
class CascadeWindowTest : public QObject {
    Q_OBJECT

private:
    // Clicks a Go button and, once the search is running, runs `during` between two trials;
    // a watchdog closes the form should nothing end the search. Returns whether it had to.
    static bool RunSearch(Fixture& f, const char* button, const std::function<void()>& during) {
        return f.RunSearch(button, during);
    }
    // Sizes and a Setup at which no shuffle can stop a search by chance: Setup gives no team
    // more than 5 slots at three games a team, so a pair meets at most 6 times, within what
    // the scoring counts. (At the default six games a team, a shuffled trial can make a pair
    // meet 8 times, and the search stops with that message.) `teams` of three games each.
    static void SetUpForSearch(Fixture& f, const char* teams) {
        // At three games a team there are as many games as teams, since each game has three slots.
        // For example, "20" gives 20 games, as setupAndFieldsWorkWhileSearchRuns checks.
        f.Type("Teams", teams);
        f.Type("GamesPerTeam", "3");
        f.Button("SetupButton")->click();
    }

    std::unique_ptr<Fixture> f_;

private Q_SLOTS:
    void init() { f_ = std::make_unique<Fixture>(); }
    void cleanup() { f_.reset(); }

    // Every field shows the widest value its range allows.
    void fieldsShowTheirWidestValue() {
        // An empty string means every field is wide enough; otherwise the text names the field and
        // QVERIFY2 shows it.
        const QString tooNarrow = f_->FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
    }

    void nothingClipsAtTheSmallestSize() {
        const QString clipped = f_->ClippedAtSmallestSize();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }

    void controlsStartAsTheFormSays() {
        Fixture& f = *f_;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("LadderPlanner"));
        QCOMPARE(f.window.size(), QSize(580, 480));
        QCOMPARE(f.Find<QLabel>("Label1")->text(), QStringLiteral("Total number of teams:"));
        QCOMPARE(f.Find<QLabel>("Label2")->text(), QStringLiteral("Games played per team:"));
        QCOMPARE(f.Find<QLabel>("Label5")->text(), QStringLiteral("Total number of games:"));
        QCOMPARE(f.Find<QLabel>("TotalGames")->text(), QStringLiteral("40"));
        // Both spin edits are checked in the widget's text and in the form's model, whose range
        // must be 1 to INT32_MAX. dynamic_cast to a reference throws std::bad_cast if the control
        // is of another type.
        for (const auto& [name, value] : {std::pair{"Teams", "20"}, std::pair{"GamesPerTeam", "6"}}) {
            auto* spin = f.Find<QAbstractSpinBox>(name);
            QCOMPARE(spin->text(), QString::fromLatin1(value));
            auto& model = dynamic_cast<common::SpinEdit&>(*f.form.FindControl(name));
            QCOMPARE(model.Minimum(), 1);
            QCOMPARE(model.Maximum(), 2147483647);
        }
        struct Button {
            const char* name;
            const char* caption;
            bool enabled;
            const char* hint;  // nullptr: any non-empty hint
        } buttons[] = {{"RandomizeButton", "Randomize", true, ""},
                       {"SetupButton", "Setup", true, nullptr},
                       {"GoTeamButton", "Go Team", false, "Shuffle teams within games"},
                       {"GoGameButton", "Go Game", false, "Shuffle whole games"},
                       {"StopButton", "Stop", true, ""}};
        // The Go buttons start disabled until a Setup. A null hint accepts any tooltip that is not
        // empty.
        for (const Button& b : buttons) {
            QPushButton* button = f.Button(b.name);
            QCOMPARE(gui_test::Caption(button), QString::fromLatin1(b.caption));
            QCOMPARE(button->isEnabled(), b.enabled);
            if (b.hint) QCOMPARE(button->toolTip(), QString::fromLatin1(b.hint));
            else QVERIFY(!button->toolTip().isEmpty());
        }
        auto* symmetric = f.Find<QCheckBox>("Symmetric");
        QCOMPARE(symmetric->text(), QStringLiteral("Symmetric"));
        QVERIFY(symmetric->isChecked());

        auto* pages = f.Find<QTabWidget>("PageControl1");
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->tabText(0), QStringLiteral("Results"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Difficulties"));
        QCOMPARE(pages->currentIndex(), 0);
        auto* results = f.Find<gui::OutputView>("GridMemo");
        QVERIFY(results);
        QVERIFY(QFontInfo(results->font()).fixedPitch());
        QCOMPARE(results->font().pointSize(), 8);
        auto* type = f.Find<gui::RadioGroupBox>("DifficultyType");
        QCOMPARE(type->title(), QStringLiteral("Generate difficulties..."));
        QCOMPARE(type->Item(0)->text(), QStringLiteral("automatically"));
        QCOMPARE(type->Item(1)->text(), QStringLiteral("manually"));
        QVERIFY(type->Item(0)->isChecked());
        QVERIFY(!f.Find<QPlainTextEdit>("DifficultiesMemo")->isReadOnly());
    }

    void arrangementFollowsTheWindow() {
        Fixture& f = *f_;
        // Waits until the window is shown, so that the layout has real geometry. at() maps each
        // widget into window coordinates, so widgets with different parents can be compared.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto at = [&](const char* name) {
            QWidget* w = f.Find(name);
            return QRect(w->mapTo(&f.window, QPoint(0, 0)), w->size());
        };
        const QRect randomize = at("RandomizeButton"), setup = at("SetupButton"), goTeam = at("GoTeamButton"),
                    goGame = at("GoGameButton"), stop = at("StopButton"), symmetric = at("Symmetric"),
                    teams = at("Teams"), total = at("TotalGames"), pages = at("PageControl1");
        // Two columns of buttons, Stop across both, the check box to their left and the
        // settings further left, all above the pages.
        QCOMPARE(randomize.top(), setup.top());
        QVERIFY(randomize.right() < setup.left());
        QCOMPARE(goTeam.left(), randomize.left());
        QCOMPARE(goGame.left(), setup.left());
        QVERIFY(goTeam.top() > randomize.bottom());
        QVERIFY(stop.top() > goTeam.bottom());
        QCOMPARE(stop.left(), randomize.left());
        QCOMPARE(stop.right(), setup.right());
        QVERIFY(symmetric.right() < randomize.left());
        QVERIFY(teams.right() < symmetric.left());
        QVERIFY(total.top() > teams.bottom());
        QVERIFY(pages.top() > stop.bottom());

        // The pages grow with the window; the buttons keep their distance from the right edge.
        const int margin = f.window.width() - setup.right();
        f.window.resize(900, 700);
        // QTRY_COMPARE waits for the resize to arrive, and processEvents lets the layout run
        // before the new positions are read.
        QTRY_COMPARE(f.window.size(), QSize(900, 700));
        QCoreApplication::processEvents();
        QCOMPARE(f.window.width() - at("SetupButton").right(), margin);
        // The window grows by 320 by 220, so pages that grow by more than 300 by 200 take up
        // nearly all of it.
        QVERIFY(at("PageControl1").width() > pages.width() + 300);
        QVERIFY(at("PageControl1").height() > pages.height() + 200);
    }

    void tabOrderFollowsTheForm() {
        Fixture& f = *f_;
        const std::vector<QWidget*> widgets = f.FocusWidgets();  // in the form's order
        QVERIFY(widgets.size() >= 10);
        // An empty result means Tab visits the focus widgets in the form's order.
        QCOMPARE(f.OutOfTabOrder(widgets), QString());
    }

    // One row for each Go button, giving the caption Stop must show while that search runs.
    void stopCaptionFollowsTheSearch_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Go Team") << "GoTeamButton" << "Stop Team";
        QTest::newRow("Go Game") << "GoGameButton" << "Stop Game";
    }
    void stopCaptionFollowsTheSearch() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        Fixture& f = *f_;
        SetUpForSearch(f, "20");
        QVERIFY(f.Button("GoTeamButton")->isEnabled());
        QVERIFY(f.Button("GoGameButton")->isEnabled());

        QString captionDuring, statusDuring;
        // The values start opposite to what is expected, so a callback that never runs fails the
        // checks.
        bool goDuring = true, busyDuring = false;
        const bool watchdog = RunSearch(f, qPrintable(button), [&] {
            captionDuring = gui_test::Caption(f.Button("StopButton"));
            goDuring = f.Button("GoTeamButton")->isEnabled() || f.Button("GoGameButton")->isEnabled();
            busyDuring = f.Busy();
            statusDuring = gui_test::StatusText(f.window);
            f.Button("StopButton")->click();
        });
        QVERIFY2(!watchdog, "Stop did not end the search");
        QCOMPARE(captionDuring, caption);
        QVERIFY(!goDuring);
        QVERIFY(busyDuring);
        QVERIFY(!statusDuring.isEmpty());
        QCOMPARE(gui_test::Caption(f.Button("StopButton")), QStringLiteral("Stop"));
        QVERIFY(f.Button("GoTeamButton")->isEnabled());
        QVERIFY(f.Button("GoGameButton")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // After the stop, the memo's last line is the Stop button's caption from during the run.
        QCOMPARE(QString::fromStdString(f.form.GridMemo.Lines().back()), caption);
        QVERIFY(f.form.Progress().trials > 0);
        QVERIFY(f.messages.empty());
    }

    void setupAndFieldsWorkWhileSearchRuns() {
        Fixture& f = *f_;
        SetUpForSearch(f, "30");
        QString totalDuring;
        const bool watchdog = RunSearch(f, "GoTeamButton", [&] {
            // Typing 20 teams keeps three games a team, so the total label reads 20 at once and
            // the grid from the Setup has 20 games. The single shot stops the search 200 ms later,
            // once it has run on the new grid.
            f.Type("Teams", "20");  // still three games a team
            totalDuring = f.Find<QLabel>("TotalGames")->text();
            f.Button("SetupButton")->click();  // a new grid for the running search
            QTimer::singleShot(200, &f.window, [&] { f.Button("StopButton")->click(); });
        });
        QVERIFY(!watchdog);
        QCOMPARE(totalDuring, QStringLiteral("20"));
        QCOMPARE(f.form.Grid.Games(), 20);
        // The message is read only when there is one, so messages[0] is never read from an empty
        // vector.
        QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].c_str());
        QVERIFY(!QApplication::overrideCursor());
    }

    void closingTheWindowEndsTheSearch() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        const bool watchdog = RunSearch(f, "GoGameButton", [&] { f.window.close(); });
        QVERIFY2(!watchdog, "closing did not end the search");
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.form.Progress().running);
    }

    void badDifficultiesShowAMessageAndKeepTheMemo() {
        Fixture& f = *f_;
        auto* pages = f.Find<QTabWidget>("PageControl1");
        pages->setCurrentIndex(cascade::kDifficultiesPage);
        QRadioButton* manually = f.Find<gui::RadioGroupBox>("DifficultyType")->Item(1);
        // Clicks six pixels in from the left edge of the radio button, at half its height.
        QTest::mouseClick(manually, Qt::LeftButton, {}, QPoint(6, manually->height() / 2));
        QCOMPARE(f.form.DifficultyType.ItemIndex(), int(cascade::kManual));
        f.Type("Teams", "5");
        auto* memo = f.Find<QPlainTextEdit>("DifficultiesMemo");
        memo->setFocus();
        // The memo holds "1" and "x". Setup must reject the second line with one message, keep the
        // text, leave Go disabled and stay on the difficulties page.
        QTest::keyClicks(memo, "1");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "x");
        f.Button("SetupButton")->click();
        QCOMPARE(f.messages, std::vector<std::string>{"'x' is not a valid floating point value"});
        QCOMPARE(memo->toPlainText(), QStringLiteral("1\nx"));
        QVERIFY(!f.Button("GoTeamButton")->isEnabled());
        QCOMPARE(pages->currentIndex(), int(cascade::kDifficultiesPage));

        // Corrected, the same Setup goes through and rewrites the memo.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QTest::keyClicks(memo, "3");
        f.Button("SetupButton")->click();
        QCOMPARE(f.messages.size(), std::size_t{1});
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).size(), 5);
        QVERIFY(memo->toPlainText().startsWith(QStringLiteral("1.00 : 4.50\n3.00 : ")) ||
                memo->toPlainText().startsWith(QStringLiteral("1,00 : 4,50\n3,00 : ")));
        QVERIFY(f.Button("GoTeamButton")->isEnabled());
        // The report is in sight.
        QCOMPARE(pages->currentIndex(), int(cascade::kResultsPage));
        QVERIFY(f.Find<gui::OutputView>("GridMemo")->isVisible());
    }

    void aFailedRunKeepsItsStateUntilStop() {
        Fixture& f = *f_;
        SetUpForSearch(f, "20");
        std::size_t linesWhenFailed = 0;
        // Typing 19 teams makes the next trial fail with one message, but the run keeps Stop's
        // caption, the disabled Go buttons and the busy state until Stop. Stop then writes exactly
        // one memo line and restores them.
        const bool watchdog = RunSearch(f, "GoTeamButton", [&] { f.Type("Teams", "19"); });
        QVERIFY(!watchdog);
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(f.messages[0].starts_with("Range check error: the number of teams is now 19, but the grid was set up for 20"));
        QCOMPARE(gui_test::Caption(f.Button("StopButton")), QStringLiteral("Stop Team"));
        QVERIFY(!f.Button("GoTeamButton")->isEnabled());
        QVERIFY(f.Busy());
        linesWhenFailed = f.form.GridMemo.Count();

        f.Button("StopButton")->click();
        QCOMPARE(f.form.GridMemo.Count(), linesWhenFailed + 1);
        QCOMPARE(gui_test::Caption(f.Button("StopButton")), QStringLiteral("Stop"));
        QVERIFY(f.Button("GoTeamButton")->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }


    void copyLastReportTakesTheNewestGridNotTheStopLine() {
        Fixture& f = *f_;
        SetUpForSearch(f, "20");
        // A search with a budget of trials, then Stop.
        const int64_t budget = 2000;
        // Re-arms itself every 10 ms until the form counts 2000 trials, then clicks Stop; it is a
        // std::function so that the lambda can name itself.
        std::function<void()> stopAtBudget = [&] {
            if (f.form.Progress().trials < budget) QTimer::singleShot(10, &f.window, stopAtBudget);
            else f.Button("StopButton")->click();
        };
        const bool watchdog = RunSearch(f, "GoTeamButton", stopAtBudget);
        QVERIFY(!watchdog);
        // Lets pending events finish before the memo is read.
        QCoreApplication::processEvents();
        const std::vector<std::string>& lines = f.form.GridMemo.Lines();
        QCOMPARE(QString::fromStdString(lines.back()), QStringLiteral("Stop Team"));
        // The newest report: from the grid line to the timestamp, between the blank lines that
        // set reports apart.
        std::size_t last = lines.size() - 1;
        while (last > 0 && !lines[last - 1].starts_with("Timestamp: ")) --last;
        // last is the line after the newest "Timestamp: " line, and first walks back to the line
        // after the blank line before it. The block [first, last) is joined with a newline after
        // each line, which is what the clipboard must hold.
        std::size_t first = last - 1;
        while (first > 0 && !lines[first - 1].empty()) --first;
        QString expected;
        for (std::size_t i = first; i < last; ++i) expected += QString::fromStdString(lines[i]) + QLatin1Char('\n');
        QVERIFY(expected.contains(QStringLiteral("\nScore: ")));

        auto* output = f.Find<gui::OutputView>("GridMemo");
        const std::unique_ptr<QMenu> menu(output->CreateMenu());
        // The action is looked up by its object name; what it copies must be the block above, not
        // the final "Stop Team".
        QAction* copy = menu->findChild<QAction*>(QStringLiteral("copyLastReport"));
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    void aSearchThatFailsAtOnceShowsItsOwnStatus() {
        Fixture& f = *f_;
        SetUpForSearch(f, "20");
        // A run stopped from its first callback must report a nonzero trial count in the status
        // bar. QTRY is used because the status can change after the click returns.
        QVERIFY(!RunSearch(f, "GoTeamButton", [&] { f.Button("StopButton")->click(); }));
        QTRY_VERIFY(gui_test::StatusText(f.window).startsWith(QStringLiteral("Search ended after ")));
        QVERIFY(!gui_test::StatusText(f.window).startsWith(QStringLiteral("Search ended after 0 trials")));
        // Teams changed since Setup: the next search fails at its first trial.
        f.Type("Teams", "19");
        // With teams changed since Setup, this Go fails at its first trial, so the status shows 0
        // trials and the form's BestScore.
        f.Button("GoTeamButton")->click();
        QCOMPARE(f.messages.size(), std::size_t{1});
        QTRY_COMPARE(gui_test::StatusText(f.window),
                     QStringLiteral("Search ended after 0 trials, best score %1").arg(f.form.BestScore));
    }
};

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(CascadeWindowTest)
#include "cascade_window_test.moc"
