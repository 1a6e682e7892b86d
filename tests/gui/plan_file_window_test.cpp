// File → Open, Save, Save As and Open Recent in a planner's window: a saved plan opens in a
// fresh window with its fields, grid and buttons back; a plan that cannot be used, or an Open
// during a search, leaves everything as it was; a changed plan asks before it is closed.
#include <memory>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "common/plan_file.h"
#include "gui/message_box.h"
#include "gui/plan_files.h"
#include "tests/gui/gui_test_support.h"
#include "window_fixture.h"

// Each slot drives File commands on a live window and checks the form, title, buttons, recent list
// and file on disk afterwards.
class PlanFileWindowTest : public QObject {
    Q_OBJECT

private:
    // The plan-file handler attached to the fixture's window, through which Open, Save, SaveAs and
    // the modified state are reached.
    static gui::PlanFiles& Plans(WindowFixture& f) { return *gui::PlanFilesOf(f.window); }
    // Every plan file lives in the temporary folder, which is removed with the test object.
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(QLatin1String(name)); }
    // A window with a grid after Setup and a short search, its sizes changed since.
    std::unique_ptr<WindowFixture> Worked() {
        auto f = std::make_unique<WindowFixture>();
        // The grid is set up for 12 teams, but Teams is changed to 14 afterwards, so a saved plan
        // carries field values that differ from its grid.
        f->Type("Teams", QStringLiteral("12"));
        f->Type("GamesPerTeam", QStringLiteral("4"));
        f->Button("SetupButton")->click();
        f->RunSearch("GoButton", [&] { f->Button("StopButton")->click(); });
        f->Type("Teams", QStringLiteral("14"));
        // Moving focus away lets the typed Teams value be taken as it would be when a user leaves
        // the field.
        f->Find<QLineEdit>("SessionLengths")->setFocus();
        return f;
    }
    // Saves the screen's picture of a widget when PLAN_TEST_SCREENSHOTS names a folder.
    static void Shot(QWidget& widget, const char* name) {
        const QString folder = qEnvironmentVariable("PLAN_TEST_SCREENSHOTS");
        if (!folder.isEmpty()) widget.grab().save(QDir(folder).filePath(QLatin1String(name)));
    }

    QTemporaryDir dir_;

