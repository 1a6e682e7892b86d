// The shared window pieces on their own: the memo view and the Qt host.
#include <chrono>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include "common/controls.h"
#include "common/errors.h"
#include "common/memory.h"
#include "gui/memo_view.h"
#include "gui/qt_host.h"

namespace {

QString Joined(const common::Memo& memo) {
    QStringList lines;
    for (const std::string& line : memo.Lines()) lines.append(QString::fromStdString(line));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class GuiPiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void memoViewShowsTheModelsLines_data() {
        QTest::addColumn<QStringList>("appends");
        QTest::newRow("lines") << QStringList{"one", "two"};
        QTest::newRow("empty line first") << QStringList{"", "x"};
        QTest::newRow("breaks inside an append") << QStringList{"a\r\nb\nc", "d"};
        QTest::newRow("final break leaves an empty line") << QStringList{"a\n", "b"};
    }
    void memoViewShowsTheModelsLines() {
        QFETCH(QStringList, appends);
        common::Memo memo("GridMemo");
        gui::MemoView view(memo, gui::MemoView::Mode::ReadOnly);
        for (const QString& text : appends) memo.Append(text.toStdString());
        QCoreApplication::processEvents();
        QCOMPARE(view.toPlainText(), Joined(memo));

        memo.SetText("reset\nlines");
        QCOMPARE(view.toPlainText(), QStringLiteral("reset\nlines"));
        memo.Append("more");
        view.Flush();
        QCOMPARE(view.toPlainText(), QStringLiteral("reset\nlines\nmore"));
        memo.Clear();
        QCOMPARE(view.toPlainText(), QString());
    }

    void memoViewFollowsTheNewestLinesUnlessScrolledBack() {
        common::Memo memo("GridMemo");
        gui::MemoView view(memo, gui::MemoView::Mode::ReadOnly);
        view.resize(300, 150);
        view.show();
        for (int i = 0; i < 300; ++i) memo.Append("line " + std::to_string(i));
        QCoreApplication::processEvents();
        QScrollBar* bar = view.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());

        bar->setValue(10);  // the user reads an older report
        memo.Append("newest");
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 10);
    }

    void updateModeSuspendsPaintingAndAlwaysResumes() {
        common::Memo memo("GridMemo");
        gui::MemoView view(memo, gui::MemoView::Mode::ReadOnly);
        {
            common::MemoUpdate outer(memo);
            common::MemoUpdate inner(memo);
            memo.Append("report");
            QVERIFY(!view.updatesEnabled());
        }
        QVERIFY(view.updatesEnabled());
        QCoreApplication::processEvents();  // a burst of reports reaches the widget at once
        QCOMPARE(view.toPlainText(), QStringLiteral("report"));

        try {
            common::MemoUpdate update(memo);
            throw std::runtime_error("writing failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(view.updatesEnabled());
    }

    void editableMemoSendsTheUsersEditsToTheModel() {
        common::Memo memo("InputMemo");
        gui::MemoView view(memo, gui::MemoView::Mode::Editable);
        QTest::keyClicks(&view, "RB.");
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClicks(&view, ".GY");
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"RB.", ".GY"}));
        memo.Append("appended");
        QCOMPARE(view.toPlainText(), QStringLiteral("RB.\n.GY\nappended"));
        QTest::keyClick(&view, Qt::Key_Backspace);
        QCOMPARE(memo.Lines().back(), std::string("appende"));
    }

    void busyCursorStaysBalanced() {
        gui::QtHost host;
        host.SetBusyCursor(true);
        host.SetBusyCursor(true);  // a search nested in another
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        host.SetBusyCursor(false);
        QVERIFY(QApplication::overrideCursor());
        host.SetBusyCursor(false);
        host.SetBusyCursor(false);  // one end too many restores nothing of anyone else's
        QVERIFY(!QApplication::overrideCursor());
    }

    void pumpRunsOnTimeSlicesOnly() {
        gui::QtHost host;
        int pumps = 0;
        host.SetPumpListener([&] { ++pumps; });
        const auto start = std::chrono::steady_clock::now();
        int64_t calls = 0;
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(150)) {
            host.ProcessMessages();
            ++calls;
        }
        QVERIFY(calls > 1000);
        QVERIFY2(pumps >= 1 && pumps <= 11, qPrintable(QString::number(pumps)));
    }

    void aPasteLargerThanAChartIsRefusedWithAMessage() {
        gui::QtHost host;
        QGuiApplication::clipboard()->setText(QStringLiteral("RB.\n.GY"));
        QCOMPARE(host.ClipboardText(), std::string("RB.\n.GY"));
        QGuiApplication::clipboard()->setText(QString(qsizetype(common::kChartByteLimit) + 1, QLatin1Char('R')));
        try {
            host.ClipboardText();
            QFAIL("a paste past the limit was taken");
        } catch (const common::RuntimeError& e) {
            QVERIFY2(std::string(e.what()).find("64 MB") != std::string::npos, e.what());
        }
        QGuiApplication::clipboard()->clear();
    }

    void dateTimeTextIsShortDateAndTimeWithoutZone() {
        gui::QtHost host;
        const QString text = QString::fromStdString(host.DateTimeText());
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY2(text.startsWith(QLocale::system().toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')),
                 qPrintable(text));
        QVERIFY2(!text.contains(now.timeZoneAbbreviation()), qPrintable(text));
    }
};

QTEST_MAIN(GuiPiecesTest)
#include "gui_pieces_test.moc"
