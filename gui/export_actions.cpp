/*
 * Adds Export… and Print… to the File menu and carries them out on the form's best schedule. Both
 * first build the printout content inside the host's Dispatch. If that throws (no grid yet, event
 * times that are no times), the lambda never sets its flag, and the action ends before any file or
 * printer dialog. Export then takes a file name and a format from the chosen filter, asks for a
 * team when the format covers one team, and writes through ExportSchedule inside Dispatch again.
 * Print opens the printer dialog and paints the same content.
 */
#include "export_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "common/errors.h"
#include "common/safe_file.h"
#include "common/schedule_export.h"
#include "common/schedule_text.h"
#include "planner_window.h"
#include "window_menus.h"

namespace gui {

namespace {

// The export dialog's filters, in the order it lists them; %1 is the team word ("team",
// "player").
struct ExportFilter {
    ExportChoice choice;
    const char* description;
    const char* suffix;
};
// The filter strings are built in this order, and a chosen filter's index in that list selects the
// entry here, so the two must stay in step. The first entry is the default format.
constexpr ExportFilter kFilters[] = {
    {ExportChoice::kGamesCsv, "CSV, the games", "csv"},
    {ExportChoice::kTeamsCsv, "CSV, every %1's games", "csv"},
    {ExportChoice::kTeamCsv, "CSV, one %1's games", "csv"},
    {ExportChoice::kEventCalendar, "iCalendar, the whole event", "ics"},
    {ExportChoice::kTeamCalendar, "iCalendar, one %1's games", "ics"},
    {ExportChoice::kPdf, "PDF, the schedule and a page per %1", "pdf"},
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// With the team word "player", the third entry reads "CSV, one player's games (*.csv)".
QString FilterText(const ExportFilter& filter, const QString& teamWord) {
    return QString::fromLatin1(filter.description).replace(QStringLiteral("%1"), teamWord) +
           QStringLiteral(" (*.%1)").arg(QLatin1String(filter.suffix));
}

// Which team's games: the teams by number and name; 0 when the user cancels.
int32_t AskTeam(QWidget* parent, const common::Schedule& schedule, const common::TeamNames& names, const QString& title) {
    QStringList teams;
    for (int32_t team = 1; team <= schedule.teams; ++team)
        teams << QStringLiteral("%1: %2").arg(team).arg(Text(names.Name(team, schedule.teamWord)));
    bool ok = false;
    const QString word = Text(schedule.teamWord).toLower();
    const QString chosen = QInputDialog::getItem(parent, title, QStringLiteral("Which %1's games?").arg(word), teams, 0,
                                                 false, &ok);
    // A choice's place in the list is its team number minus one: "3: …" at index 2 gives team 3.
    // The numbered prefixes keep every entry distinct. Cancel gives 0, which the caller takes as
    // stop.
    return ok ? static_cast<int32_t>(teams.indexOf(chosen)) + 1 : 0;
}

void ExportFromDialog(PlannerWindow& window) {
    common::PlannerForm& form = window.Form();
    const QString title = Text(form.Title());
    // Nothing to export says so before a file is chosen.
    PrintoutContent content;
    bool ready = false;
    // Runs through Dispatch so that a thrown error is handled there. ready stays false when
    // FormPrintout throws.
    common::Dispatch(window.Host(), [&] {
        content = FormPrintout(form);
        ready = true;
    });
    if (!ready) return;

    const QString teamWord = Text(content.schedule.teamWord).toLower();
    QStringList filters;
    for (const ExportFilter& filter : kFilters) filters << FilterText(filter, teamWord);
    QFileDialog dialog(&window, QStringLiteral("Export"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QLatin1String(kFilters[0].suffix));
    // Choosing another filter changes the default suffix, so a name typed without an extension
    // gets the format just chosen. The list is captured by value for the lambda.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& chosen) {
        const auto at = filters.indexOf(chosen);
        if (at >= 0) dialog.setDefaultSuffix(QLatin1String(kFilters[at].suffix));
    });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(QDir(documents).exists() ? documents : QDir::homePath());
    // Suggests "<title> schedule" without an extension; the default suffix and the check below
    // supply it.
    dialog.selectFile(title + QStringLiteral(" schedule"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // A filter not found in the list (-1) falls back to the first entry.
    const auto at = filters.indexOf(dialog.selectedNameFilter());
    const ExportFilter& filter = kFilters[at >= 0 ? at : 0];
    QString path = dialog.selectedFiles().front();
    // The filter chose the format; a name typed without an extension gets the filter's.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".") + QLatin1String(filter.suffix);

    int32_t team = 0;
    // The team is asked only after a file is chosen; cancelling here writes nothing.
    if (ForOneTeam(filter.choice)) {
        team = AskTeam(&window, content.schedule, content.names, title);
        if (team == 0) return;
    }
    // The form and path are captured by reference; Dispatch runs the lambda within this call.
    common::Dispatch(window.Host(), [&] { ExportSchedule(form, filter.choice, team, path); });
}

void PrintFromDialog(PlannerWindow& window) {
    PrintoutContent content;
    bool ready = false;
    common::Dispatch(window.Host(), [&] {
        content = FormPrintout(window.Form());
        ready = true;
    });
    if (!ready) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(content.planner + QStringLiteral(" schedule"));
    printer.setCreator(content.planner);
    QPrintDialog dialog(&printer, &window);
    if (dialog.exec() != QDialog::Accepted) return;
    // A false from PaintPrintout becomes a RuntimeError, so Dispatch reports it like any other
    // failure.
    common::Dispatch(window.Host(), [&] {
        if (!PaintPrintout(printer, content)) throw common::RuntimeError("The printer could not be started.");
    });
}

}  // namespace

bool ForOneTeam(ExportChoice choice) {
    return choice == ExportChoice::kTeamCsv || choice == ExportChoice::kTeamCalendar;
}

// The schedule is checked before the event times are read, so a missing grid is reported before
// bad times.
PrintoutContent FormPrintout(const common::PlannerForm& form) {
    PrintoutContent content;
    content.schedule = form.BestSchedule();
    common::RequireSchedule(content.schedule);
    content.times = form.Event().Times();
    content.names = form.Event().Names();
    content.planner = Text(form.Title());
    return content;
}

void ExportSchedule(const common::PlannerForm& form, ExportChoice choice, int32_t team, const QString& path) {
    // Converts the path to native separators and then to the file system's 8-bit encoding for the
    // common code.
    const std::string file = QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
    // Each CSV and calendar case returns. One team's export uses the same export kind as the whole
    // event, with a team number instead of 0. Only kPdf falls through to the code after the
    // switch.
    switch (choice) {
        case ExportChoice::kGamesCsv: return common::ExportToFile(form, common::ScheduleExport::kGamesCsv, 0, file);
        case ExportChoice::kTeamsCsv: return common::ExportToFile(form, common::ScheduleExport::kTeamsCsv, 0, file);
        case ExportChoice::kTeamCsv: return common::ExportToFile(form, common::ScheduleExport::kTeamsCsv, team, file);
        case ExportChoice::kEventCalendar: return common::ExportToFile(form, common::ScheduleExport::kCalendar, 0, file);
        case ExportChoice::kTeamCalendar:
            return common::ExportToFile(form, common::ScheduleExport::kCalendar, team, file);
        case ExportChoice::kPdf: break;
    }
    // The PDF is built from the form again at export time. Empty bytes mean it failed; otherwise
    // WriteFileSafely writes them.
    const QByteArray pdf = PrintoutPdf(FormPrintout(form));
    if (pdf.isEmpty()) throw common::RuntimeError("The PDF could not be made.");
    common::WriteFileSafely(file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

void AddExportActions(PlannerWindow& window, QMenu* file) {
    // The window is the context object, so these connections end when the window is destroyed and
    // the captured reference is never used after.
    QAction* exportAction = file->addAction(QStringLiteral("Export…"), &window, [&window] { ExportFromDialog(window); });
    exportAction->setObjectName(QStringLiteral("ExportAction"));
    QAction* print = file->addAction(QStringLiteral("Print…"), &window, [&window] { PrintFromDialog(window); });
    print->setObjectName(QStringLiteral("PrintAction"));
    print->setShortcut(QKeySequence::Print);
}

}  // namespace gui
