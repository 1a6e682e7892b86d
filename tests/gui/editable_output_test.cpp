// The editable output memo (FullPlanner's and CirclePlanner's grid memo): the user's edits
// against the model's lines, a line typed while a search appends, Undo beside appended output,
// the memory limit around the typed line, and a refused edit.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include "common/errors.h"
#include "gui/control_bindings.h"
#include "gui/editable_output_view.h"
#include "gui/flush_pacer.h"
#include "gui/qt_host.h"

namespace {

using Position = gui::OutputView::Position;

QString Joined(const common::Memo& memo) {
    QStringList lines;
    for (const std::string& line : memo.Lines()) lines.append(QString::fromStdString(line));
    return lines.join(QLatin1Char('\n'));
}

// The view's text is the model's, but for an open last line (a final line break the user typed).
bool ViewShowsModel(const gui::EditableOutputView& view, const common::Memo& memo) {
    const QString text = view.PlainText();
    return text == Joined(memo) || text == Joined(memo) + QLatin1Char('\n');
}

// A report's lines and the blank line that ends it.
void AppendReport(common::Memo& memo, int report, int lines) {
    common::MemoUpdate update(memo);
    for (int i = 0; i < lines; ++i) memo.Append("r" + std::to_string(report) + " l" + std::to_string(i) + "..........");
    memo.Append("");
}

void Keys(QWidget* view, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
    for (const auto& [key, modifiers] : keys) QTest::keyClick(view, key, modifiers);
}

}  // namespace

class EditableOutputTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each edit against the model's lines: the lines before, the caret (and anchor) placed,
    // what the user does, and the lines after; the view shows the model's lines throughout.
    void editsReachTheModelsLines() {
        struct Case {
            const char* name;
            std::vector<std::string> before;
            Position anchor, caret;
            std::function<void(gui::EditableOutputView&)> edit;
            std::vector<std::string> after;
            bool openLine;  // the view ends in an open line the model does not hold
        };
        const auto type = [](const char* text) {
            return [text](gui::EditableOutputView& view) { QTest::keyClicks(&view, QString::fromUtf8(text)); };
        };
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
            return [k, m](gui::EditableOutputView& view) { QTest::keyClick(&view, k, m); };
        };
        const auto paste = [](const char* text) {
            return [text](gui::EditableOutputView& view) {
                QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
                QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
            };
        };
        const std::vector<Case> cases = {
            {"typing into an empty memo", {}, {}, {}, type("RB."), {"RB."}, false},
            {"a final line break opens a line the model lacks", {}, {}, {},
             [](gui::EditableOutputView& view) {
                 QTest::keyClicks(&view, "ab");
                 QTest::keyClick(&view, Qt::Key_Return);
             },
             {"ab"}, true},
            {"a line break splits the line", {"abcd"}, {0, 2}, {0, 2}, key(Qt::Key_Return), {"ab", "cd"}, true},
            {"typing on the open line after the lines starts a line", {"ab"}, {1, 0}, {1, 0}, type("x1"), {"ab", "x1"}, false},
            {"typing replaces the selection", {"abcd", "ef"}, {0, 1}, {1, 1}, type("X"), {"aXf"}, true},
            {"Backspace joins a line to the one before", {"ab", "cd"}, {1, 0}, {1, 0}, key(Qt::Key_Backspace), {"abcd"}, true},
            {"Backspace on the open line joins it to the last", {"ab"}, {1, 0}, {1, 0}, key(Qt::Key_Backspace), {"ab"}, false},
            {"Delete joins the next line", {"ab", "cd"}, {0, 2}, {0, 2}, key(Qt::Key_Delete), {"abcd"}, true},
            {"Backspace takes a whole character", {"a\xf0\x9f\x98\x80" "b"}, {0, 3}, {0, 3}, key(Qt::Key_Backspace), {"ab"}, true},
            {"Ctrl+Backspace deletes the word before", {"x12 13,14"}, {0, 9}, {0, 9}, key(Qt::Key_Backspace, Qt::ControlModifier),
             {"x12 13,"}, true},
            {"Ctrl+Delete deletes the word after", {"x12 13"}, {0, 0}, {0, 0}, key(Qt::Key_Delete, Qt::ControlModifier), {"13"},
             true},
            {"Tab inserts a tab", {"ab"}, {0, 1}, {0, 1}, key(Qt::Key_Tab), {"a\tb"}, true},
            {"deleting the last line with its break leaves the open line", {"ab", "c"}, {1, 0}, {2, 0}, key(Qt::Key_Delete),
             {"ab"}, true},
            {"a paste breaks at CR LF, LF and CR", {"ab"}, {0, 1}, {0, 1}, paste("1\r\n2\n3\r4"), {"a1", "2", "3", "4b"}, true},
            {"a paste ending in a break keeps the last line open", {"ab"}, {1, 0}, {1, 0}, paste("x12,13\n"), {"ab", "x12,13"},
             true},
            {"Cut takes the selection across lines", {"ab", "cd", "ef"}, {0, 1}, {2, 1}, key(Qt::Key_X, Qt::ControlModifier),
             {"af"}, true},
            {"Undo puts the lines back", {"ab", "cd"}, {0, 1}, {1, 1},
             [](gui::EditableOutputView& view) {
                 QTest::keyClicks(&view, "xyz");
                 QTest::keyClick(&view, Qt::Key_Return);
                 QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
             },
             {"ab", "cd"}, true},
            {"Redo makes the edit again", {"ab"}, {0, 2}, {0, 2},
             [](gui::EditableOutputView& view) {
                 QTest::keyClicks(&view, "cd");
                 QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
                 QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                 QTest::keyClicks(&view, "!");
             },
             {"abcd!"}, true},
        };
        for (const Case& c : cases) {
            common::Memo memo("GridMemo");
            gui::EditableOutputView view(memo);
            memo.SetLines(c.before);
            view.SetSelection(c.anchor, c.caret);
            c.edit(view);
            QVERIFY2(memo.Lines() == c.after, c.name);
            QVERIFY2(view.PlainText() == Joined(memo) + (c.openLine ? QStringLiteral("\n") : QString()), c.name);
        }
    }

    // A starter line typed at the end after a report is a line of its own, the model's last,
    // whatever the report ended with: each appended line ends in a line break.
    void aLineTypedAfterAReportIsTheLast() {
        for (const char* report : {"report\nwith a final break\n", "report\nwithout one"}) {
            common::Memo memo("GridMemo");
            gui::EditableOutputView view(memo);
            view.show();
            memo.Append(report);
            QCoreApplication::processEvents();
            const std::vector<std::string> before = memo.Lines();
            Keys(&view, {{Qt::Key_End, Qt::ControlModifier}});
            QTest::keyClicks(&view, "xx");
            std::vector<std::string> after = before;
            after.push_back("xx");
            QCOMPARE(memo.Lines(), after);
            QVERIFY(ViewShowsModel(view, memo));
        }
    }

    // While a search runs, a line typed at the end stays whole and last while reports arrive
    // before it; once the search ends, output follows it again.
    void aTypedLineStaysLastWhileASearchAppends() {
        common::Memo memo("GridMemo");
        gui::EditableOutputView view(memo);
        view.resize(300, 120);
        view.show();
        gui::QtHost host;
        host.SetBusyCursor(true);
        AppendReport(memo, 1, 3);
        QTest::keyClicks(&view, "x1");  // typed while the report waits: on its blank last line
        QCOMPARE(memo.Lines().back(), std::string("x1"));
        AppendReport(memo, 2, 3);
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(&view, "2,13");
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
        QVERIFY(ViewShowsModel(view, memo));
        // A line break typed last, then a report: the open line stays open and last.
        QTest::keyClick(&view, Qt::Key_Return);
        AppendReport(memo, 3, 2);
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(&view, "x3");
        QCOMPARE(memo.Lines().back(), std::string("x3"));
        QCOMPARE(memo.Lines()[memo.Count() - 2], std::string("x12,13"));
        QCOMPARE(memo.Lines()[memo.Count() - 3], std::string());  // report 3's blank line
        QVERIFY(view.Caret() == (Position{memo.Count() - 1, 2}));
        QVERIFY(ViewShowsModel(view, memo));

        host.SetBusyCursor(false);
        QCoreApplication::processEvents();
        memo.Append("after");
        QCoreApplication::processEvents();
        QCOMPARE(memo.Lines().back(), std::string("after"));
        QVERIFY(ViewShowsModel(view, memo));

        // Ctrl+End, then output before the line break: the caret stays at the end.
        host.SetBusyCursor(true);
        Keys(&view, {{Qt::Key_End, Qt::ControlModifier}});
        memo.Append("output after Ctrl+End");
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(&view, "x3b");
        QCOMPARE(memo.Lines().back(), std::string("x3b"));
        QCOMPARE(memo.Lines()[memo.Count() - 2], std::string("output after Ctrl+End"));
        host.SetBusyCursor(false);
        QCoreApplication::processEvents();

        // The next search: a line started after the last line of output, typed as the search
        // pumps events in the middle of writing a report.
        host.SetBusyCursor(true);
        {
            common::MemoUpdate report(memo);
            memo.Append("report so far");
            Keys(&view, {{Qt::Key_End, Qt::ControlModifier}});
            QTest::keyClicks(&view, "x4");
            memo.Append("more output");
        }
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QCOMPARE(memo.Lines().back(), std::string("x4"));
        QCOMPARE(memo.Lines()[memo.Count() - 2], std::string("more output"));
        QCOMPARE(memo.Lines()[memo.Count() - 3], std::string("report so far"));
        QCOMPARE(memo.Lines()[memo.Count() - 4], std::string("x3b"));
        QVERIFY(ViewShowsModel(view, memo));
        host.SetBusyCursor(false);
    }

    // Undo covers the user's own edits since the output last changed: appended output is
    // never undone, and it ends what the user could undo before it.
    void undoNeverTakesAppendedOutput() {
        common::Memo memo("GridMemo");
        gui::EditableOutputView view(memo);
        memo.Append("report");
        view.Flush();
        Keys(&view, {{Qt::Key_End, Qt::ControlModifier}});
        QTest::keyClicks(&view, "x1");
        QVERIFY(view.CanUndo());
        memo.Append("more output");
        QCoreApplication::processEvents();
        QVERIFY(!view.CanUndo());
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"report", "x1", "more output"}));
        Keys(&view, {{Qt::Key_End, Qt::ControlModifier}});
        QTest::keyClicks(&view, "!!");
        view.Undo();
        QCOMPARE(memo.Lines(), (std::vector<std::string>{"report", "x1", "more output"}));
        QVERIFY(ViewShowsModel(view, memo));
    }

    // The memory limit drops the oldest whole reports; the line being typed and the caret on
    // it stay where they are.
    void droppingOldReportsKeepsTheTypedLine() {
        common::Memo memo("GridMemo");
        gui::EditableOutputView view(memo);
        view.resize(300, 120);
        view.show();
        view.Reports().SetLimitBytes(int64_t{1} << 40);
        memo.SetText("pasted\nlines\n");
        for (int r = 0; r < 12; ++r) AppendReport(memo, r, 4);
        QCoreApplication::processEvents();
        Keys(&view, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, {}}});
        QTest::keyClicks(&view, "x12");
        view.Reports().SetLimitBytes(view.Reports().HeldBytes() / 3);
        QVERIFY(view.Reports().DroppedReports() > 0);
        QVERIFY(view.Reports().HeldBytes() <= view.Reports().LimitBytes());
        QTest::keyClicks(&view, ",13");
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
        QVERIFY(ViewShowsModel(view, memo));
        for (int r = 12; r < 40; ++r) AppendReport(memo, r, 4);
        QCoreApplication::processEvents();
        QVERIFY(view.Reports().HeldBytes() <= view.Reports().LimitBytes());
        QVERIFY(memo.Lines()[memo.Count() - 5].starts_with("r39 l0"));
        QVERIFY(ViewShowsModel(view, memo));
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());

        // During a search, a line typed at the end stays last while the reports before it go.
        gui::QtHost host;
        host.SetBusyCursor(true);
        Keys(&view, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Return, {}}});
        QTest::keyClicks(&view, "x1");
        for (int r = 40; r < 80; ++r) {
            AppendReport(memo, r, 4);
            if (r % 10 == 0) QTest::qWait(gui::FlushPacer::kPacedFlushMs + 10);
        }
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QTest::keyClicks(&view, "2,13");
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
        QVERIFY(memo.Lines()[memo.Count() - 6].starts_with("r79 l0"));
        QVERIFY(ViewShowsModel(view, memo));
        host.SetBusyCursor(false);
        QCoreApplication::processEvents();
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
    }

    // An edit the model cannot take shows the run time's message through the window's
    // dispatch; the view shows the model's lines again and goes on working.
    void aRefusedEditShowsItsMessage() {
        gui::QtHost host;
        std::vector<std::string> messages;
        host.SetMessageSink([&](const std::string& message) { messages.push_back(message); });
        common::Memo memo("GridMemo");
        gui::ControlBindings bindings(host);
        std::unique_ptr<gui::EditableOutputView> view(bindings.EditableOutput(memo));
        memo.Append("kept");
        QCoreApplication::processEvents();
        memo.OnViewUpdate = [] { throw common::RuntimeError(common::kOutOfMemory); };
        Keys(view.get(), {{Qt::Key_End, Qt::ControlModifier}});
        QVERIFY(!view->InsertText(QStringLiteral("\nhuge paste")));
        QCOMPARE(messages, std::vector<std::string>{common::kOutOfMemory});
        QVERIFY(ViewShowsModel(*view, memo));
        memo.OnViewUpdate = nullptr;
        Keys(view.get(), {{Qt::Key_End, Qt::ControlModifier}});
        QTest::keyClicks(view.get(), "!");
        QCOMPARE(memo.Lines().back().back(), '!');
        QVERIFY(ViewShowsModel(*view, memo));
    }

    // Wrapped, a long line takes rows of the view's width: the scroll bar counts rows, and a
    // click on a later row of the line places the caret in it.
    void wrappedLinesTakeRows() {
        common::Memo memo("GridMemo");
        gui::EditableOutputView view(memo);
        view.SetWrapsLines(true);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const std::string line(1000, 'g');
        memo.Append("short");
        memo.Append(line);
        memo.Append("end");
        view.Flush();
        const QPointF second = view.PlaceOrigin({1, 0});
        const QPointF later = view.PlaceOrigin({1, 999});
        QVERIFY(later.y() > second.y() + view.LineHeight());
        QVERIFY(later.x() < view.viewport()->width());
        QVERIFY(view.PositionAt((later + QPointF(1, view.LineHeight() / 2.0)).toPoint()) == (Position{1, 999}));
        QVERIFY(view.PlaceOrigin({2, 0}).y() > later.y());
        QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
        // Up and Down go by rows within the wrapped line.
        view.SetSelection({1, 2}, {1, 2});
        QTest::keyClick(&view, Qt::Key_Down);
        QVERIFY(view.Caret().line == 1 && view.Caret().column > 2);
        QVERIFY(view.PlaceOrigin(view.Caret()).y() > second.y());
        QTest::keyClick(&view, Qt::Key_Up);
        QVERIFY(view.Caret() == (Position{1, 2}));
        const qreal rows = later.y() - second.y();
        view.resize(600, 200);  // fewer rows
        QVERIFY(view.PlaceOrigin({1, 999}).y() - view.PlaceOrigin({1, 0}).y() < rows);
    }

    // The rows of lines counted as they are appended (during a search, before a held typed
    // line, and across a change of width) are the rows counted afresh from the text.
    void rowsCountedAsLinesComeAreTheRowsOfTheText() {
        common::Memo memo("GridMemo");
        gui::EditableOutputView view(memo);
        view.SetWrapsLines(true);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto layout = [&view, &memo] {
            std::vector<qreal> tops;
            for (std::size_t line = 0; line < memo.Count(); ++line) tops.push_back(view.PlaceOrigin({line, 0}).y());
            tops.push_back(view.verticalScrollBar()->maximum());
            return tops;
        };
        const auto countedAfresh = [&view, &layout] {
            const std::vector<qreal> asTheyCame = layout();
            view.SetWrapsLines(true);  // counts every line's rows afresh
            return asTheyCame == layout();
        };
        gui::QtHost host;
        host.SetBusyCursor(true);
        const std::string spaced = "01 02 04; 02 03 05; 03 04 06; 04 05 07; 05 06 08; 06 07 09; 07 08 10;";
        memo.Append("short");
        memo.Append(spaced + spaced + spaced);
        QTest::keyClicks(&view, "x12,13");  // held last while the search appends
        memo.Append(std::string(500, '.') + " 13  343");
        memo.Append("\xc3\xa9" + std::string(400, 'e') + " " + std::string(300, 'z'));
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        QVERIFY(countedAfresh());
        memo.Append(spaced + spaced);
        view.resize(420, 200);  // a new width before the lines are shown
        QTest::qWait(2 * gui::FlushPacer::kPacedFlushMs);
        host.SetBusyCursor(false);
        QCoreApplication::processEvents();
        QCOMPARE(memo.Lines().back(), std::string("x12,13"));
        QVERIFY(countedAfresh());
    }
};

QTEST_MAIN(EditableOutputTest)
#include "editable_output_test.moc"
