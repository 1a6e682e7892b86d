// CirclePlanner's window driven through its widgets, as a user would.
#include "tests/gui/gui_test_support.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "gui/qt_host.h"
#include "ring/form.h"
#include "ring/window/ring_window.h"
#include "tests/gui/planner_window_fixture.h"

namespace {

// A CirclePlanner window with its messages collected instead of shown in a modal box.
struct Fixture : gui_test::PlannerWindowFixture<ring::TMainForm, ring::RingWindow> {};

// The host sets an application-wide override cursor while a search runs; with none set,
// overrideCursor is null and this is false.
bool BusyCursorShown() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

}  // namespace

// Each slot gets a freshly built fixture through init and cleanup, so it starts from the window's
// default fields with no grid.
class RingWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f_;

private Q_SLOTS:
    void init() { f_ = std::make_unique<Fixture>(); }
    void cleanup() { f_.reset(); }

    // Every field shows the widest value its range allows, also in the larger font the font
    // size gives the fields, and a number typed past the range until leaving brings it back.
    void fieldsShowTheirWidestValue() {
        Fixture& f = *f_;
        QString tooNarrow = f.FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
        // 5000 is past the FontSize range, but until the field is left the fields already take
        // their largest font, 13 points, and must still fit their widest value.
        f.Type("FontSize", "5000");
        QCOMPARE(f.Spin("Teams")->font().pointSize(), 13);
        QCoreApplication::processEvents();
        tooNarrow = f.FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
        // Return commits the over-range value, which the field shows as 999; each processEvents
        // lets the layout settle before widths are measured.
        QTest::keyClick(f.Spin("FontSize"), Qt::Key_Return);
        QCOMPARE(f.Spin("FontSize")->text(), QStringLiteral("999"));
        QCoreApplication::processEvents();
        tooNarrow = f.FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
    }

    void nothingClipsAtTheSmallestSize() {
        const QString clipped = f_->ClippedAtSmallestSize();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }

    void controlsShowTheirCaptionsHintsAndDefaults() {
        Fixture& f = *f_;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("CirclePlanner"));
        // TotalGames shows 16 for 40 players and 5 rings; it changes as the sizes do.
        const std::pair<const char*, const char*> labels[] = {
            {"Label1", "Total number of players:"}, {"Label2", "Games played per player:"},
            {"BreakAfterLabel", "Number of Rings:"}, {"Label5", "Total number of games:"},
            {"Label3", "Font size:"},               {"Label6", "Back-to-back penalty:"},
            {"TotalGames", "16"}};
        for (const auto& [name, text] : labels) QCOMPARE(f.Find<QLabel>(name)->text(), QString::fromUtf8(text));
        const std::pair<const char*, const char*> buttons[] = {
            {"RandomizeButton", "Randomize"}, {"SetupButton", "Setup"}, {"GoTeamButton", "Go team"},
            {"GoGameButton", "Go game"},      {"StopButton", "Stop"},   {"TidyUpButton", "Tidy Up"}};
        for (const auto& [name, text] : buttons) QCOMPARE(gui_test::Caption(f.Button(name)), QString::fromUtf8(text));
        QCOMPARE(f.Button("GoTeamButton")->toolTip(), QStringLiteral("Shuffle teams within games, to reduce overall score."));
        QCOMPARE(f.Button("GoGameButton")->toolTip(), QStringLiteral("Shuffle whole games, to reduce overall score."));
        const std::pair<const char*, const char*> fields[] = {
            {"Teams", "40"}, {"GamesPerTeam", "6"}, {"Rings", "5"}, {"FontSize", "8"}, {"BackToBackPenalty", "100"}};
        for (const auto& [name, text] : fields) QCOMPARE(f.Spin(name)->text(), QString::fromUtf8(text));
        // The round count edit stays hidden, with the label in its place, until the total is
        // double-clicked.
        QVERIFY(f.Spin("TotalGamesEdit")->isHidden());
        QVERIFY(f.Find<QLabel>("TotalGames")->isVisible());
    }

    void buttonsFollowSetupGoAndStop() {
        Fixture& f = *f_;
        // Go team, Go game and Tidy Up need a grid, so they stay off until Setup.
        const char* offered[] = {"GoTeamButton", "GoGameButton", "TidyUpButton"};
        for (const char* name : offered) QVERIFY2(!f.Button(name)->isEnabled(), name);
        for (const char* name : {"RandomizeButton", "SetupButton", "StopButton"}) QVERIFY2(f.Button(name)->isEnabled(), name);

        f.Button("SetupButton")->click();
        for (const char* name : offered) QVERIFY2(f.Button(name)->isEnabled(), name);

        bool running = false, busy = false, offeredDuring = true;
        QString status;
        // A QVERIFY inside the lambda would only return from the lambda, so each state is stored
        // and checked after the search has ended.
        const bool watchdog = f.RunSearch("GoTeamButton", [&] {
            running = f.form.Progress().running;
            busy = BusyCursorShown();
            // offeredDuring starts true and stays true only if every offered button is enabled at
            // that moment; the check expects all of them off.
            for (const char* name : offered) offeredDuring = offeredDuring && f.Button(name)->isEnabled();
            status = gui_test::StatusText(f.window);
            f.Button("StopButton")->click();
        });
        QVERIFY2(!watchdog, "Stop did not end the search");
        QVERIFY(running);
        QVERIFY(busy);
        QVERIFY(!offeredDuring);
        QVERIFY2(status.startsWith(QStringLiteral("Searching: ")), qPrintable(status));
        // Once Stop has ended the search, the override cursor is gone and the offered buttons are
        // enabled again.
        QVERIFY(!QApplication::overrideCursor());
        for (const char* name : offered) QVERIFY2(f.Button(name)->isEnabled(), name);
        // The memo holds more than 41 lines once the search has run.
        QVERIFY(f.form.GridMemo.Count() > 41);
        QVERIFY(f.messages.empty());
    }

    void fieldsSetupAndFontWorkWhileSearchRuns() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QString totalDuring;
        bool offeredAfterSetup = false;
        const bool watchdog = f.RunSearch("GoGameButton", [&] {
            // The fields, the font and Setup are used during the search itself; Setup leaves Go
            // game offered.
            f.Type("Teams", "41");
            totalDuring = f.Find<QLabel>("TotalGames")->text();
            f.Type("FontSize", "12");
            f.Button("SetupButton")->click();
            offeredAfterSetup = f.Button("GoGameButton")->isEnabled();
            f.Button("StopButton")->click();
        });
        QVERIFY(!watchdog);
        // 41 players at 5 rings give 16 × 41 / 40 = 16.4.
        QCOMPARE(totalDuring, QStringLiteral("16.4"));
        QVERIFY(offeredAfterSetup);
        QCOMPARE(f.Memo()->font().pointSize(), 12);
        // The grid, with 82 games, is the one set up for 41 players by the Setup pressed during
        // the search.
        QCOMPARE(f.form.Grid.Games(), 82);
        QVERIFY(f.messages.empty());
    }

    void closingTheWindowEndsTheSearch() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        // Closing is the only thing that ends this search; had it not, the watchdog would close
        // the form after 20 seconds and report it.
        const bool watchdog = f.RunSearch("GoTeamButton", [&] { f.window.close(); });
        QVERIFY2(!watchdog, "closing did not end the search");
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.form.Progress().running);
    }

    void starterLineTypedIntoTheMemo() {
        Fixture& f = *f_;
        gui::EditableOutputView* memo = f.Memo();
        memo->setFocus();
        // "x1" is an unfinished ruler, so Setup refuses it with one message and leaves the memo's
        // text as typed.
        QTest::keyClicks(memo, QStringLiteral("x1"));
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QCOMPARE(f.messages, (std::vector<std::string>{"Range check error: ruler 1 ('1') has one digit; give every "
                                                        "ruler two team digits, as in 12,13."}));
        QCOMPARE(memo->PlainText(), QStringLiteral("x1"));
        QVERIFY(!f.Button("GoTeamButton")->isEnabled());

        // The window goes on: the ruler completed, Setup writes its report after the line.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo, QStringLiteral("2,13"));
        f.Type("Teams", "7");
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(memo->PlainText().startsWith(QStringLiteral("x12,13\n01 02 04; 02 03 05;")));
        QVERIFY(f.Button("GoTeamButton")->isEnabled());
    }

    void aStarterLineTypedDuringASearchStaysWholeAndLast() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        // During the search, "x1" is typed on a new last line, a report reaches the memo, then
        // "2,13" is typed and Stop pressed.
        const bool watchdog = f.RunSearch("GoTeamButton", [&] { f.TypeLineWhileReportsArrive("x1", "2,13"); });
        QVERIFY(!watchdog);
        QCoreApplication::processEvents();
        const QStringList lines = f.Memo()->PlainText().split(QLatin1Char('\n'));
        // The report lands above the typed line, so the line ends up whole, last and only once.
        QCOMPARE(lines.back(), QStringLiteral("x12,13"));
        QCOMPARE(lines.count(QStringLiteral("x12,13")), 1);
        QVERIFY(lines.contains(QStringLiteral("a report line")));
        QCOMPARE(std::string(f.form.GridMemo.Line(f.form.GridMemo.Count() - 1)), std::string("x12,13"));
        // The model's text ends with a newline that the widget's plain text lacks.
        QCOMPARE(f.Memo()->PlainText().toStdString() + "\n", f.form.GridMemo.Text());
    }

    void theOutputMenuOffersTheOutputCommands() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        QVERIFY(gui_test::OffersEditAndOutputCommands(*f.Memo()));
    }

    void anErrorDuringASearchIsShownAndTheWindowGoesOn() {
        Fixture& f = *f_;
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        const QString before = f.Memo()->PlainText();
        // Go team refuses a grid whose player count has changed since Setup: the memo stays as it
        // was and no busy cursor is left behind.
        f.Type("Teams", "41");  // raised since Setup
        f.Button("GoTeamButton")->click();
        QCoreApplication::processEvents();
        QCOMPARE(f.messages,
                 (std::vector<std::string>{"Range check error: the number of players is now 41, but the grid was set up "
                                           "for 40; set it back to 40 or press Setup again."}));
        QCOMPARE(f.Memo()->PlainText(), before);
        QVERIFY(!QApplication::overrideCursor());

        // After Stop and a fresh Setup, a search runs and ends without adding to the one message.
        f.Button("StopButton")->click();
        f.Button("SetupButton")->click();
        const bool watchdog = f.RunSearch("GoTeamButton", [&] { f.Button("StopButton")->click(); });
        QVERIFY(!watchdog);
        QCOMPARE(f.messages.size(), std::size_t{1});
    }

    void messageBoxIsModalWithTheApplicationTitle() {
        Fixture& f = *f_;
        // With no sink, the host shows its real box, which ModalBox records.
        f.host.SetMessageSink(nullptr);
        gui_test::ModalBox box;
        box.Watch();
        // Tidy Up with no grid yet yields the message, whose box carries the application title and
        // is modal.
        f.Button("StopButton")->click();
        f.Button("TidyUpButton")->click();
        QCOMPARE(box.title, QStringLiteral("CirclePlanner"));
        QCOMPARE(box.text, QStringLiteral("There is no grid yet. Press Setup first."));
        QVERIFY(box.modal);
    }

    void totalFollowsTheSizesAndDoubleClickOpensTheRoundCount() {
        Fixture& f = *f_;
        auto* total = f.Find<QLabel>("TotalGames");
        QAbstractSpinBox* rounds = f.Spin("TotalGamesEdit");
        f.Type("Teams", "41");
        // Raising players from 40 to 41 raises the total from 16 to 16.4.
        QCOMPARE(total->text(), QStringLiteral("16.4"));
        QAbstractSpinBox* rings = f.Spin("Rings");
        rings->setFocus();
        rings->selectAll();
        // A 0 left in Rings while typing neither changes the total nor raises a message; a
        // finished 4 does, giving 16.4 × 5 / 4 = 20.5.
        QTest::keyClicks(rings, QStringLiteral("0"));  // while typing: the totals wait
        QCOMPARE(total->text(), QStringLiteral("16.4"));
        QVERIFY(f.messages.empty());
        f.Type("Rings", "4");
        QCOMPARE(total->text(), QStringLiteral("20.5"));

        QTest::mouseDClick(total, Qt::LeftButton);
        QVERIFY(rounds->isVisible());
        // For a total of 20.5, the round count edit shows 21.
        QCOMPARE(rounds->text(), QStringLiteral("21"));
        QVERIFY(rounds->geometry().contains(total->geometry().center()));
        // It covers the total: what lies at the total's place is the round count, not the label.
        QWidget* onTop = total->parentWidget()->childAt(total->geometry().center());
        QVERIFY(onTop == rounds || rounds->isAncestorOf(onTop));
    }

    void fontSizeClampsEachKindOfControl_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("memo");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("button");
        // Each row gives the size typed and the points expected for the memo, the fields and the
        // buttons; the labels stay at 8 throughout.
        QTest::newRow("5") << "5" << 5 << 5 << 8;
        QTest::newRow("11") << "11" << 11 << 11 << 11;
        // At 30, the memo follows exactly, the fields stop at 13 and the buttons take 19.
        QTest::newRow("30") << "30" << 30 << 13 << 19;
    }
    void fontSizeClampsEachKindOfControl() {
        QFETCH(QString, size);
        QFETCH(int, memo);
        QFETCH(int, field);
        QFETCH(int, button);
        Fixture& f = *f_;
        f.Type("FontSize", size);
        QCOMPARE(f.Memo()->font().pointSize(), memo);
        // The memo keeps a fixed-pitch font at every size; on failure the message names the family
        // it got.
        QVERIFY2(QFontInfo(f.Memo()->font()).fixedPitch(), qPrintable(QFontInfo(f.Memo()->font()).family()));
        for (const char* name : {"Teams", "Rings", "FontSize", "BackToBackPenalty"})
            QCOMPARE(f.Spin(name)->font().pointSize(), field);
        for (const char* name : {"SetupButton", "TidyUpButton"}) QCOMPARE(f.Button(name)->font().pointSize(), button);
        for (const char* name : {"Label1", "Label6", "TotalGames"}) QCOMPARE(f.Find<QLabel>(name)->font().pointSize(), 8);
    }

    void memoGrowsWithTheWindowAndTheRightSideKeepsToTheEdge() {
        Fixture& f = *f_;
        QCoreApplication::processEvents();
        // The distance from a widget's right edge to the window's right edge.
        auto rightGap = [&](QWidget* w) { return f.window.width() - w->mapTo(&f.window, QPoint(w->width(), 0)).x(); };
        const QSize memo = f.Memo()->size();
        const int setupGap = rightGap(f.Button("SetupButton"));
        const int teamsX = f.Spin("Teams")->mapTo(&f.window, QPoint(0, 0)).x();
        // All extra width and height goes to the memo, while the right-hand controls keep their
        // distance to the edge and Teams keeps its left position.
        f.window.resize(f.window.width() + 200, f.window.height() + 150);
        QCoreApplication::processEvents();
        QCOMPARE(f.Memo()->width(), memo.width() + 200);
        QCOMPARE(f.Memo()->height(), memo.height() + 150);
        QCOMPARE(rightGap(f.Button("SetupButton")), setupGap);
        QCOMPARE(f.Spin("Teams")->mapTo(&f.window, QPoint(0, 0)).x(), teamsX);
    }

    void tabOrderFollowsTheForm() {
        Fixture& f = *f_;
        const std::vector<QWidget*> widgets = f.FocusWidgets();  // in the form's order
        // Thirteen of the form's controls take focus, and Tab must visit them in the form's order.
        QCOMPARE(widgets.size(), std::size_t{13});
        QCOMPARE(f.OutOfTabOrder(widgets), QString());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, each with its own
// fixture.
QTEST_MAIN(RingWindowTest)
#include "ring_window_test.moc"
