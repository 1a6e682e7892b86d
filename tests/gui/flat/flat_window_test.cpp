// EvenPlanner's window driven through its widgets, as a user would.
#include "tests/gui/gui_test_support.h"
#include <functional>
#include <memory>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "flat/form.h"
#include "flat/window/flat_window.h"
#include "gui/eliding_label.h"
#include "gui/output_view.h"
#include "gui/search_status.h"
#include "gui/qt_host.h"
#include "tests/gui/planner_window_fixture.h"

namespace {

struct Fixture : gui_test::PlannerWindowFixture<flat::TMainForm, flat::FlatWindow> {
    QString Text(const char* label) { return Find<QLabel>(label)->text(); }
    QString Memo() { return Find<gui::OutputView>("GridMemo")->PlainText(); }

    // Sizes whose search runs long before it could reach a score of 0.
    void LongSearch() {
        Type("Teams", "120");
        Type("GamesPerTeam", "6");
        Type("TeamsPerGame", "4");
    }
};

}  // namespace

class FlatWindowTest : public QObject {
    Q_OBJECT

private:
    // Clicks Go and, once the search is running, runs `during` between two trials; a watchdog
    // closes the form should nothing end the search. Returns whether the watchdog had to.
    static bool RunSearch(Fixture& f, const std::function<void()>& during) {
        return f.RunSearch("GoButton", during);
    }

    std::unique_ptr<Fixture> f_;

private Q_SLOTS:
    void init() { f_ = std::make_unique<Fixture>(); }
    void cleanup() { f_.reset(); }

    // Every field shows the widest value its range allows.
    void fieldsShowTheirWidestValue() {
        const QString tooNarrow = f_->FieldTooNarrow();
        QVERIFY2(tooNarrow.isEmpty(), qPrintable(tooNarrow));
    }

    void nothingClipsAtTheSmallestSize() {
        const QString clipped = f_->ClippedAtSmallestSize();
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
    }

