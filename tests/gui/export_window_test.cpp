// File → Export… and Print… in a planner's window: the dialogs' choices, the messages when
// there is nothing to export or the place cannot be written, and a PDF that poppler renders.
#include <cstdio>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/errors.h"
#include "gui/export_actions.h"
#include "gui/schedule_printout.h"
#include "window_fixture.h"

class ExportWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<WindowFixture> f_;
    QTemporaryDir dir_;

    QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QAction* Action(const char* name) { return f_->window.findChild<QAction*>(QString::fromLatin1(name)); }
    void Setup(const char* teams) {
        f_->Type("Teams", QString::fromLatin1(teams));
        f_->Button("SetupButton")->click();
        f_->form.Event().EventDate.SetText("2026-12-17");
        f_->form.Event().TeamNamesMemo.SetText("Lions, \"the\" cats\nTigers\n\nBears");
    }
    static QString Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init() { f_ = std::make_unique<WindowFixture>(); }
    void cleanup() { f_.reset(); }

    void pageStartsNeverSplitARow() {
        struct Case {
            std::vector<double> heights;
            double first, full;
            std::vector<std::size_t> starts;
        } cases[] = {
            {{}, 10, 10, {0}},
            {{3, 3, 3}, 10, 10, {0}},
            {{3, 3, 3, 3}, 10, 10, {0, 3}},          // the fourth row would pass the page
            {{3, 3, 3, 3}, 4, 10, {0, 1}},           // little room left on the first page
            {{5, 12, 2}, 10, 10, {0, 1, 2}},         // a row taller than a page has its own
            {{2, 2, 2, 2, 2, 2}, 6, 4, {0, 3, 5}},   // further pages have their own height
        };
        for (const Case& c : cases) QCOMPARE(gui::PageStarts(c.heights, c.first, c.full), c.starts);
    }

    void exportBeforeAGridSaysSoAndOpensNoDialog() {
        Action("ExportAction")->trigger();
        Action("PrintAction")->trigger();
        QCOMPARE(f_->messages.size(), std::size_t{2});
        QCOMPARE(f_->messages[0], std::string("There is no schedule to export yet: make a grid first."));
        QCOMPARE(f_->messages[1], f_->messages[0]);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The file dialog's filter chooses the format; one team's export asks which team.
    void dialogChoosesFormatAndTeam() {
        Setup("7");
        const QString path = Path("team");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            const QStringList filters = dialog->nameFilters();
            QCOMPARE(filters.size(), 6);
            QCOMPARE(filters[4], QStringLiteral("iCalendar, one team's games (*.ics)"));
            // Chosen as a user does, in the dialog's list of file types.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            types->setFocus();
            for (int i = 0; i < 4; ++i) QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("ics"));
            dialog->selectFile(path);
            QTimer::singleShot(0, [] {
                auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(ask);
                QCOMPARE(ask->comboBoxItems().value(0), QStringLiteral("1: Lions, \"the\" cats"));
                ask->setTextValue(ask->comboBoxItems().value(3));
                ask->accept();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        // Should a check above fail, the dialogs close all the same.
        QTimer::singleShot(10000, [] {
            while (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->reject();
        });
        Action("ExportAction")->trigger();
        QVERIFY2(f_->messages.empty(), f_->messages.empty() ? "" : f_->messages[0].c_str());
        const QString calendar = Read(path + QStringLiteral(".ics"));
        QVERIFY(calendar.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\n")));
        QVERIFY(calendar.contains(QStringLiteral("X-WR-CALNAME:Bears: PartialPlanner 2026-12-17\r\n")));
        // Team 4's games only: each event's summary names it.
        const qsizetype events = calendar.count(QStringLiteral("BEGIN:VEVENT"));
        QVERIFY(events > 0);
        QCOMPARE(calendar.count(QRegularExpression(QStringLiteral("SUMMARY:[^\r]*Bears"))), events);
    }

    void unwritablePlaceSaysSoAndKeepsTheEarlierFile() {
        Setup("7");
        QString message;
        try {
            gui::ExportSchedule(f_->form, gui::ExportChoice::kGamesCsv, 0, Path("missing/games.csv"));
        } catch (const common::RuntimeError& e) {
            message = QString::fromStdString(e.what());
        }
        QCOMPARE(message, QStringLiteral("Cannot write '%1': No such file or directory").arg(Path("missing/games.csv")));
        // A folder where the file should go: refused, the folder untouched.
        QDir(dir_.path()).mkdir(QStringLiteral("taken.pdf"));
        QVERIFY_THROWS_EXCEPTION(common::RuntimeError,
                                 gui::ExportSchedule(f_->form, gui::ExportChoice::kPdf, 0, Path("taken.pdf")));
        QVERIFY(QFileInfo(Path("taken.pdf")).isDir());
        QVERIFY_THROWS_EXCEPTION(common::RuntimeError,
                                 gui::ExportSchedule(f_->form, gui::ExportChoice::kTeamCsv, 8, Path("eighth.csv")));
        QVERIFY(!QFile::exists(Path("eighth.csv")));
    }

    // The PDF: every page renders, a table page and one page per team at least.
    void pdfPagesRender() {
        Setup("31");
        const QString pdf = Path("schedule.pdf");
        gui::ExportSchedule(f_->form, gui::ExportChoice::kPdf, 0, pdf);
        QProcess info;
        info.start(QStringLiteral(PDFINFO), {pdf});
        QVERIFY(info.waitForFinished(60000));
        QCOMPARE(info.exitCode(), 0);
        const QString details = QString::fromUtf8(info.readAllStandardOutput());
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(details).captured(1).toInt();
        QVERIFY2(pages >= 1 + 31, qPrintable(details));
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(details);
        QVERIFY2(size.captured(1).toDouble() > size.captured(2).toDouble(), "landscape");
        // Where to keep the rendered pages for a person to look at, else a scratch folder.
        const QString keep = qEnvironmentVariable("EXPORT_TEST_PAGES", dir_.path());
        QProcess render;
        render.start(QStringLiteral(PDFTOPPM), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                 QDir(keep).filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(120000));
        QCOMPARE(render.exitCode(), 0);
        QVERIFY2(render.readAllStandardError().isEmpty(), "poppler reports no errors");
        QCOMPARE(QDir(keep).entryList({QStringLiteral("page-*.png")}).size(), pages);
    }
};

QTEST_MAIN(ExportWindowTest)
#include "export_window_test.moc"