private Q_SLOTS:
    // Test mode points the standard locations at test folders, so these tests do not read or write
    // the user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Clearing the settings before each slot empties the recent-plans list, which the counts in
    // the recent-plan checks rely on.
    void init() { QSettings(QSettings::UserScope, QStringLiteral("Planners"), QStringLiteral("Planners")).clear(); }

    void savedPlanOpensInAFreshWindow() {
        auto saved = Worked();
        QVERIFY(Plans(*saved).SaveAs(Path("league.json")));
        // windowTitle keeps the [*] placeholder, where Qt shows the modified mark; right after
        // SaveAs the plan counts as unchanged.
        QCOMPARE(saved->window.windowTitle(), QStringLiteral("league.json[*] - PartialPlanner"));
        QVERIFY(!Plans(*saved).Modified());

        WindowFixture opened;
        QVERIFY(Plans(opened).Open(Path("league.json")));
        QVERIFY(opened.messages.empty());
        QCOMPARE(opened.window.windowTitle(), QStringLiteral("league.json[*] - PartialPlanner"));
        // The opened window shows the saved field value 14, not the grid's 12, while its grid
        // equals the saved one.
        QCOMPARE(opened.Spin("Teams")->text(), QStringLiteral("14"));
        QCOMPARE(opened.Spin("GamesPerTeam")->text(), QStringLiteral("4"));
        QCOMPARE(opened.form.Grid, saved->form.Grid);
        QCOMPARE(opened.Button("GoButton")->isEnabled(), true);
        QCOMPARE(opened.Button("TidyButton")->isEnabled(), saved->Button("TidyButton")->isEnabled());
        QCOMPARE(common::PlanJson(opened.form), common::PlanJson(saved->form));
        // A successful Open puts the file's absolute path at the front of the recent list.
        QCOMPARE(gui::PlanFiles::RecentPlans().value(0), QFileInfo(Path("league.json")).absoluteFilePath());
        QVERIFY(!Plans(opened).Modified());
        opened.Type("ScoreFrom", QStringLiteral("3"));
        QVERIFY(Plans(opened).Modified());
        Shot(opened.window, "opened.png");
    }

    void aPlanThatCannotBeUsedLeavesEverything_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("says");
        // Each row writes bytes that cannot be used as a plan, and names a phrase the single
        // message must contain.
        QTest::newRow("no JSON") << QByteArray("Teams=10") << "is not valid JSON";
        QTest::newRow("truncated") << QByteArray("{\"format\": \"planners-plan\", \"vers") << "is not valid JSON";
        QTest::newRow("another planner's")
            << QByteArray("{\"format\": \"planners-plan\", \"version\": 1, \"planner\": \"FullPlanner\"}")
            << "is a plan of FullPlanner, not of PartialPlanner";
        QTest::newRow("a newer version") << QByteArray("{\"format\": \"planners-plan\", \"version\": 7}")
                                         << "newer version";
    }
    void aPlanThatCannotBeUsedLeavesEverything() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, says);
        auto f = Worked();
        // A good save first gives the window a path, so the check can confirm that a failed Open
        // leaves that path in place.
        QVERIFY(Plans(*f).SaveAs(Path("good.json")));
        const std::string before = common::PlanJson(f->form);
        const QString title = f->window.windowTitle();
        QFile bad(Path("bad.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(contents);
        bad.close();
        QVERIFY(!Plans(*f).Open(Path("bad.json")));
        QCOMPARE(f->messages.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(f->messages[0]).contains(says), f->messages[0].c_str());
        QCOMPARE(common::PlanJson(f->form), before);
        QCOMPARE(f->window.windowTitle(), title);
        QCOMPARE(Plans(*f).Path(), QFileInfo(Path("good.json")).absoluteFilePath());
        // Only this row shows a real warning box, and only so the screenshot can be taken; qWait
        // gives it time to paint.
        if (QTest::currentDataTag() == QLatin1String("another planner's")) {
            auto box = gui::MakeWarningBox(&f->window, f->host.Title(), QString::fromStdString(f->messages[0]));
            box->show();
            QTest::qWait(100);
            Shot(*box, "refused.png");
        }
    }

    void openingOrSavingDuringASearchIsRefused() {
        auto f = Worked();
        QVERIFY(Plans(*f).SaveAs(Path("plan.json")));
        const QByteArray saved = [&] {
            QFile file(Path("plan.json"));
            // If the file cannot be read, `saved` stays empty and the final comparison would fail.
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // Teams back to the grid's, so that the search runs.
        f->Type("Teams", QStringLiteral("12"));
        f->Find<QLineEdit>("SessionLengths")->setFocus();
        // Both start true, so each has to be set false by a refused call.
        bool opened = true, wrote = true;
        const bool watchdog = f->RunSearch("GoButton", [&] {
            opened = Plans(*f).Open(Path("plan.json"));
            wrote = Plans(*f).Save();
            f->Button("StopButton")->click();
        });
        QVERIFY(!watchdog);
        QVERIFY(!opened);
        QVERIFY(!wrote);
        // Open is refused first and Save second, each with its own message, and the file on disk
        // keeps the bytes it had before.
        QCOMPARE(f->messages.size(), std::size_t{2});
        QCOMPARE(f->messages[0], std::string("Stop the search before opening a plan."));
        QCOMPARE(f->messages[1], std::string("Stop the search before saving the plan."));
        QFile file(Path("plan.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
    }

    void closingAChangedPlanAsks() {
        auto f = Worked();
        QVERIFY(Plans(*f).SaveAs(Path("plan.json")));
        QString asked;
        QMessageBox::StandardButton answer = QMessageBox::Cancel;
        // The question is answered by this lambda instead of a modal box, returning whatever
        // `answer` holds when it is asked.
        Plans(*f).askSaveChanges = [&](const QString& question) {
            asked = question;
            return answer;
        };
        QVERIFY(f->window.close());  // unchanged: no question
        QVERIFY(asked.isEmpty());
        // close() hid the window, so it is shown again before the next change.
        f->window.show();
        f->Type("Teams", QStringLiteral("20"));
        // With Cancel as the answer, the close is refused and the window stays visible.
        QVERIFY(!f->window.close());
        QVERIFY(asked.contains(QLatin1String("plan.json has changed")));
        QVERIFY(f->window.isVisible());
        // With Save, close writes the changed plan and then closes; a fresh window opening the
        // file reads Teams 20 back.
        answer = QMessageBox::Save;
        QVERIFY(f->window.close());
        WindowFixture reopened;
        QVERIFY(Plans(reopened).Open(Path("plan.json")));
        QCOMPARE(reopened.Spin("Teams")->text(), QStringLiteral("20"));
    }

    void aRecentPlanThatIsGoneIsRemovedWithAMessage() {
        WindowFixture f;
        QVERIFY(Plans(f).SaveAs(Path("gone.json")));
        QVERIFY(Plans(f).SaveAs(Path("kept.json")));
        // Each SaveAs adds a path, and kept.json was saved last, so it is listed first and
        // gone.json second, as "&2".
        QCOMPARE(gui::PlanFiles::RecentPlans().size(), 2);
        QFile::remove(Path("gone.json"));
        auto* menu = f.window.findChild<QMenu*>(QStringLiteral("RecentPlansMenu"));
        QVERIFY(menu);
        // The menu builds its actions when it is about to show, so the signal is emitted by hand.
        Q_EMIT menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("&2 gone.json"));
        // Triggering the missing entry gives one message and drops it from the list, leaving only
        // kept.json.
        menu->actions()[1]->trigger();
        QCOMPARE(f.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(f.messages[0]).contains(QLatin1String("is no longer there")));
        QCOMPARE(gui::PlanFiles::RecentPlans(), QStringList{QFileInfo(Path("kept.json")).absoluteFilePath()});
        if (!qEnvironmentVariable("PLAN_TEST_SCREENSHOTS").isEmpty()) {
            QMenu* file = f.window.findChild<QMenu*>(QStringLiteral("FileMenu"));
            file->popup(f.window.mapToGlobal(QPoint(0, 20)));
            QTest::qWait(200);
            Shot(*file, "file_menu.png");
            file->close();
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, with init before each.
QTEST_MAIN(PlanFileWindowTest)
#include "plan_file_window_test.moc"
