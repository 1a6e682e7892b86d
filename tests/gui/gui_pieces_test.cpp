// The shared window pieces on their own: the output view, the editable memo view, the
// bindings' mnemonics and the Qt host.
#include <chrono>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPaintEvent>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTest>

#include "common/controls.h"
#include "common/errors.h"
#include "common/memory.h"
#include "gui/control_bindings.h"
#include "gui/flush_pacer.h"
#include "gui/memo_view.h"
#include "gui/output_commands.h"
#include "gui/output_view.h"
#include "gui/push_button.h"
#include "gui/qt_host.h"
#include "gui/status_label.h"
#include "gui/status_line.h"

namespace {

QString Joined(const common::Memo& memo) {
    QStringList lines;
    for (const std::string& line : memo.Lines()) lines.append(QString::fromStdString(line));
    return lines.join(QLatin1Char('\n'));
}

// A key with its modifiers, for tables of keystrokes.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// An output memo in a shown view of 20 lines "line 0" ... "line 19".
struct OutputFixture {
    OutputFixture() {
        view.resize(300, 120);
        view.show();
        for (int i = 0; i < 20; ++i) memo.Append("line " + std::to_string(i));
        QCoreApplication::processEvents();
        view.setFocus();
    }
    void Press(const Keys& keys) {
        for (const Key& key : keys) QTest::keyClick(&view, key.key, key.modifiers);
    }
    common::Memo memo{"GridMemo"};
    gui::OutputView view{memo};
};

// Appends a report of `lines` lines "rN lI" as a search does: inside an update bracket,
// followed by a blank line.
void AppendReport(common::Memo& memo, int report, int lines, std::size_t width = 20) {
    {
        common::MemoUpdate update(memo);
        for (int i = 0; i < lines; ++i) {
            std::string line = "r" + std::to_string(report) + " l" + std::to_string(i);
            line.resize(std::max(line.size(), width), '.');
            memo.Append(line);
        }
    }
    memo.Append("");
}

// The start of the line at the top of the view.
QString TopLine(const gui::OutputView& view, const common::Memo& memo) {
    return QString::fromStdString(std::string(memo.Line(view.FirstVisibleLine()))).left(6);
}

}  // namespace

