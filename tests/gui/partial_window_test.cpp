// PartialPlanner's window driven through its widgets, as a user would.
#include "tests/gui/gui_test_support.h"
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "gui/output_view.h"
#include "gui/radio_group_box.h"
#include "window_fixture.h"

// Each private slot is one Qt Test case, and init and cleanup wrap every one of them, so each case
// gets a newly built window and form, with default field values, no running search and an empty
// message list.
class PartialWindowTest : public QObject {
    Q_OBJECT

private:
    // Clicks Go and, once the search is running, runs `during` between two trials; a watchdog
    // closes the form should nothing end the search. Returns whether the watchdog had to.
    static bool RunSearch(WindowFixture& f, const std::function<void()>& during) {
        // Every search in these tests starts from the Go button. Callers assert the result is
        // false, which proves that their own action ended the search and the watchdog did not.
        return f.RunSearch("GoButton", during);
    }

    // Owned here so that cleanup can destroy the window and form before the next case's init
    // builds new ones.
    std::unique_ptr<WindowFixture> f_;

private Q_SLOTS:
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    void nothingClipsAtTheSmallestSize() {
        // The returned text must be empty. It also serves as the failure message, so a failing run
        // says what was clipped.
        const QString clipped = f_->ClippedAtSmallestSize();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }

    // The value typed into edtDifficulty2 before Setup decides whether Tidy comes back after Stop:
    // with 0 it is enabled, with 1 it stays disabled.
    void buttonsFollowSetupGoAndStop_data() {
        QTest::addColumn<QString>("cascadeMultiplier");
        QTest::addColumn<bool>("tidyAfterStop");
        QTest::newRow("cascade multiplier 0") << "0" << true;
        QTest::newRow("cascade multiplier 1") << "1" << false;
    }
    // Button states during the search can only be read inside the callback, because RunSearch
    // returns after the search has ended.
    void buttonsFollowSetupGoAndStop() {
        QFETCH(QString, cascadeMultiplier);
        QFETCH(bool, tidyAfterStop);
        WindowFixture& f = *f_;
        QPushButton* go = f.Button("GoButton");
        QPushButton* tidy = f.Button("TidyButton");

        QVERIFY(!go->isEnabled());
        QVERIFY(!tidy->isEnabled());
        for (const char* name : {"RandomizeButton", "SetupButton", "CascadeButton", "StopButton", "ReadButton"})
            QVERIFY2(f.Button(name)->isEnabled(), name);

        f.Type("edtDifficulty2", cascadeMultiplier);
        f.Button("SetupButton")->click();
        QVERIFY(go->isEnabled());
        QVERIFY(!tidy->isEnabled());
        QCOMPARE(f.Find<QTabWidget>("PageControl1")->currentIndex(), int(partial::kOutputPage));

        // Each captured flag starts at the opposite of its expected value, so a callback that
        // never ran fails every check below.
        bool running = false, goDuring = true, tidyDuring = true, busyDuring = false;
        const bool watchdog = RunSearch(f, [&] {
            running = f.form.Progress().running;
            goDuring = go->isEnabled();
            tidyDuring = tidy->isEnabled();
            // overrideCursor() is null when no override is set, so it is tested before its shape
            // is read.
            busyDuring = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
            f.Button("StopButton")->click();
        });

        QVERIFY2(!watchdog, "Stop did not end the search");
        QVERIFY(running);
        QVERIFY(!goDuring);
        QVERIFY(!tidyDuring);
        QVERIFY(busyDuring);
        // The busy cursor seen during the search must be removed once Stop has ended it.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!f.form.Progress().running);
        // At least one trial ran, so Stop arrived after the search had really started work.
        QVERIFY(f.form.Progress().trials > 0);
        QVERIFY(go->isEnabled());
        QCOMPARE(tidy->isEnabled(), tidyAfterStop);
        QVERIFY(f.messages.empty());
    }

    void fieldsAndSetupWorkWhileSearchRuns() {
        WindowFixture& f = *f_;
        f.Button("SetupButton")->click();
        QString totalDuring;
        // The label is read inside the callback, which shows that typing into Teams updates the
        // total while a search is running.
        const bool watchdog = RunSearch(f, [&] {
            f.Type("Teams", "10");
            totalDuring = f.Find<QLabel>("TotalGames")->text();
            f.Button("SetupButton")->click();  // sizes the arrays again, which enables Go
            f.Button("StopButton")->click();
        });
        QVERIFY(!watchdog);
        QCOMPARE(totalDuring, QStringLiteral("30"));
        QVERIFY(f.Button("GoButton")->isEnabled());
        QVERIFY(f.messages.empty());
    }

