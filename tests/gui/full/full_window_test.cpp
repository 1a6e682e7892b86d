// FullPlanner's window driven through its widgets, as a user would.
#include "tests/gui/gui_test_support.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "full/form.h"
#include "full/window/full_window.h"
#include "gui/editable_output_view.h"
#include "gui/qt_host.h"
#include "tests/gui/planner_window_fixture.h"

namespace {

// Adds nothing to the shared planner fixture; it only fixes the form and window types to
// FullPlanner's, so every test here drives the same window class.
struct Fixture : gui_test::PlannerWindowFixture<full::TMainForm, full::FullWindow> {};

}  // namespace

// Qt Test runs each private slot as one test, calling init before it and cleanup after it, so no
// window, grid or message carries over from one test to the next.
class FullWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f_;

private Q_SLOTS:
    // Runs before every test function and before each data row, giving each a freshly built form
    // and window.
    void init() { f_ = std::make_unique<Fixture>(); }
    // Destroying the fixture here closes the window even when a test has failed partway through.
    void cleanup() { f_.reset(); }

    // Every field shows the widest value its range allows.
    void fieldsShowTheirWidestValue() {
        // An empty string means every field fits; otherwise the returned text names the field and
        // becomes the failure message.
        const QString tooNarrow = f_->FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
    }

    void nothingClipsAtTheSmallestSize() {
        const QString clipped = f_->ClippedAtSmallestSize();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }

    // The captions are looked up among all labels in the window rather than by object name, so the
    // test holds however the labels are named or ordered.
    void controlsCaptionsAndHints() {
        Fixture& f = *f_;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("FullPlanner"));
        const QStringList labels = {"Total number of teams:", "Games played per team:", "Total number of games:",
                                    "Breaks after games (comma separated list):", "Font size:"};
        QStringList shown;
        for (QLabel* label : f.window.findChildren<QLabel*>()) shown << label->text();
        for (const QString& label : labels) QVERIFY2(shown.contains(label), qPrintable(label));
        // Every expected total in this file equals teams times games per team divided by three:
        // 24×10/3 = 80 for these defaults, 6×5/3 = 10, 6×10/3 = 20 and 7×6/3 = 14.
        QCOMPARE(f.Find<QAbstractSpinBox>("Teams")->text(), QStringLiteral("24"));
        QCOMPARE(f.Find<QAbstractSpinBox>("GamesPerTeam")->text(), QStringLiteral("10"));
        QCOMPARE(f.Find<QAbstractSpinBox>("FontSize")->text(), QStringLiteral("8"));
        QCOMPARE(f.Find<QLineEdit>("BreakAfter")->text(), QString());
        QCOMPARE(gui_test::Caption(f.Button("GoTeamButton")), QStringLiteral("Go team"));
        QCOMPARE(f.Button("GoTeamButton")->toolTip(), QStringLiteral("Shuffle teams within games, to reduce overall score."));
        QCOMPARE(f.Button("GoGameButton")->toolTip(), QStringLiteral("Shuffle whole games, to reduce overall score."));
        QVERIFY(f.Memo()->PlainText().isEmpty());
    }

    // Each row runs the test once, with the named Go button starting the search; the row name
    // appears in the test output.
    void buttonsFollowSetupGoAndStop_data() {
        QTest::addColumn<QString>("go");
        QTest::newRow("Go team") << "GoTeamButton";
        QTest::newRow("Go game") << "GoGameButton";
    }
    void buttonsFollowSetupGoAndStop() {
        QFETCH(QString, go);
        Fixture& f = *f_;
        QPushButton* goTeam = f.Button("GoTeamButton");
        QPushButton* goGame = f.Button("GoGameButton");
        // With no grid set up yet, both Go buttons start disabled while Randomize, Setup and Stop
        // are already enabled.
        QVERIFY(!goTeam->isEnabled());
        QVERIFY(!goGame->isEnabled());
        for (const char* name : {"RandomizeButton", "SetupButton", "StopButton"}) QVERIFY2(f.Button(name)->isEnabled(), name);

        f.Button("SetupButton")->click();
        QVERIFY(goTeam->isEnabled());
        QVERIFY(goGame->isEnabled());

        // Each flag starts at the opposite of its expected value, so if the lambda never runs
        // because the search never started, the checks below fail.
        bool running = false, enabledDuring = true, busyDuring = false;
        QString status;
        // The Latin-1 copy is a temporary that lives until the end of the full statement, so the
        // pointer stays valid for the whole RunSearch call.
        const bool watchdog = f.RunSearch(go.toLatin1().constData(), [&] {
            running = f.form.Progress().running;
            enabledDuring = goTeam->isEnabled() || goGame->isEnabled();
            // The cursor pointer is tested for null before its shape is read, since no override
            // cursor may be set.
            busyDuring = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            status = gui_test::StatusText(f.window);
            f.Button("StopButton")->click();
        });
        QVERIFY2(!watchdog, "Stop did not end the search");
        QVERIFY(running);
        QVERIFY(!enabledDuring);
        QVERIFY(busyDuring);
        QVERIFY2(status.contains(QStringLiteral("trials")), qPrintable(status));
        // After the run the override cursor must be gone entirely, not just changed back to
        // another shape.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!f.form.Progress().running);
        QVERIFY(f.form.Progress().trials > 0);
        QVERIFY(goTeam->isEnabled());
        QVERIFY(goGame->isEnabled());
        QVERIFY(f.messages.empty());
    }

    void fieldsSetupAndFontWorkWhileSearchRuns() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QString totalDuring;
        int fontDuring = 0;
        // Editing Teams, pressing Setup and changing the font all happen mid-search, so the search
        // must not lock these controls.
        const bool watchdog = f.RunSearch("GoTeamButton", [&] {
            f.Type("Teams", "6");
            totalDuring = f.Find<QLabel>("TotalGames")->text();
            f.Button("SetupButton")->click();
            f.Type("FontSize", "12");
            QCoreApplication::processEvents();
            fontDuring = f.Memo()->font().pointSize();
            f.Button("StopButton")->click();
        });
        QVERIFY(!watchdog);
        // 20 is 6 teams × 10 games per team / 3, showing that the label updated during the search.
        QCOMPARE(totalDuring, QStringLiteral("20"));
        QCOMPARE(fontDuring, 12);
        // The grid has 20 games rather than 80 because the Setup pressed during the run laid a new
        // grid for 6 teams.
        QCOMPARE(f.form.Grid.Games(), 20);
        QVERIFY(f.messages.empty());
    }

    void closingTheWindowEndsTheSearch() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        // Closing the window takes the place of Stop; the watchdog result shows whether closing
        // alone ended the search.
        const bool watchdog = f.RunSearch("GoGameButton", [&] { f.window.close(); });
        QVERIFY2(!watchdog, "closing did not end the search");
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.form.Progress().running);
    }

    // Columns: the field to type into (empty means a starter line typed into the memo), the bad
    // text, the button to press, the exact message expected, the text that repairs the field, and
    // whether Setup is pressed between typing and the press.
    void errorIsShownAndTheMemoStays_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("badText");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("goodText");
        QTest::addColumn<bool>("setupFirst");
        QTest::newRow("break no integer") << "BreakAfter" << "10;20" << "GoTeamButton"
                                          << "'10;20' is not a valid integer value" << "10,20" << true;
        QTest::newRow("break past the grid") << "BreakAfter" << "81" << "GoGameButton"
                                             << "Range check error: the break 81 lies past the last game (80); type breaks "
                                                "from 0 to 80."
                                             << "80"
                                             << true;
        QTest::newRow("negative break") << "BreakAfter" << "-4" << "GoTeamButton"
                                        << "Range check error: the break -4 lies before the first game; type breaks from 0 "
                                           "to 80."
                                        << "4" << true;
        // Setup is not pressed after 30 is typed, so the grid still holds 24 teams when Go team
        // runs and finds the mismatch.
        QTest::newRow("teams changed") << "Teams" << "30" << "GoTeamButton"
                                       << "Range check error: the number of teams is now 30, but the grid was set up for 24; "
                                          "set it back to 24 or press Setup again."
                                       << "24" << false;
        QTest::newRow("one team") << "Teams" << "1" << "GoTeamButton"
                                  << "Floating point division by zero: a single team has no one to meet; set Teams to 2 or "
                                     "more and press Setup."
                                  << "24"
                                  << true;
        // These two rows have an empty field: the bad text is typed into the memo as a starter
        // line and Setup itself raises the error.
        QTest::newRow("ruler of one character") << "" << "xx" << "SetupButton"
                                                << "Range check error: ruler 1 ('x') has one digit; give every ruler two team "
                                                   "digits, as in 12,13."
                                                << "" << false;
        QTest::newRow("empty starter line") << "" << "x" << "SetupButton"
                                            << "Range check error: game 81 of 88 holds no team; type fewer games, or a starter "
                                               "line that fills every game with teams 1 to 24."
                                            << "" << false;
    }
    void errorIsShownAndTheMemoStays() {
        QFETCH(QString, field);
        QFETCH(QString, badText);
        QFETCH(QString, press);
        QFETCH(QString, message);
        QFETCH(QString, goodText);
        QFETCH(bool, setupFirst);
        Fixture& f = *f_;
        const QByteArray name = field.toLatin1();
        f.Button("SetupButton")->click();
        // This snapshot comes from the first, good Setup; a starter-line row later checks that the
        // failed Setup kept this grid.
        const full::TGrid grid = f.form.Grid;

        if (field.isEmpty()) {
            f.Type("GamesPerTeam", "11");  // 88 games: the starter lines leave the new ones empty
            f.TypeLine(badText);
        } else {
            f.Type(name.constData(), badText);
        }
        if (setupFirst) f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        const QString before = f.Memo()->PlainText();
        // This snapshot is taken just before the failing press, so the comparison below shows the
        // error changed nothing in the grid.
        const full::TGrid accepted = f.form.Grid;
        f.Button(press.toLatin1().constData())->click();
        QCoreApplication::processEvents();
        // Exactly one message, with this exact text, must appear; a second message or a reworded
        // one fails here.
        QCOMPARE(f.messages, std::vector<std::string>{message.toStdString()});
        QCOMPARE(f.Memo()->PlainText(), before);
        QVERIFY(f.form.Grid == accepted);
        if (field.isEmpty()) QVERIFY(f.form.Grid == grid);
        QVERIFY(!QApplication::overrideCursor());

        // The window goes on: a good value and Setup append a fresh report, and Stop and a
        // search work again.
        if (field.isEmpty()) {
            // Ctrl+End moves to the end of the memo; the loop then presses Backspace once more
            // than the bad line's length, erasing the line and one character before it.
            QTest::keyClick(f.Memo(), Qt::Key_End, Qt::ControlModifier);
            for (int i = 0; i <= badText.size(); ++i) QTest::keyClick(f.Memo(), Qt::Key_Backspace);
        } else {
            f.Type(name.constData(), goodText);
        }
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        // The count staying at one shows that recovering raised no new message.
        QCOMPARE(f.messages.size(), std::size_t{1});
        // The fresh Setup report has to add more than 100 characters to the memo, so a short line
        // or no output at all fails.
        QVERIFY(f.Memo()->PlainText().size() > before.size() + 100);
        const bool watchdog = f.RunSearch("GoTeamButton", [&] { f.Button("StopButton")->click(); });
        QVERIFY(!watchdog);
        QCOMPARE(f.messages.size(), std::size_t{1});
    }

    // Seven teams with six games each give 14 games; the memo keeps the typed line, and Setup's
    // report follows it directly.
    void aStarterLineTypedIntoTheMemoLaysTheGrid() {
        Fixture& f = *f_;
        f.Type("Teams", "7");
        f.Type("GamesPerTeam", "6");
        f.TypeLine(QStringLiteral("x12,13"));
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QVERIFY(f.messages.empty());
        QCOMPARE(f.form.Grid.Games(), 14);
        QCOMPARE(f.form.Grid(7, 2), 5);
        QVERIFY(f.Memo()->PlainText().contains(QStringLiteral("x12,13\n01 02 04; 02 03 05;")));
    }

    // 9 teams × 40 games per team / 3 gives 120 games, enough for reports to keep arriving while
    // the line is typed in two pieces.
    void aStarterLineTypedDuringASearchStaysWholeAndLast() {
        Fixture& f = *f_;
        f.Type("Teams", "9");
        f.Type("GamesPerTeam", "40");
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        const bool watchdog = f.RunSearch("GoTeamButton", [&] { f.TypeLineWhileReportsArrive("x1", "2,13"); });
        QVERIFY(!watchdog);
        QCoreApplication::processEvents();
        const QStringList lines = f.Memo()->PlainText().split(QLatin1Char('\n'));
        // The typed line must stay whole and last, and appear exactly once, even though reports
        // were appended while it was being typed.
        QCOMPARE(lines.back(), QStringLiteral("x12,13"));
        QCOMPARE(lines.count(QStringLiteral("x12,13")), 1);
        QVERIFY(lines.contains(QStringLiteral("a report line")));
        QCOMPARE(std::string(f.form.GridMemo.Line(f.form.GridMemo.Count() - 1)), std::string("x12,13"));
        // The widget's text plus a final newline equals the form's memo text, so the view and the
        // form hold the same lines.
        QCOMPARE(f.Memo()->PlainText().toStdString() + "\n", f.form.GridMemo.Text());
        // The next Setup lays the grid from the line, and its report follows the line.
        f.Type("Teams", "7");
        f.Type("GamesPerTeam", "6");
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QVERIFY(f.messages.empty());
        QCOMPARE(f.form.Grid(7, 2), 5);
        QVERIFY(f.Memo()->PlainText().contains(QStringLiteral("x12,13\n01 02 04; 02 03 05;")));
    }

    void theOutputMenuOffersTheOutputCommands() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QVERIFY(gui_test::OffersEditAndOutputCommands(*f.Memo()));
    }

    // Double-clicking the total shows an editor over the label, starting at the computed value;
    // typing 12 there makes Setup lay 12 games instead of 10.
    void totalFollowsSizesAndDoubleClickOpensOverride() {
        Fixture& f = *f_;
        auto* total = f.Find<QLabel>("TotalGames");
        auto* override = f.Find<QAbstractSpinBox>("TotalGamesEdit");
        QCOMPARE(total->text(), QStringLiteral("80"));
        QVERIFY(override->isHidden());
        f.Type("Teams", "6");
        f.Type("GamesPerTeam", "5");
        QCOMPARE(total->text(), QStringLiteral("10"));

        QTest::mouseDClick(total, Qt::LeftButton);
        QVERIFY(override->isVisible());
        QCOMPARE(override->text(), QStringLiteral("10"));
        QVERIFY(override->geometry().contains(total->geometry().center()));
        f.Type("TotalGamesEdit", "12");
        f.Button("SetupButton")->click();
        QCOMPARE(f.form.Grid.Games(), 12);
    }

    void theMemoGrowsWithTheWindowAndTheButtonsKeepRight() {
        Fixture& f = *f_;
        // Waiting until the window is exposed means the layout has real sizes before anything is
        // measured.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        const QSize memo = f.Memo()->size();
        QPushButton* stop = f.Button("StopButton");
        // This is the Stop button's distance from the window's right edge; it must stay the same
        // after the resize.
        const int fromRight = f.window.width() - stop->mapTo(&f.window, QPoint(stop->width(), 0)).x();
        f.window.resize(f.window.width() + 200, f.window.height() + 150);
        QCoreApplication::processEvents();
        // The memo absorbs the full 200 pixels of extra width and the full 150 pixels of extra
        // height.
        QCOMPARE(f.Memo()->width(), memo.width() + 200);
        QCOMPARE(f.Memo()->height(), memo.height() + 150);
        QCOMPARE(f.window.width() - stop->mapTo(&f.window, QPoint(stop->width(), 0)).x(), fromRight);
        QVERIFY(QFontInfo(f.Memo()->font()).fixedPitch());
        QVERIFY(f.Memo()->WrapsLines());
    }

    void tabOrderFollowsTheForm() {
        Fixture& f = *f_;
        const std::vector<QWidget*> widgets = f.FocusWidgets();  // in the form's order
        // Eleven widgets take keyboard focus; OutOfTabOrder returns an empty string when Tab
        // visits them in this order.
        QCOMPARE(widgets.size(), std::size_t{11});
        QCOMPARE(f.OutOfTabOrder(widgets), QString());
    }
};

// This expands to a main that creates the application and runs every test slot; because the class
// with Q_OBJECT is defined in this .cpp, its moc output is included at the end.
QTEST_MAIN(FullWindowTest)
#include "full_window_test.moc"