// What a widget's paint events have covered.
class PaintedRegion : public QObject {
public:
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

Q_DECLARE_METATYPE(Key)

class GuiPiecesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::UserScope, QStringLiteral("Planners"), QStringLiteral("Planners")).clear();
    }

    void outputMemoKeysMoveTheCaretAndSelect_data() {
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("block");  // the caret's line
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("selected");
        const Key top{Qt::Key_Home, Qt::ControlModifier};
        const Key bottom{Qt::Key_End, Qt::ControlModifier};
        QTest::newRow("down and right") << Keys{top, {Qt::Key_Down}, {Qt::Key_Right}, {Qt::Key_Right}} << 1 << 2 << "";
        QTest::newRow("shift selects") << Keys{top, {Qt::Key_Down}, {Qt::Key_End, Qt::ShiftModifier}} << 1 << 6
                                       << "line 1";
        QTest::newRow("shift down selects a line")
            << Keys{top, {Qt::Key_Down, Qt::ShiftModifier}} << 1 << 0 << "line 0\n";
        QTest::newRow("page down") << Keys{top, {Qt::Key_PageDown}} << -1 << 0 << "";
        QTest::newRow("ctrl end") << Keys{top, bottom} << 19 << 7 << "";
        QTest::newRow("ctrl home") << Keys{bottom, top} << 0 << 0 << "";
        QTest::newRow("page up") << Keys{bottom, {Qt::Key_PageUp}} << -2 << 0 << "";
        QTest::newRow("ctrl right to the next word") << Keys{top, {Qt::Key_Right, Qt::ControlModifier}} << 0 << 5 << "";
        QTest::newRow("ctrl shift left selects a word")
            << Keys{bottom, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}} << 19 << 5 << "19";
        QTest::newRow("left at a line's start goes up") << Keys{top, {Qt::Key_Down}, {Qt::Key_Left}} << 0 << 6 << "";
        const Key down{Qt::Key_Down};
        QTest::newRow("down keeps the column past a shorter line")
            << Keys{top, down, down, down, down, down, down, down, down, down, down, {Qt::Key_End}, {Qt::Key_Up}, down}
            << 10 << 7 << "";
    }
    void outputMemoKeysMoveTheCaretAndSelect() {
        QFETCH(Keys, keys);
        QFETCH(int, block);
        QFETCH(int, column);
        QFETCH(QString, selected);
        OutputFixture f;
        f.Press(keys);
        const int line = int(f.view.Caret().line);
        if (block == -1) QVERIFY2(line > 2, qPrintable(QString::number(line)));
        else if (block == -2) QVERIFY2(line < 17, qPrintable(QString::number(line)));
        else QCOMPARE(line, block);
        if (block >= 0) QCOMPARE(f.view.Caret().column, column);
        QCOMPARE(f.view.SelectedText(), selected);
        QCOMPARE(f.memo.Count(), std::size_t{20});  // keys never edit the output
    }

    void outputMemoSelectsAllAndCopies() {
        OutputFixture f;
        QGuiApplication::clipboard()->clear();
        f.Press({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}});
        QString expected;
        for (int i = 0; i < 20; ++i) expected += QStringLiteral("line %1\n").arg(i);
        expected.chop(1);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    void appendedTextNeverJoinsTheSelection() {
        OutputFixture f;
        // The last line selected backwards, and a caret at the very end.
        f.Press({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ShiftModifier}});
        QCOMPARE(f.view.SelectedText(), QStringLiteral("line 19"));
        f.memo.Append("new 1");
        QCoreApplication::processEvents();
        QCOMPARE(f.view.SelectedText(), QStringLiteral("line 19"));

        f.Press({{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up, Qt::ShiftModifier}});
        const QString selection = f.view.SelectedText();
        f.memo.Append("new 2");
        QCoreApplication::processEvents();
        QCOMPARE(f.view.SelectedText(), selection);

        f.Press({{Qt::Key_End, Qt::ControlModifier}});
        const gui::OutputView::Position caret = f.view.Caret();
        f.memo.Append("new 3");
        QCoreApplication::processEvents();
        QVERIFY(f.view.Caret() == caret);
        QVERIFY(!f.view.HasSelection());
        QVERIFY(f.view.PlainText().endsWith(QStringLiteral("line 19\nnew 1\nnew 2\nnew 3")));
    }

    void lastReportIsTheNewestGridNotALineOnItsOwn() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // A line a handler appends on its own (Stop's caption, a message) is no report.
        memo.Append("Stop");
        QCoreApplication::processEvents();
        QVERIFY(!view.HasReports());
        QVERIFY(view.LastReportText().isEmpty());
        view.CopyLastReport();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        // A handler's report, then two search reports in one pass of the event loop.
        AppendReport(memo, 0, 2);
        QCoreApplication::processEvents();
        QVERIFY(view.HasReports());
        QCOMPARE(view.LastReportText(), QStringLiteral("r0 l0").leftJustified(20, '.') + '\n' +
                                            QStringLiteral("r0 l1").leftJustified(20, '.') + '\n');
        AppendReport(memo, 1, 2);
        AppendReport(memo, 2, 3);
        QString expected;
        for (int i = 0; i < 3; ++i) expected += QStringLiteral("r2 l%1").arg(i).leftJustified(20, '.') + '\n';
        view.CopyLastReport();
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        // Stop's line and a message after the newest report leave it the last report.
        QCoreApplication::processEvents();
        memo.Append("Stop Team");
        QCoreApplication::processEvents();
        memo.Append("Game 3 has too many teams!");
        memo.Append("");
        QCOMPARE(view.LastReportText(), expected);
    }

    void memoLimitDropsOnlyWholeOldReports() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        qint64 droppedSignalled = 0;
        gui::MemoReports& reports = view.Reports();
        connect(&reports, &gui::MemoReports::ReportsDropped, this, [&](qint64 dropped, qint64) { droppedSignalled = dropped; });
        // A report of 4 lines and its blank line; room for about four.
        const int64_t report = 4 * reports.HeldBytes(20) + reports.HeldBytes(0);
        reports.SetLimitBytes(4 * report + report / 2);
        for (int r = 0; r < 12; ++r) {
            AppendReport(memo, r, 4);
            if (r % 3 == 2) QCoreApplication::processEvents();  // several reports in one pass, too
        }
        QCoreApplication::processEvents();

        QVERIFY(reports.HeldBytes() <= reports.LimitBytes());
        QVERIFY(reports.DroppedReports() > 0);
        QCOMPARE(droppedSignalled, reports.DroppedReports());
        // What stays is whole reports, the newest last, in the model and in the widget alike.
        const std::vector<std::string>& lines = memo.Lines();
        QCOMPARE(lines.size() % 5, std::size_t{0});
        QCOMPARE(lines.size() / 5 + std::size_t(reports.DroppedReports()), std::size_t{12});
        QVERIFY(lines.front().starts_with("r" + std::to_string(reports.DroppedReports()) + " l0"));
        QVERIFY(lines[lines.size() - 5].starts_with("r11 l0"));
        QCOMPARE(view.PlainText(), Joined(memo));
        QCOMPARE(reports.DroppedBytes() + reports.TextBytes(), int64_t{12 * (4 * 21 + 1)});

        // A report larger than the limit stays whole while it is the newest.
        AppendReport(memo, 12, 40);
        QCoreApplication::processEvents();
        QVERIFY(memo.Lines().front().starts_with("r12 l0"));
        QCOMPARE(memo.Count(), std::size_t{41});
        AppendReport(memo, 13, 1);
        QCoreApplication::processEvents();
        QVERIFY(memo.Lines().front().starts_with("r13 l0"));
        QCOMPARE(view.PlainText(), Joined(memo));
    }

    void chosenLimitIsKeptForTheNextWindow() {
        common::Memo memo("GridMemo");
        {
            gui::OutputView view(memo);
            QCOMPARE(view.Reports().LimitBytes(), gui::MemoReports::kDefaultLimitBytes);
            view.Reports().ChooseLimitMB(8);
        }
        gui::OutputView next(memo);
        QCOMPARE(next.Reports().LimitBytes(), int64_t{8} << 20);
        next.Reports().ChooseLimitMB(64);
    }

    void droppingKeepsTheReadersPlace() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        view.resize(300, 120);
        view.show();
        view.Reports().SetLimitBytes(int64_t{1} << 40);
        for (int r = 0; r < 40; ++r) AppendReport(memo, r, 4);
        QCoreApplication::processEvents();
        view.SetSelection({152, 1}, {153, 2});  // within report 30
        const QString selected = view.SelectedText();
        QScrollBar* bar = view.verticalScrollBar();
        bar->setValue(150);  // the top line of the view is r30 l0
        QCOMPARE(TopLine(view, memo), QStringLiteral("r30 l0"));
        view.Reports().SetLimitBytes(view.Reports().HeldBytes() / 2);
        QVERIFY(view.Reports().DroppedReports() > 0);
        QCOMPARE(TopLine(view, memo), QStringLiteral("r30 l0"));
        // The selection stays on the text it held.
        QCOMPARE(view.SelectedText(), selected);
    }

    void saveOutputWritesThePlainTextOrSaysWhyNot() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        QStringList messages;
        view.SetMessageFunction([&](const QString& text) { messages.append(text); });
        AppendReport(memo, 1, 2);
        memo.Append("Timestamp: ü");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("output.txt"));
        QVERIFY(view.SaveOutputTo(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().toStdString(), memo.Text());
        QVERIFY(messages.isEmpty());

        // A folder where the file should be, and a file where a folder should be.
        for (const QString& bad : {dir.path(), path + QStringLiteral("/output.txt")}) {
            messages.clear();
            QVERIFY(!view.SaveOutputTo(bad));
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].startsWith(QStringLiteral("The output could not be saved to '%1': ").arg(bad)),
                     qPrintable(messages[0]));
        }
        QVERIFY(saved.seek(0));
        QCOMPARE(saved.readAll().toStdString(), memo.Text());  // the earlier file is intact
        QCOMPARE(memo.Count(), std::size_t{4});
    }

    // The name typed in the save dialog gets ".txt" under "Text files" unless it has a suffix
    // of its own; under "All files" it stays as typed.
    void saveOutputAsAddsTheTextSuffixUnderItsFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("allFiles");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no suffix") << "report" << false << "report.txt";
        QTest::newRow("a suffix of its own") << "report.csv" << false << "report.csv";
        QTest::newRow("no suffix, all files") << "report" << true << "report";
    }
    void saveOutputAsAddsTheTextSuffixUnderItsFilter() {
        QFETCH(QString, typed);
        QFETCH(bool, allFiles);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (allFiles) {
                auto* filters = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                if (!filters) return;
                filters->setFocus();
                QTest::keyClick(filters, Qt::Key_Down);  // as the user picks "All files"
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) return;
            name->setText(dir.filePath(typed));
            answered = true;
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QString path = gui::AskSavePath(nullptr);
        QVERIFY(answered);
        QCOMPARE(path, dir.filePath(saved));
    }

    // Each planner's icon has a shape of its own: at 16 px, with the colours left out, every two
    // icons still differ in many pixels.
    void iconsDifferInShapeEvenAtTheSmallestSize() {
        const QStringList names = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
        QCOMPARE(names.size(), 5);
        std::vector<QImage> shapes;  // the light pixels of each icon at 16 px
        for (const QString& name : names) {
            const QImage icon = QIcon(QStringLiteral(":/icons/") + name).pixmap(16).toImage();
            QCOMPARE(icon.size(), QSize(16, 16));
            QImage shape(icon.size(), QImage::Format_Mono);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const QColor c = icon.pixelColor(x, y);
                    shape.setPixel(x, y, c.alpha() > 128 && c.lightness() > 200 ? 1 : 0);
                }
            shapes.push_back(shape);
        }
        for (std::size_t i = 0; i < shapes.size(); ++i)
            for (std::size_t j = i + 1; j < shapes.size(); ++j) {
                int differing = 0;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) differing += shapes[i].pixelIndex(x, y) != shapes[j].pixelIndex(x, y);
                QVERIFY2(differing >= 16, qPrintable(names[i] + " and " + names[j] + " differ in " +
                                                     QString::number(differing) + " pixels"));
            }
    }

    void outputMemoMenuOffersItsCommands() {
        OutputFixture f;
        std::unique_ptr<QMenu> menu(f.view.CreateMenu());
        QStringList names;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) names.append(action->objectName());
        QCOMPARE(names, (QStringList{"copy", "selectAll", "copyLastReport", "saveOutputAs", "memoryLimit"}));
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("copy"))->isEnabled());  // nothing selected yet
        menu->findChild<QAction*>(QStringLiteral("selectAll"))->trigger();
        QVERIFY(f.view.HasSelection());
        QVERIFY(menu->findChild<QAction*>(QStringLiteral("memoryLimit"))->text().contains(QStringLiteral("(64 MB)")));
    }

    void mnemonicsStayUniqueAndKeepTheirLetter_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("text");
        QTest::newRow("first letter") << "Setup" << "" << "" << "s" << "&Setup";
        QTest::newRow("first letter taken: next word") << "Remove tabs" << "" << "r" << "t" << "Remove &tabs";
        QTest::newRow("then any letter") << "Stop" << "" << "s" << "t" << "S&top";
        QTest::newRow("keeps its letter") << "Go on" << "o" << "g" << "o" << "G&o on";
        QTest::newRow("letter gone from the caption") << "Run" << "g" << "" << "r" << "&Run";
        QTest::newRow("every letter taken") << "Go" << "" << "go" << "" << "Go";
        QTest::newRow("own ampersand doubled") << "Clear, Paste & Read" << "" << "c" << "p" << "Clear, &Paste && Read";
    }
    void mnemonicsStayUniqueAndKeepTheirLetter() {
        QFETCH(QString, caption);
        QFETCH(QString, current);
        QFETCH(QString, taken);
        QFETCH(QString, chosen);
        QFETCH(QString, text);
        const QChar letter = gui::ControlBindings::ChooseMnemonic(caption, current.isEmpty() ? QChar() : current[0], taken);
        QCOMPARE(letter.isNull() ? QString() : QString(letter), chosen);
        QCOMPARE(gui::ControlBindings::MarkMnemonic(caption, letter), text);
    }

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
        gui::OutputView view(memo);
        for (const QString& text : appends) memo.Append(text.toStdString());
        QCoreApplication::processEvents();
        QCOMPARE(view.PlainText(), Joined(memo));

        memo.SetText("reset\nlines");
        QCOMPARE(view.PlainText(), QStringLiteral("reset\nlines"));
        memo.Append("more");
        view.Flush();
        QCOMPARE(view.PlainText(), QStringLiteral("reset\nlines\nmore"));
        memo.Clear();
        QCOMPARE(view.PlainText(), QString());
    }

    void paragraphsCountTheLinesTheyHold() {
        // The scroll bar and the line search go by each paragraph's line count: it must be the
        // lines the paragraph holds, for batches of short and long lines, one beyond ASCII, and
        // a batch that starts on the open last line.
        common::Memo memo("GridMemo");
        gui::MemoView view(memo);
        view.resize(300, 150);
        view.show();
        const std::vector<std::vector<std::string>> batches = {
            {"a", "b"},
            std::vector<std::string>(150, std::string(10, 'x')),
            std::vector<std::string>(9, std::string(700, 'y')),
            {"Timestamp: \xc3\xbc", "z", std::string(3000, 'w'), "v"},
            std::vector<std::string>(70, "u"),
        };
        for (const auto& batch : batches) {
            for (const std::string& line : batch) memo.Append(line);
            QCoreApplication::processEvents();
            int lines = 0;
            for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
                QCOMPARE(block.lineCount(), int(block.text().count(QChar(QChar::LineSeparator))) + 1);
                lines += block.lineCount();
            }
            QCOMPARE(std::size_t(lines), memo.Count());
        }
        QCOMPARE(view.toPlainText(), Joined(memo));
    }

    void appendedLinesArePainted() {
        // A short output: nothing scrolls, the view repaints for the new line alone; then a
        // batch of many pages: the view jumps to its end and shows it whole.
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        view.resize(300, 200);
        view.show();
        memo.Append("first line");
        QCoreApplication::processEvents();
        PaintedRegion painted;
        view.viewport()->installEventFilter(&painted);
        memo.Append("second line, painted below the first");
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        // Halfway along the second line, past the first line's end.
        const QPoint second = view.LineOrigin(1);
        QVERIFY(painted.region.contains(
            QPoint(second.x() + view.fontMetrics().horizontalAdvance(QStringLiteral("second line, ")),
                   second.y() + view.LineHeight() / 2)));

        painted.region = QRegion();
        for (int i = 0; i < 500; ++i) memo.Append("line " + std::to_string(i));
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
        QScrollBar* bar = view.verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(painted.region.contains(view.viewport()->rect()));
        const gui::OutputView::Position bottom = view.PositionAt(QPoint(2, view.viewport()->height() - 4));
        QCOMPARE(memo.Line(bottom.line), std::string("line 499"));
    }

    // The mouse places the caret, Shift+click and a drag select, a double click takes a word and
    // a third click the line.
    void outputMemoSelectsWithTheMouse() {
        OutputFixture f;
        f.view.verticalScrollBar()->setValue(0);
        QWidget* viewport = f.view.viewport();
        const qreal charWidth = QFontMetricsF(f.view.font()).horizontalAdvance(QLatin1Char('x'));
        auto at = [&](std::size_t line, int column) {
            const QPoint origin = f.view.LineOrigin(line);
            return QPoint(origin.x() + qRound((column + 0.2) * charWidth), origin.y() + f.view.LineHeight() / 2);
        };
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at(1, 2));
        QVERIFY(f.view.Caret() == (gui::OutputView::Position{1, 2}));
        QVERIFY(!f.view.HasSelection());
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, at(2, 4));
        QCOMPARE(f.view.SelectedText(), QStringLiteral("ne 1\nline"));

        QTest::mousePress(viewport, Qt::LeftButton, {}, at(0, 1));
        QMouseEvent drag(QEvent::MouseMove, at(0, 4), viewport->mapToGlobal(at(0, 4)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &drag);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(0, 4));
        QCOMPARE(f.view.SelectedText(), QStringLiteral("ine"));

        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(3, 1));
        QCOMPARE(f.view.SelectedText(), QStringLiteral("line"));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at(3, 1));  // a third click
        QCOMPARE(f.view.SelectedText(), QStringLiteral("line 3\n"));
        QCOMPARE(f.memo.Count(), std::size_t{20});
    }

    // A character beyond ASCII is one step of the caret, a surrogate pair too, and copies whole.
    void outputMemoMovesOverWholeCharacters() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        memo.Append("Zeit: \xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80x");
        view.Flush();
        QTest::keyClick(&view, Qt::Key_End);
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(view.SelectedText(), QString::fromUtf8("\xf0\x9f\x98\x80x"));
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&view, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(view.SelectedText(), QString::fromUtf8("\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80x"));
        QCOMPARE(view.PlainText(), QString::fromStdString(std::string(memo.Line(0))));
    }

    // A screen reader reads the output as a read-only text: its characters and lines, the
    // caret and the selection, and where a character is; new lines count on from the old.
    void outputMemoTellsAssistiveTechnologyItsText() {
        OutputFixture f;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&f.view);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::EditableText);
        QVERIFY(face->state().readOnly);
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        const int count = int(f.view.PlainText().size());
        QCOMPARE(text->characterCount(), count);
        QCOMPARE(text->text(7, 13), QStringLiteral("line 1"));  // after "line 0" and its break
        int start = 0, end = 0;
        QCOMPARE(text->textAtOffset(9, QAccessible::LineBoundary, &start, &end), QStringLiteral("line 1"));
        QCOMPARE(std::pair(start, end), std::pair(7, 13));

        text->setSelection(0, 7, 11);
        QCOMPARE(f.view.SelectedText(), QStringLiteral("line"));
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(7, 11));
        f.Press({{Qt::Key_End, Qt::ControlModifier}});
        QCOMPARE(text->cursorPosition(), count);
        QCOMPARE(text->selectionCount(), 0);
        const int inView = count - 2;  // "line 19": its '1'
        QCOMPARE(text->offsetAtPoint(text->characterRect(inView).center()), inView);

        f.memo.Append("line 20");
        f.view.Flush();
        QCOMPARE(text->characterCount(), count + 8);
        QCOMPARE(text->text(count + 1, count + 8), QStringLiteral("line 20"));
        f.memo.SetText("ab\n\xc3\xbc\xe2\x82\xac!");
        QCOMPARE(text->characterCount(), 6);
        QCOMPARE(text->text(3, 6), QString::fromUtf8("\xc3\xbc\xe2\x82\xac!"));
    }

    void memoViewFollowsTheNewestLinesUnlessScrolledBack() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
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

    void updateModeHoldsTheReportBackUntilItEnds() {
        common::Memo memo("GridMemo");
        gui::OutputView view(memo);
        common::Memo input("InputMemo");
        gui::MemoView editable(input);
        {
            common::MemoUpdate outer(memo);
            common::MemoUpdate inner(memo);
            common::MemoUpdate update(input);
            memo.Append("report");
            input.Append("report");
            QCoreApplication::processEvents();
            QCOMPARE(view.PlainText(), QString());
            QCOMPARE(editable.toPlainText(), QString());
        }
        QCoreApplication::processEvents();  // a burst of reports reaches the widget at once
        QCOMPARE(view.PlainText(), QStringLiteral("report"));
        QCOMPARE(editable.toPlainText(), QStringLiteral("report"));

        try {
            common::MemoUpdate update(memo);
            throw std::runtime_error("writing failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!memo.Updating());
    }

    // A handler's report reaches the document in one insertion at the next pass of the event
    // loop: a line at a time, the document would lay out (shape) the paragraph before each new
    // one, and a report of long lines would cost seconds.
    void aReportReachesTheEditableMemoInOneInsertion() {
        common::Memo memo("GridMemo");
        gui::MemoView view(memo);
        view.show();
        int insertions = 0;
        QObject::connect(view.document(), &QTextDocument::contentsChange, &view,
                         [&insertions](int, int, int added) { insertions += added > 0 ? 1 : 0; });
        for (int i = 0; i < 100; ++i) memo.Append(std::string(300, char('a' + i % 26)));
        QCoreApplication::processEvents();
        QCOMPARE(insertions, 1);
        QCOMPARE(view.toPlainText(), Joined(memo));
    }

    void editableMemoSendsTheUsersEditsToTheModel() {
        common::Memo memo("InputMemo");
        gui::MemoView view(memo);
        QTest::keyClicks(&view, "RB.");
        QTest::keyClick(&view, Qt::Key_Return);
        QTest::keyClicks(&view, ".GY");
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"RB.", ".GY"}));
        memo.Append("appended");
        QCoreApplication::processEvents();
        QCOMPARE(view.toPlainText(), QStringLiteral("RB.\n.GY\nappended"));
        QTest::keyClick(&view, Qt::Key_Backspace);
        QCOMPARE(memo.Lines().back(), std::string("appende"));
    }

    // A line break the user typed last opens a line the model does not hold yet: appended
    // output goes on that line, so the view shows the model's lines, wrapped or not.
    void appendAfterATypedLineBreakKeepsTheViewAndModelAlike_data() {
        QTest::addColumn<bool>("wrapped");
        QTest::newRow("unwrapped") << false;
        QTest::newRow("wrapped") << true;
    }
    void appendAfterATypedLineBreakKeepsTheViewAndModelAlike() {
        QFETCH(bool, wrapped);
        common::Memo memo("GridMemo");
        gui::MemoView view(memo);
        if (wrapped) view.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        QTest::keyClicks(&view, "RB.");
        QTest::keyClick(&view, Qt::Key_Return);
        memo.Append("appended");
        QCoreApplication::processEvents();
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"RB.", "appended"}));
        QCOMPARE(view.toPlainText(), Joined(memo));
        view.moveCursor(QTextCursor::End);
        QTest::keyClicks(&view, "!");
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"RB.", "appended!"}));
        QCOMPARE(view.toPlainText(), Joined(memo));
    }

    // While a search runs, the lines wait for a paced flush; its end shows them all at the next
    // pass of the event loop. A key writes them first, and the line typed stays the last, in
    // the view and the model alike, while more arrive.
    void searchOutputArrivesWholeWhenTheSearchEnds() {
        common::Memo output("GridMemo");
        gui::OutputView view(output);
        common::Memo grid("GridMemo");
        gui::MemoView editable(grid);
        editable.setFocus();
        gui::QtHost host;
        host.SetBusyCursor(true);
        AppendReport(output, 1, 3);
        AppendReport(grid, 1, 3);
        QTest::keyClicks(&editable, "x1");  // typed while the report waits: on its blank last line
        QCOMPARE(grid.Count(), std::size_t{4});
        QCOMPARE(grid.Lines().back(), std::string("x1"));
        AppendReport(grid, 2, 3);  // a report arriving while the line is typed
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(&editable, "2,13");
        QCOMPARE(grid.Lines().back(), std::string("x12,13"));
        QCOMPARE(editable.toPlainText(), Joined(grid));
        host.SetBusyCursor(false);
        QCoreApplication::processEvents();
        QCOMPARE(view.PlainText(), Joined(output));
        QCOMPARE(editable.toPlainText(), Joined(grid));
        QCOMPARE(output.Count(), std::size_t{4});
        // Once the search has ended, output follows the line again.
        grid.Append("after");
        QCoreApplication::processEvents();
        QCOMPARE(grid.Lines().back(), std::string("after"));
        QCOMPARE(editable.toPlainText(), Joined(grid));
    }

    // An editable memo (a grid memo whose last line the user types) bounds its memory as the
    // output does, while the line being typed stays under the caret; appended output leaves
    // no undo history behind.
    void editableMemoDropsOldReportsAroundTheTypedLine() {
        common::Memo memo("GridMemo");
        gui::MemoView view(memo);
        view.resize(300, 120);
        view.show();
        view.setFocus();
        view.Reports().SetLimitBytes(int64_t{1} << 40);
        memo.SetText("pasted\nlines\n");  // a paragraph a line, then the reports' paragraphs
        for (int r = 0; r < 12; ++r) AppendReport(memo, r, 4);
        QCoreApplication::processEvents();
        QVERIFY(!view.document()->isUndoAvailable());
        view.moveCursor(QTextCursor::End);
        QTest::keyClicks(&view, "x12");  // on the blank line that ends the last report
        QCOMPARE(memo.Lines().back(), std::string("x12"));

        view.Reports().SetLimitBytes(view.Reports().HeldBytes() / 3);
        QVERIFY(view.Reports().DroppedReports() > 0);
        QVERIFY(view.Reports().HeldBytes() <= view.Reports().LimitBytes());
        QVERIFY(memo.Lines().front().starts_with("r" + std::to_string(view.Reports().DroppedReports() - 1) + " l0"));
        QCOMPARE(view.toPlainText(), Joined(memo));
        QTest::keyClicks(&view, ",13");
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
        QCOMPARE(view.toPlainText(), Joined(memo));

        // Appends keep dropping, the newest report whole.
        for (int r = 12; r < 40; ++r) AppendReport(memo, r, 4);
        QCoreApplication::processEvents();
        QVERIFY(view.Reports().HeldBytes() <= view.Reports().LimitBytes());
        QVERIFY(memo.Lines()[memo.Count() - 5].starts_with("r39 l0"));
        QCOMPARE(view.toPlainText(), Joined(memo));
        QVERIFY(!view.document()->isUndoAvailable());
    }

    // An edit the model cannot take (a paste beyond the memory) shows the run time's message
    // through the window's dispatch; the memo shows the model's lines again and goes on working.
    void anEditTheModelRefusesShowsItsMessage() {
        gui::QtHost host;
        std::vector<std::string> messages;
        host.SetMessageSink([&](const std::string& message) { messages.push_back(message); });
        common::Memo memo("GridMemo");
        gui::ControlBindings bindings(host);
        std::unique_ptr<gui::MemoView> view(bindings.Memo(memo));
        memo.Append("kept");
        QCoreApplication::processEvents();
        // The model's view hook fails as a refused paste does.
        memo.OnViewUpdate = [] { throw common::RuntimeError(common::kOutOfMemory); };
        view->moveCursor(QTextCursor::End);
        view->insertPlainText(QStringLiteral("\nhuge paste"));
        QCOMPARE(messages, std::vector<std::string>{common::kOutOfMemory});
        QCOMPARE(view->toPlainText(), Joined(memo));

        memo.OnViewUpdate = nullptr;
        view->moveCursor(QTextCursor::End);
        QTest::keyClicks(view.get(), "!");
        QCOMPARE(view->toPlainText(), Joined(memo));
        QCOMPARE(memo.Lines().back().back(), '!');
    }

    void aButtonRepaintsOnlyForAStateItDoesNotShowYet() {
        // Disabled and enabled again between two passes of the event loop (a short search), the
        // button shows what it showed: no repaint. A state that lasts is painted at the next pass,
        // and a click sees the state at once.
        QWidget holder;
        auto* button = new gui::PushButton(QStringLiteral("Go"), &holder);
        button->setFocusPolicy(Qt::NoFocus);  // a focused button loses its focus frame as it is disabled
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_VERIFY(button->isVisible());
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        PaintedRegion painted;
        button->installEventFilter(&painted);
        for (int go = 0; go < 5; ++go) {
            button->setEnabled(false);
            button->setEnabled(true);
        }
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        QVERIFY(painted.region.isEmpty());

        button->setEnabled(false);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 0);
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        QVERIFY(painted.region.contains(button->rect()));
        button->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void aSearchLineOfTheSameSizeRepaintsItselfAlone() {
        // A new text as wide as the last leaves the rest of the status bar unpainted; a wider
        // one asks the status bar for the room to show it whole.
        QMainWindow window;
        auto* line = new gui::StatusLine;
        auto* other = new QLabel(QStringLiteral("other"));
        window.statusBar()->addPermanentWidget(line, 1);
        window.statusBar()->addPermanentWidget(other);
        line->Label().setText(QStringLiteral("Searching: 1000 trials"));
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        PaintedRegion painted;
        other->installEventFilter(&painted);
        line->Label().setText(QStringLiteral("Searching: 1001 trials"));
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        QVERIFY(painted.region.isEmpty());
        QCOMPARE(line->Label().geometry(), line->rect());

        const QString wide = QStringLiteral("Searching: 1,234,567,890 trials, 12,345,678 trials/s, best score 123456");
        line->Label().setText(wide);
        QTRY_COMPARE(window.statusBar()->layout()->minimumSize().width() >= line->Label().sizeHint().width(), true);
        QCOMPARE(line->minimumSizeHint(), line->Label().sizeHint());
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
