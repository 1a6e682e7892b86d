// The habits every planner window shares, shown on PartialPlanner's: keys, mnemonics, the
// status bar, the output memo's reports, field widths, message boxes and the icon.
#include <functional>
#include <set>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "gui/output_view.h"
#include "gui/message_box.h"
#include "gui/spin_edit_widget.h"
#include "window_fixture.h"

namespace {

// Clicks Go and runs `during` once the search is under way; a watchdog closes the form should
// nothing end the search. Returns whether the watchdog had to.
bool RunSearch(WindowFixture& f, const std::function<void()>& during) {
    // Passes Go's object name to the fixture's RunSearch and returns its result unchanged, so true
    // means the watchdog had to close the form.
    return f.RunSearch("GoButton", during);
}

// Returns the newest line with the prefix, since the scan runs from the memo's end; with no such
// line it returns an empty QString, which callers catch with isEmpty.
QString LastLineStartingWith(const common::Memo& memo, const std::string& prefix) {
    // `i-- > 0` tests before it decrements, so the loop visits Count()-1 down to 0 and does
    // nothing on an empty memo instead of wrapping the unsigned index.
    for (std::size_t i = memo.Count(); i-- > 0;)
        if (memo.Line(i).starts_with(prefix)) return QString::fromStdString(std::string(memo.Line(i)));
    return {};
}

}  // namespace

class DesktopWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFixture> f_;