    void closingTheWindowEndsTheSearch() {
        WindowFixture& f = *f_;
        f.Button("SetupButton")->click();
        // Closing the window from inside the search must end it. A false watchdog result shows
        // that the close stopped the search, not the timeout.
        const bool watchdog = RunSearch(f, [&] { f.window.close(); });
        QVERIFY2(!watchdog, "closing did not end the search");
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.form.Progress().running);
    }

    // pressSetup is false only for TeamsPerGame, whose change handler fails on its own. Session
    // lengths are only parsed when Setup is pressed, so those rows press it.
    void errorIsShownAndWindowKeepsWorking_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("badText");
        QTest::addColumn<bool>("pressSetup");
        QTest::addColumn<QString>("goodText");
        // The change handler itself fails on 0 teams per game.
        QTest::newRow("0 teams per game") << "TeamsPerGame" << "0" << false << "3";
        // An empty entry between commas is a bad session list; the good text drops it.
        QTest::newRow("session length missing") << "SessionLengths" << "5,,5" << true << "5,5";
        // A negative length after a semicolon is rejected; the good text makes it positive.
        QTest::newRow("negative session length") << "SessionLengths" << "5;-2" << true << "5;2";
    }
    void errorIsShownAndWindowKeepsWorking() {
        QFETCH(QString, field);
        QFETCH(QString, badText);
        QFETCH(bool, pressSetup);
        QFETCH(QString, goodText);
        WindowFixture& f = *f_;
        auto* output = f.Find<gui::OutputView>("GridMemo");
        f.Button("SetupButton")->click();
        // Pending events are processed so that the report Setup produced is in the view before its
        // text is taken as the baseline.
        QCoreApplication::processEvents();
        const QString before = output->PlainText();
        QVERIFY(!before.isEmpty());

        f.Type(field.toLatin1().constData(), badText);
        if (pressSetup) f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        // Exactly one message: the bad value reported once and was not repeated by later events.
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(!f.messages[0].empty());
        // The failed step must not add anything to the output memo.
        QCOMPARE(output->PlainText(), before);

        // The window goes on: a good value and Setup append a fresh report.
        f.Type(field.toLatin1().constData(), goodText);
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        // The count is still one, so the corrected value and Setup raised no new message.
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(output->PlainText().startsWith(before));
        // More than one character beyond the old text, so a real report was appended and not just
        // a line break.
        QVERIFY(output->PlainText().size() > before.size() + 1);
        // With the field corrected, the total is back to 93, the same value the default sizes show
        // at start.
        QCOMPARE(f.Find<QLabel>("TotalGames")->text(), QStringLiteral("93"));
    }

    void messageBoxIsModalWithTheApplicationTitle() {
        WindowFixture& f = *f_;
        // With no sink, ShowMessage opens a real box. Watch was not armed yet, so it is armed
        // next, before the call that blocks.
        f.host.SetMessageSink(nullptr);
        gui_test::ModalBox box;
        box.Watch();
        f.host.ShowMessage("Division by zero");
        QCOMPARE(box.title, QStringLiteral("PartialPlanner"));
        QCOMPARE(box.text, QStringLiteral("Division by zero"));
        QVERIFY(box.modal);
    }

    // Each row gives the text typed, the value the model reports while that text stands, and the
    // text left after focus moves away. For example, 1000 in TeamsPerGame reads as 1000 while
    // typed and becomes 999 on leaving, and 2 in FontSize becomes 5. Non-numbers read as the
    // minimum, or as 0 in unbounded fields, but their text is kept.
    void typedTextAndLeaving_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("valueWhileTyped");
        QTest::addColumn<QString>("textAfterLeaving");
        QTest::newRow("not a number reads as the minimum") << "Teams" << "abc" << 1 << "abc";
        QTest::newRow("empty reads as the minimum") << "ScoreFrom" << "" << 1 << "";
        QTest::newRow("above the maximum") << "TeamsPerGame" << "1000" << 1000 << "999";
        QTest::newRow("below the minimum") << "FontSize" << "2" << 2 << "5";
        QTest::newRow("unbounded keeps a negative") << "edtPlaySelf" << "-7" << -7 << "-7";
        QTest::newRow("unbounded text reads as 0") << "edtBackToBack" << "x" << 0 << "x";
    }
    void typedTextAndLeaving() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, valueWhileTyped);
        QFETCH(QString, textAfterLeaving);
        WindowFixture& f = *f_;
        const QByteArray name = field.toLatin1();
        common::SpinEdit& model = f.SpinModel(name.constData());

        f.Type(name.constData(), typed);
        // While the text is still being typed, the model already holds the parsed value but keeps
        // the raw text.
        QCOMPARE(model.Value(), valueWhileTyped);
        QCOMPARE(QString::fromStdString(model.Text()), typed);

        // Focus changes only take effect once the window is active, so the test waits for that
        // before moving focus to the Setup button.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.Button("SetupButton")->setFocus(Qt::TabFocusReason);
        // Leaving the field is what clamps or keeps the text, and both the model and the widget
        // must show the result.
        QCOMPARE(QString::fromStdString(model.Text()), textAfterLeaving);
        QCOMPARE(f.Spin(name.constData())->text(), textAfterLeaving);
    }

    // Up and Down step by one and stop at the bounds, 2 and 999 for TeamsPerGame. "abc" in Teams
    // reads as the minimum 1, so Up gives 2. Unbounded fields go below zero and stay at 2147483647
    // instead of wrapping.
    void arrowsStepWithinTheRange_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up") << "Teams" << "31" << int(Qt::Key_Up) << "32";
        QTest::newRow("down") << "GamesPerTeam" << "9" << int(Qt::Key_Down) << "8";
        QTest::newRow("up at the maximum") << "TeamsPerGame" << "999" << int(Qt::Key_Up) << "999";
        QTest::newRow("down at the minimum") << "TeamsPerGame" << "2" << int(Qt::Key_Down) << "2";
        QTest::newRow("up from a non-number") << "Teams" << "abc" << int(Qt::Key_Up) << "2";
        QTest::newRow("unbounded below zero") << "edtNoGamesOnADay" << "-1" << int(Qt::Key_Down) << "-2";
        QTest::newRow("unbounded at the integer limit") << "edtPlaySelf" << "2147483647" << int(Qt::Key_Up)
                                                        << "2147483647";
    }
    void arrowsStepWithinTheRange() {
        QFETCH(QString, field);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, expected);
        WindowFixture& f = *f_;
        const QByteArray name = field.toLatin1();
        f.Type(name.constData(), start);
        // The key is kept as an int in the data table and cast back to Qt::Key for the click.
        QTest::keyClick(f.Spin(name.constData()), static_cast<Qt::Key>(key));
        QCOMPARE(QString::fromStdString(f.SpinModel(name.constData()).Text()), expected);
        QCOMPARE(f.Spin(name.constData())->text(), expected);
        // A step at a bound or at the integer limit must not raise a message.
        QVERIFY(f.messages.empty());
    }

    // The default sizes total 93 games. 10 teams with 1 game each gives 4. A double-click shows
    // the hidden override editor with the same value.
    void totalFollowsSizesAndDoubleClickOpensOverride() {
        WindowFixture& f = *f_;
        auto* total = f.Find<QLabel>("TotalGames");
        QAbstractSpinBox* override = f.Spin("TotalGamesEdit");
        QCOMPARE(total->text(), QStringLiteral("93"));
        QVERIFY(override->isHidden());

        f.Type("Teams", "10");
        f.Type("GamesPerTeam", "1");
        QCOMPARE(total->text(), QStringLiteral("4"));

        QTest::mouseDClick(total, Qt::LeftButton);
        QVERIFY(override->isVisible());
        QCOMPARE(override->text(), QStringLiteral("4"));
        // The editor is placed over the label: its rectangle covers the label's centre.
        QVERIFY(override->geometry().contains(total->geometry().center()));
    }

    // The memos take the typed size and the fields and buttons sizes of their own. Size 5 gives 8
    // everywhere; size 30 gives memos 30, fields 13 and buttons 19.
    void fontSizeReachesTheWidgets_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("memo");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("button");
        QTest::newRow("5") << "5" << 8 << 8 << 8;
        QTest::newRow("30") << "30" << 30 << 13 << 19;
    }
    void fontSizeReachesTheWidgets() {
        QFETCH(QString, size);
        QFETCH(int, memo);
        QFETCH(int, field);
        QFETCH(int, button);
        WindowFixture& f = *f_;
        f.Type("FontSize", size);
        for (const char* name : {"GridMemo", "InputMemo"}) {
            const QFont font = f.Find<QWidget>(name)->font();
            QCOMPARE(font.pointSize(), memo);
            // Both memos must end up with a fixed-pitch font; the family is printed when one does
            // not.
            QVERIFY2(QFontInfo(font).fixedPitch(), qPrintable(QFontInfo(font).family()));
        }
        // The spin fields, the SessionLengths line and the buttons below all follow the same font
        // setting.
        for (const char* name : {"Teams", "ShuffleSpin", "edtBackToBack"}) QCOMPARE(f.Spin(name)->font().pointSize(), field);
        QCOMPARE(f.Find<QLineEdit>("SessionLengths")->font().pointSize(), field);
        for (const char* name : {"GoButton", "ClearPasteReadButton"}) QCOMPARE(f.Button(name)->font().pointSize(), button);
    }

    // The shuffle captions take ShuffleSpin's value, so 5 gives "top 5 teams". A click on a radio
    // item must set the form model's ItemIndex.
    void shuffleCaptionsAndChoicesReachTheForm() {
        WindowFixture& f = *f_;
        f.Type("ShuffleSpin", "5");
        auto* shuffle = f.Find<gui::RadioGroupBox>("Shuffle");
        QCOMPARE(shuffle->Item(0)->text(), QStringLiteral("all"));
        QCOMPARE(shuffle->Item(1)->text(), QStringLiteral("top 5 teams"));
        QCOMPARE(shuffle->Item(5)->text(), QStringLiteral("middle 5 games"));
        QTest::mouseClick(shuffle->Item(3), Qt::LeftButton);
        QCOMPARE(f.form.Shuffle.ItemIndex(), 3);

        auto* what = f.Find<gui::RadioGroupBox>("RadioWhat");
        // RadioWhat starts with its second item checked.
        QVERIFY(what->Item(1)->isChecked());
        QTest::mouseClick(what->Item(2), Qt::LeftButton);
        QCOMPARE(f.form.RadioWhat.ItemIndex(), 2);

        auto* symmetric = f.Find<QCheckBox>("Symmetric");
        // The click lands 6 pixels in, on the box itself, rather than at the widget's centre,
        // which may lie outside the part that toggles it.
        QTest::mouseClick(symmetric, Qt::LeftButton, {}, QPoint(6, symmetric->height() / 2));
        QVERIFY(f.form.Symmetric.Checked());
    }

    // Three one-letter lines for 3 teams with 1 game each. Read must build a one-game grid and
    // enable Go.
    void inputTypedAndReadBuildsTheGrid() {
        WindowFixture& f = *f_;
        f.Type("Teams", "3");
        f.Type("GamesPerTeam", "1");
        f.Find<QTabWidget>("PageControl1")->setCurrentIndex(partial::kInputPage);
        QCOMPARE(f.form.PageControl1.ActivePage(), int(partial::kInputPage));
        auto* input = f.Find<QPlainTextEdit>("InputMemo");
        QTest::keyClicks(input, "R");
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, "B");
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, "G");
        // Typing reaches the form's memo model line by line, not only the widget.
        QCOMPARE(f.form.InputMemo.Lines(), (std::vector<std::string>{"R", "B", "G"}));
        f.Button("ReadButton")->click();
        QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].c_str());
        QCOMPARE(f.form.Grid.Games(), 1);
        QVERIFY(f.Button("GoButton")->isEnabled());
    }

    void clearPasteReadTakesTheSystemClipboard() {
        WindowFixture& f = *f_;
        f.Type("Teams", "3");
        f.Type("GamesPerTeam", "4");
        // Three tab-separated rows of four cells. Read stores them without tabs, fills four games,
        // and switches to the output page.
        QGuiApplication::clipboard()->setText(QStringLiteral("R\t.\t.\tB\n.\tB\t.\tR\nG\t.\tG\tG\n"));
        f.Button("ClearPasteReadButton")->click();
        QVERIFY2(f.messages.empty(), f.messages.empty() ? "" : f.messages[0].c_str());
        QCOMPARE(f.form.InputMemo.Lines(), (std::vector<std::string>{"R..B", ".B.R", "G.GG"}));
        QCOMPARE(common::GridText(f.form.Grid), std::string("1-0-3, 0-2-0, 0-0-3, 2-1-3"));
        QCOMPARE(f.Find<QPlainTextEdit>("InputMemo")->toPlainText(), QStringLiteral("R..B\n.B.R\nG.GG"));
        QCOMPARE(f.Find<QTabWidget>("PageControl1")->currentIndex(), int(partial::kOutputPage));
    }

    // With 2 teams and 2 teams per game, the G at row 0, column 1 gives the one range message, but
    // Read still goes on to the report and to Go.
    void aLetterWithoutASlotIsShownAndTheRestIsRead() {
        WindowFixture& f = *f_;
        f.Type("Teams", "2");
        f.Type("GamesPerTeam", "2");
        f.Type("TeamsPerGame", "2");
        QGuiApplication::clipboard()->setText(QStringLiteral("RG\nB.\n"));
        f.Button("ClearPasteReadButton")->click();
        QCOMPARE(f.messages, (std::vector<std::string>{"Range check error. row: 0; col: 1."}));
        QVERIFY(f.form.GridMemo.Lines().back().empty());  // the report still followed
        QVERIFY(f.Button("GoButton")->isEnabled());
    }

    void anEmptyClipboardKeepsTheOutput() {
        WindowFixture& f = *f_;
        f.Button("SetupButton")->click();
        QCoreApplication::processEvents();
        const QString before = f.Find<gui::OutputView>("GridMemo")->PlainText();
        // An empty clipboard leads Read to one team and one message, while the earlier output is
        // kept.
        QGuiApplication::clipboard()->clear();
        f.Button("ClearPasteReadButton")->click();
        QVERIFY2(f.messages.size() == 1, f.messages.empty() ? "no message" : f.messages.back().c_str());
        // One team now, and the cells the 31-team grid left behind lie beyond it.
        QCOMPARE(QString::fromStdString(f.messages[0]), QStringLiteral("Range check error"));
        // The Teams field now shows 1, which explains the range check on the cells left from the
        // 31-team grid.
        QCOMPARE(f.form.Teams.Text(), std::string("1"));
        QCoreApplication::processEvents();
        QVERIFY(f.Find<gui::OutputView>("GridMemo")->PlainText().startsWith(before));
    }

    // RemoveTabs deletes only the tabs, leaving "R B.\n. R". RemoveSpaces then deletes the spaces,
    // leaving "RB.\n.R".
    void removeTabsAndSpacesEditTheInput() {
        WindowFixture& f = *f_;
        f.form.InputMemo.SetText("R B\t.\n. \tR");
        f.Button("RemoveTabsButton")->click();
        QCOMPARE(f.Find<QPlainTextEdit>("InputMemo")->toPlainText(), QStringLiteral("R B.\n. R"));
        f.Button("RemoveSpacesButton")->click();
        QCOMPARE(f.Find<QPlainTextEdit>("InputMemo")->toPlainText(), QStringLiteral("RB.\n.R"));
    }

    // Cascade with 10 teams and 6 games each fills cell (19, 0) with 8. Tidy stays off until Stop,
    // then renumbers the first row to 1, 2, 3, turns itself off again, leaves Go enabled and
    // clears the override cursor.
    void tidyIsOfferedAfterStopAndRenumbers() {
        WindowFixture& f = *f_;
        f.Type("Teams", "10");
        f.Type("GamesPerTeam", "6");
        f.Button("CascadeButton")->click();
        QCOMPARE(f.form.Grid(19, 0), 8);
        QVERIFY(!f.Button("TidyButton")->isEnabled());
        // Stop enables Tidy here even though no search was running.
        f.Button("StopButton")->click();
        QVERIFY(f.Button("TidyButton")->isEnabled());
        f.Button("TidyButton")->click();
        QVERIFY(f.messages.empty());
        QCOMPARE(f.form.Grid(0, 0), 1);
        QCOMPARE(f.form.Grid(0, 1), 2);
        QCOMPARE(f.form.Grid(0, 2), 3);
        QVERIFY(!f.Button("TidyButton")->isEnabled());
        QVERIFY(f.Button("GoButton")->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void tabOrderFollowsTheForm() {
        WindowFixture& f = *f_;
        const std::vector<QWidget*> widgets = f.FocusWidgets();  // in the form's order
        // An empty result means the keyboard focus chain visits the widgets in the form's order.
        QCOMPARE(f.OutOfTabOrder(widgets), QString());
    }
};

// QTEST_MAIN provides main, builds the QApplication and runs every test slot. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PartialWindowTest)
#include "partial_window_test.moc"