    void controlsCaptionsAndDefaults() {
        Fixture& f = *f_;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("EvenPlanner"));
        const std::pair<const char*, const char*> captions[] = {
            {"Label1", "Total number of teams:"}, {"Label2", "Games played per team:"},
            {"Label3", "Teams per game:"},        {"Label4", "Games per 'round':"},
            {"Label5", "Total number of games:"}, {"Label6", "Back-to-back penalty:"},
            {"GamesPerRound", "5"},               {"TotalGames", "11.00"},
        };
        for (const auto& [name, caption] : captions) QCOMPARE(f.Text(name), QString::fromUtf8(caption));
        const std::pair<const char*, const char*> fields[] = {
            {"Teams", "44"}, {"GamesPerTeam", "2"}, {"TeamsPerGame", "8"}, {"BackToBackPenalty", "10"}};
        for (const auto& [name, text] : fields) QCOMPARE(f.Find<QAbstractSpinBox>(name)->text(), QString::fromUtf8(text));
        QCOMPARE(gui_test::Caption(f.Button("GoButton")), QStringLiteral("Go"));
        QCOMPARE(gui_test::Caption(f.Button("StopButton")), QStringLiteral("Stop"));
        QCOMPARE(gui_test::Caption(f.Button("ShowButton")), QStringLiteral("Show plays"));
        for (const char* name : {"GoButton", "StopButton", "ShowButton"}) QVERIFY2(f.Button(name)->isEnabled(), name);
        QVERIFY(f.Memo().isEmpty());
    }

    void labelsFollowTheFields() {
        Fixture& f = *f_;
        f.Type("Teams", "10");
        f.Type("GamesPerTeam", "3");
        f.Type("TeamsPerGame", "4");
        QCOMPARE(f.Text("GamesPerRound"), QStringLiteral("2"));
        QCOMPARE(f.Text("TotalGames"), QStringLiteral("7.50"));
        // A 0 typed into Teams per game leaves the figures without a value, and no message.
        f.Type("TeamsPerGame", "0");
        QCOMPARE(f.Text("GamesPerRound"), QStringLiteral("-"));
        QCOMPARE(f.Text("TotalGames"), QStringLiteral("-"));
        QVERIFY(f.messages.empty());
    }

    void buttonsCursorAndStatusDuringARun() {
        Fixture& f = *f_;
        f.LongSearch();
        bool goDuring = false, showDuring = true, busyDuring = false;
        QString statusDuring;
        const bool watchdog = RunSearch(f, [&] {
            goDuring = f.Button("GoButton")->isEnabled();
            showDuring = f.Button("ShowButton")->isEnabled();
            busyDuring = Fixture::Busy();
            f.form.GetHost().ProcessMessages();
            QTest::qWait(300);  // the status bar redraws a few times a second
            statusDuring = gui_test::StatusText(f.window);
            f.Button("StopButton")->click();
        });
        QVERIFY2(!watchdog, "Stop did not end the search");
        QVERIFY(goDuring);
        QVERIFY(!showDuring);
        QVERIFY(busyDuring);
        QVERIFY2(statusDuring.startsWith(QStringLiteral("Searching: ")), qPrintable(statusDuring));
        QVERIFY(!Fixture::Busy());
        QVERIFY(f.Button("ShowButton")->isEnabled());
        QTest::qWait(300);
        QVERIFY(gui_test::StatusText(f.window).startsWith(QStringLiteral("Search ended after ")));
        QVERIFY(f.Memo().startsWith(QStringLiteral("01 02 03 04 \n05 06 07 08 \n")));
        QVERIFY(f.messages.empty());

        f.Button("ShowButton")->click();
        QCoreApplication::processEvents();
        QVERIFY(f.Memo().endsWith(QStringLiteral("\\")));
        QVERIFY(f.Memo().contains(QStringLiteral("\n01: \\")));
        QVERIFY(f.Button("GoButton")->isEnabled());
    }

    void aSecondGoNestsAndStopEndsBoth() {
        Fixture& f = *f_;
        f.LongSearch();
        int gridsStarted = 0;
        const bool watchdog = RunSearch(f, [&] {
            f.Type("Teams", "10");
            f.Type("GamesPerTeam", "3");
            f.Type("TeamsPerGame", "4");
            QTimer::singleShot(300, &f.window, [&] {
                f.Button("StopButton")->click();
            });
            f.Button("GoButton")->click();  // returns when Stop ends the inner run
            gridsStarted = 2;
            QVERIFY(Fixture::Busy());
            QVERIFY(!f.Button("ShowButton")->isEnabled());
        });
        QVERIFY2(!watchdog, "Stop did not end both runs");
        QCOMPARE(gridsStarted, 2);
        QVERIFY(!Fixture::Busy());
        QVERIFY(f.Button("ShowButton")->isEnabled());
        QCOMPARE(f.form.Grid.Games(), 8);
        QVERIFY(f.messages.empty());
        // The status ends with the score of the grid kept, the inner run's newest report.
        QCoreApplication::processEvents();
        const std::vector<std::string>& lines = f.form.GridMemo.Lines();
        QVERIFY(lines[lines.size() - 4].starts_with("Score: "));
        const QString score = QString::fromStdString(lines[lines.size() - 4].substr(7));
        QTRY_VERIFY(gui_test::StatusText(f.window).startsWith(QStringLiteral("Search ended after ")));
        QVERIFY2(gui_test::StatusText(f.window).endsWith(QStringLiteral(", best score ") + score),
                 qPrintable(gui_test::StatusText(f.window) + QStringLiteral(" for ") + score));
    }

    // Output dropped over the memory limit: the note gives way to the search's status in a
    // narrow window, shows whole in its tooltip, and ends when the next search starts.
    void theDroppedNoteGivesWayAndEndsWithTheNextSearch() {
        Fixture& f = *f_;
        f.LongSearch();
        QVERIFY(!RunSearch(f, [&] { f.Button("StopButton")->click(); }));
        QTRY_VERIFY(gui_test::StatusText(f.window).startsWith(QStringLiteral("Search ended after ")));
        gui::MemoReports* output = f.window.OutputReports();
        output->SetLimitBytes(output->HeldBytes() / 2);
        auto* note = f.Find<gui::ElidingLabel>("DroppedOutput");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith(QStringLiteral("Output over its ")));
        QCOMPARE(note->toolTip(), note->text());

        f.window.resize(1, f.window.height());
        QCoreApplication::processEvents();
        auto* status = f.Find<QLabel>("SearchStatus");
        QVERIFY(status->width() >= status->fontMetrics().horizontalAdvance(status->text()));
        QVERIFY(f.window.rect().contains(QRect(status->mapTo(&f.window, QPoint()), status->size())));
        QVERIFY(f.window.rect().contains(QRect(note->mapTo(&f.window, QPoint()), note->size())));
        QVERIFY2(note->ShownText().endsWith(QStringLiteral("…")), qPrintable(note->ShownText()));

        output->SetLimitBytes(gui::MemoReports::kDefaultLimitBytes);
        bool noteDuring = true;
        QVERIFY(!RunSearch(f, [&] {
            noteDuring = note->isVisible();
            f.Button("StopButton")->click();
        }));
        QVERIFY(!noteDuring);
        QVERIFY(!note->isVisible());
    }

    // A long status (a ten-digit trial count, a six-digit score) shows whole in the window at
    // the size it opens with, which it keeps.
    void aLongStatusFitsTheWindowAsItOpens() {
        Fixture& f = *f_;
        const int width = f.window.width();
        auto* status = f.Find<QLabel>("SearchStatus");
        for (const QString& text : {gui::SearchStatus::RunningText(1234567890, 12345678, 123456),
                                    gui::SearchStatus::FinishedText(1234567890, 123456)}) {
            status->setText(text);
            QCoreApplication::processEvents();
            QCOMPARE(f.window.width(), width);
            QVERIFY2(status->width() >= status->fontMetrics().horizontalAdvance(status->text()),
                     qPrintable(QStringLiteral("%1 px for %2").arg(status->width()).arg(text)));
        }
    }

    // Teams lowered during a run: the message, then a window that goes on with its memo.
    void anErrorEndsTheRunAndTheWindowGoesOn() {
        Fixture& f = *f_;
        f.LongSearch();
        QString memoBefore;
        const bool watchdog = RunSearch(f, [&] {
            memoBefore = f.Memo();
            f.Type("Teams", "100");
        });
        QVERIFY2(!watchdog, "the error did not end the search");
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(f.messages[0].find("but Teams is now 100") != std::string::npos);
        QVERIFY(!Fixture::Busy());
        QVERIFY(f.Memo().startsWith(memoBefore));
        QVERIFY(f.Button("GoButton")->isEnabled());
        QVERIFY(!f.Button("ShowButton")->isEnabled());

        // A new run with 100 teams ends normally and brings Show plays back.
        const bool again = RunSearch(f, [&] { f.Button("StopButton")->click(); });
        QVERIFY(!again);
        QVERIFY(f.Button("ShowButton")->isEnabled());
        QCOMPARE(f.messages.size(), std::size_t{1});
        QCoreApplication::processEvents();  // the run's last lines reach the memo
        QVERIFY(f.Memo().contains(QStringLiteral("\n97 98 99 100 \n01 02 03 04 \n")));
    }

    void closingTheWindowEndsTheSearch() {
        Fixture& f = *f_;
        f.LongSearch();
        const bool watchdog = RunSearch(f, [&] { f.window.close(); });
        QVERIFY2(!watchdog, "closing did not end the search");
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.form.Progress().running);
    }

    void theMemoGrowsWithTheWindow() {
        Fixture& f = *f_;
        auto* memo = f.Find<gui::OutputView>("GridMemo");
        QCoreApplication::processEvents();
        const int height = memo->height(), width = memo->width();
        f.window.resize(f.window.width() + 200, f.window.height() + 300);
        QCoreApplication::processEvents();
        QCOMPARE(memo->height(), height + 300);
        QCOMPARE(memo->width(), width + 200);
        // The memo reaches down to 5 pixels above the status bar.
        const int bottom = memo->mapTo(&f.window, QPoint(0, memo->height())).y();
        QCOMPARE(f.window.statusBar()->y() - bottom, 5);
    }
};

QTEST_MAIN(FlatWindowTest)
#include "flat_window_test.moc"