private Q_SLOTS:
    // Test mode sends QStandardPaths to test locations, so the window's settings stay apart from
    // the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Every test slot gets a new fixture here and loses it in cleanup, so no window state carries
    // from one test to the next.
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    // Each row feeds one key to enterPressesTheFocusedButton; Return and keypad Enter must act
    // alike.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, key);
        WindowFixture& f = *f_;
        QPushButton* setup = f.Button("SetupButton");
        setup->setFocus();
        // Keypad Enter carries KeypadModifier, as a real keypad key does.
        QTest::keyClick(setup, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Setup ran: it wrote the grid to the memo and enabled Go.
        QVERIFY(f.form.GridMemo.Count() > 0);
        QVERIFY(f.Button("GoButton")->isEnabled());
        // A disabled button takes no Enter.
        QPushButton* tidy = f.Button("TidyButton");
        QVERIFY(!tidy->isEnabled());
        const std::size_t lines = f.form.GridMemo.Count();
        QTest::keyClick(tidy, Qt::Key(key));
        // An unchanged line count and no message show that the disabled button dropped the key.
        QCOMPARE(f.form.GridMemo.Count(), lines);
        QVERIFY(f.messages.empty());
    }

    void everyButtonHasAMnemonicOfItsOwn() {
        WindowFixture& f = *f_;
        std::set<QChar> letters;
        // Finds an ampersand not preceded by another and captures the letter after it; "&&" is a
        // literal ampersand, so in "Save && &Quit" only the Q matches.
        const QRegularExpression marked(QStringLiteral("(?:^|[^&])&([^&])"));
        for (common::Control* control : f.form.Controls()) {
            auto* model = dynamic_cast<common::Button*>(control);
            if (!model) continue;
            auto* button = qobject_cast<QPushButton*>(f.window.Bindings().WidgetFor(*model));
            const QString text = button->text();
            const QRegularExpressionMatch match = marked.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            // insert's second is false on a repeat, so two buttons sharing a letter in either case
            // fail with the later button's text.
            QVERIFY2(letters.insert(match.captured(1)[0].toLower()).second, qPrintable(text));
            QString caption = text;
            // Removes the marking ampersand just before the captured letter, so "&Go" becomes "Go"
            // for comparison with the model's caption.
            caption.remove(match.capturedStart(1) - 1, 1);
            QCOMPARE(caption.toStdString(), model->Caption());  // the caption itself is as specified
        }
        // Ten buttons found, each with its own letter.
        QCOMPARE(letters.size(), std::size_t{10});

        // Alt and Setup's letter press Setup.
        f.window.activateWindow();
        // Alt shortcuts reach only the active window; without this wait the key could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const QString setup = f.Button("SetupButton")->text();
        // The letter is the character after Setup's first ampersand.
        const QChar letter = setup[setup.indexOf(QLatin1Char('&')) + 1];
        QTest::keyClick(&f.window, letter.toLatin1(), Qt::AltModifier);
        // QTRY_VERIFY retries while the shortcut goes through the event loop.
        QTRY_VERIFY(f.Button("GoButton")->isEnabled());
        QVERIFY(f.form.GridMemo.Count() > 0);
    }

    void escapeStopsARunningSearch() {
        WindowFixture& f = *f_;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.Button("SetupButton")->click();
        bool running = false;
        const bool watchdog = RunSearch(f, [&] {
            // Records that the search was running before Escape, so the later check of running
            // shows Escape stopped it.
            running = f.form.Progress().running;
            // Wherever the focus is: a field takes Escape no more than the window does.
            f.Spin("Teams")->setFocus();
            // The key goes to whatever widget Qt reports as focused, here the Teams field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // false from RunSearch means the search ended on its own, not through the watchdog.
        QVERIFY2(!watchdog, "Escape did not end the search");
        QVERIFY(running);
        QVERIFY(!f.form.Progress().running);
        QVERIFY(f.Button("GoButton")->isEnabled());
        // Between searches Escape does nothing.
        QTest::keyClick(&f.window, Qt::Key_Escape);
        QVERIFY(f.messages.empty());
    }

    void statusBarEndsWithTheMemosBestScoreAndKeepsIt() {
        WindowFixture& f = *f_;
        f.Type("Teams", "12");
        f.Type("GamesPerTeam", "4");
        f.Button("SetupButton")->click();
        const bool watchdog = RunSearch(f, [&] { f.Button("StopButton")->click(); });
        QVERIFY(!watchdog);
        auto* status = f.Find<QLabel>("SearchStatus");
        // The status label is set once the search ends, so the check retries until the text
        // arrives.
        QTRY_VERIFY(status->text().startsWith(QStringLiteral("Search ended after ")));
        // section takes the second space-separated word of the newest score line, so "Score: 17"
        // gives "17".
        const QString score = LastLineStartingWith(f.form.GridMemo, "Score: ").section(QLatin1Char(' '), 1, 1);
        QVERIFY(!score.isEmpty());
        QVERIFY2(status->text().endsWith(QStringLiteral(", best score ") + score), qPrintable(status->text()));
        // A passing hint (a menu's) does not take its place.
        f.window.statusBar()->showMessage(QStringLiteral("hint"));
        // Lets the hint reach the status bar before the label is checked.
        QCoreApplication::processEvents();
        QVERIFY(status->isVisible());
        QVERIFY(status->text().startsWith(QStringLiteral("Search ended after ")));
    }

    void copyLastReportTakesTheNewestGridAndScore() {
        WindowFixture& f = *f_;
        f.Type("Teams", "12");
        f.Type("GamesPerTeam", "4");
        f.Button("SetupButton")->click();
        QVERIFY(!RunSearch(f, [&] { f.Button("StopButton")->click(); }));
        // Lets the last report reach the view before it is copied.
        QCoreApplication::processEvents();
        auto* output = f.Find<gui::OutputView>("GridMemo");
        QVERIFY(output);
        output->CopyLastReport();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // The memo ends with the report and its blank line; the report starts with the grid line.
        const std::vector<std::string>& lines = f.form.GridMemo.Lines();
        QVERIFY(lines.back().empty());
        // 18 lines: the grid line, a header, one line for each of the 12 teams typed above, and
        // four from the score to the timestamp.
        const std::size_t reportLines = 1 + 1 + 12 + 4;  // grid, header, teams, score to timestamp
        // The copy ends in a line break, so split yields one more, empty, part.
        QCOMPARE(copied.size(), qsizetype(reportLines + 1));  // and the final line break
        for (std::size_t i = 0; i < reportLines; ++i)
            QCOMPARE(copied[qsizetype(i)].toStdString(), lines[lines.size() - 1 - reportLines + i]);
        QVERIFY(copied[0].endsWith(QStringLiteral(";  ")));
        QVERIFY(copied[qsizetype(reportLines) - 1].startsWith(QStringLiteral("Timestamp: ")));
    }

    void copyLastReportLeavesOutReadsMessages() {
        WindowFixture& f = *f_;
        f.Type("Teams", "4");
        f.Type("GamesPerTeam", "3");
        f.Type("TeamsPerGame", "3");
        // Clear, paste and read takes this clipboard text as its input; the read reports a message
        // before its report.
        QGuiApplication::clipboard()->setText(QStringLiteral("..R\n..B\n..G\n..R\n"));
        f.Button("ClearPasteReadButton")->click();
        QCoreApplication::processEvents();
        const std::vector<std::string>& lines = f.form.GridMemo.Lines();
        // The read's message opens the memo, followed by a blank line that is not part of the
        // report.
        QCOMPARE(QString::fromStdString(lines[0]), QStringLiteral("Game 2 has too many teams!"));
        QVERIFY(lines[1].empty());
        // last starts past the final line and backs over the trailing blank lines.
        std::size_t last = lines.size();
        while (lines[last - 1].empty()) --last;
        QString expected;
        // The expected copy is the report alone: lines from 2 up to last, each ending in a line
        // break.
        for (std::size_t i = 2; i < last; ++i) expected += QString::fromStdString(lines[i]) + QLatin1Char('\n');
        f.Find<gui::OutputView>("GridMemo")->CopyLastReport();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    void outputLimitDropsOldReportsAndSaysSo() {
        WindowFixture& f = *f_;
        gui::MemoReports* output = f.window.OutputReports();
        // Three Setup runs with unchanged fields give three reports of equal length, so a third of
        // the line count is one report.
        for (int i = 0; i < 3; ++i) {
            f.Button("SetupButton")->click();
            QCoreApplication::processEvents();
        }
        const std::size_t report = f.form.GridMemo.Count() / 3;
        // Half the bytes of three equal reports holds one and a half, so only the newest whole
        // report stays and two go.
        output->SetLimitBytes(output->HeldBytes() / 2);
        QCOMPARE(f.form.GridMemo.Count(), report);
        auto* dropped = f.Find<QLabel>("DroppedOutput");
        QVERIFY(dropped->isVisible());
        QVERIFY2(dropped->text().contains(QStringLiteral("the oldest 2 reports")), qPrintable(dropped->text()));
        // Plain text has one line break fewer than it has lines, hence the +1.
        QCOMPARE(f.Find<gui::OutputView>("GridMemo")->PlainText().count(QLatin1Char('\n')) + 1, qsizetype(report));
    }

    void fieldsShowTheirWidestValue() {
        // FieldTooNarrow is empty when every field fits its widest value; otherwise its text names
        // the failure.
        const QString tooNarrow = f_->FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
    }

    void messageBoxesWarnUnderThePlannersName() {
        WindowFixture& f = *f_;
        // The box takes the host's title, which must be the planner's name.
        const std::unique_ptr<QMessageBox> box = gui::MakeWarningBox(&f.window, f.host.Title(), QStringLiteral("x"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->windowTitle(), QStringLiteral("PartialPlanner"));
        box->show();
        // A box more than twice the width of its title keeps the title from being cut off.
        QVERIFY(box->width() > 2 * box->fontMetrics().horizontalAdvance(box->windowTitle()));
    }

    // A message quotes what the user typed or a file held: a NUL byte or an escape sequence in it
    // is shown escaped, as planner-cli shows it, and markup is shown as text.
    void messagesShowTheWholeTextEscapedAndAsPlainText() {
        WindowFixture& f = *f_;
        // The explicit length of 39 keeps the text after the embedded NUL; a plain C string would
        // end at it.
        f.host.ShowMessage(std::string("'ab\0\x1b[2J\a' is not a valid integer value", 39));
        // NUL, ESC and BEL come out as two-digit hex escapes; the printable rest is kept.
        QCOMPARE(f.messages.back(), std::string("'ab\\x00\\x1b[2J\\x07' is not a valid integer value"));
        const std::unique_ptr<QMessageBox> box =
            gui::MakeWarningBox(&f.window, f.host.Title(), QStringLiteral("'<b>x</b>' is not a valid integer value"));
        // Plain text shows the tags literally instead of rendering them as bold.
        QCOMPARE(box->textFormat(), Qt::PlainText);
    }

    void windowShowsThePlannersIcon() {
        WindowFixture& f = *f_;
        QVERIFY(!f.window.windowIcon().isNull());
        // A 32-pixel pixmap exists only if an icon engine can render the SVG icon.
        QVERIFY2(!f.window.windowIcon().pixmap(32).isNull(), "no icon engine for SVG (package libqt6svg6)");
    }
};

// QTEST_MAIN builds main, creating the QApplication the widgets need; the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(DesktopWindowTest)
#include "desktop_window_test.moc"
