/*
 * Ties a planner window to the plan file it was opened from or saved to: opening, saving, the
 * title with its modified mark, the close guard, and the recent plans and last folder kept in the
 * user's settings. Opening and saving refuse while a search runs, do the file work inside
 * common::Dispatch, and only when that work returns call Adopt, which records the absolute path
 * and the plan's JSON as saved. Modified compares the form's JSON with that copy; a timer started
 * by Adopt keeps the mark current, and MayDiscard asks before the plan is replaced or the window
 * closes.
 */
#include "plan_files.h"

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "common/plan_file.h"
#include "message_box.h"
#include "planner_window.h"

namespace gui {

namespace {

const char* const kRecentKey = "PlanFiles/Recent";
const char* const kLastFolderKey = "PlanFiles/LastFolder";
constexpr int kModifiedInterval = 1000;  // ms
const QString kFilter = QStringLiteral("Plans (*.json);;All files (*)");

// Each call opens the same user-scope settings, so every window reads the same recent list and
// last folder.
QSettings Settings() {
    return QSettings(QSettings::UserScope, QStringLiteral("Planners"), QStringLiteral("Planners"));
}

std::string Local(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

}  // namespace

PlanFiles::PlanFiles(PlannerWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("PlanFiles"));
    // The question asked before discarding changes, returning the button chosen; Save is the
    // default button.
    askSaveChanges = [this](const QString& question) {
        return QMessageBox::question(&window_, window_.Host().Title(), question,
                                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Save);
    };
    // Closing the window first asks MayDiscard; false keeps it open.
    window_.SetCloseGuard([this] { return MayDiscard(); });
    // The modified mark follows the form about once a second while the window has a plan file;
    // less often for a plan so large that writing it takes a while.
    modifiedTimer_.setInterval(kModifiedInterval);
    connect(&modifiedTimer_, &QTimer::timeout, this, [this] {
        QElapsedTimer clock;
        clock.start();
        window_.setWindowModified(Modified());
        // Computing Modified writes the whole plan, so the interval grows with that cost: a check
        // taking 80 ms waits 1600 ms before the next one, while any check under 50 ms keeps 1000
        // ms.
        modifiedTimer_.setInterval(std::max<int>(kModifiedInterval, static_cast<int>(clock.elapsed() * 20)));
    });
}

bool PlanFiles::Modified() const {
    // Without a plan file there is no mark and no question.
    if (path_.isEmpty()) return false;
    // A search changes the grid and the random generator from one trial to the next.
    if (window_.Form().Progress().running) return true;
    return common::PlanJson(window_.Form()) != savedPlan_;
}

void PlanFiles::Refuse(const QString& message) { window_.Host().ShowMessage(message.toStdString()); }

bool PlanFiles::Open(const QString& path) {
    if (window_.Form().Progress().running) {
        Refuse(QStringLiteral("Stop the search before opening a plan."));
        return false;
    }
    bool opened = false;
    // opened becomes true only when reading and opening both return; otherwise the old path stays
    // adopted.
    common::Dispatch(window_.Host(), [&] {
        const std::string text = common::ReadPlanFile(Local(path));
        common::OpenPlan(window_.Form(), text, Local(QFileInfo(path).fileName()));
        opened = true;
    });
    if (!opened) return false;
    Adopt(path);
    return true;
}

bool PlanFiles::SaveAs(const QString& path) {
    if (window_.Form().Progress().running) {
        Refuse(QStringLiteral("Stop the search before saving the plan."));
        return false;
    }
    bool saved = false;
    common::Dispatch(window_.Host(), [&] {
        common::SavePlanFile(window_.Form(), Local(path));
        saved = true;
    });
    if (!saved) return false;
    Adopt(path);
    return true;
}

// A plan never saved goes through the dialog first.
bool PlanFiles::Save() { return path_.isEmpty() ? AskSaveAs() : SaveAs(path_); }

void PlanFiles::AskOpen() {
    if (window_.Form().Progress().running) {
        Refuse(QStringLiteral("Stop the search before opening a plan."));
        return;
    }
    // Asked before the dialog, so cancelling the save question shows no file dialog.
    if (!MayDiscard()) return;
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("Open plan"),
                                                      Settings().value(kLastFolderKey).toString(), kFilter);
    if (!path.isEmpty()) Open(path);
}

bool PlanFiles::AskSaveAs() {
    if (window_.Form().Progress().running) {
        Refuse(QStringLiteral("Stop the search before saving the plan."));
        return false;
    }
    QString suggestion = path_;
    if (suggestion.isEmpty())
        suggestion = QDir(Settings().value(kLastFolderKey).toString())
                         .filePath(QString::fromStdString(window_.Form().Title()) + QStringLiteral(".json"));
    QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Save plan as"), suggestion, kFilter);
    if (path.isEmpty()) return false;
    // A name without a suffix gets ".json": "league" becomes "league.json", while "league.txt"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".json");
    return SaveAs(path);
}

bool PlanFiles::MayDiscard() {
    // Returns true without asking while a search runs, as well as when there is no file or nothing
    // changed.
    if (path_.isEmpty() || window_.Form().Progress().running || !Modified()) return true;
    const QString question = QStringLiteral("The plan %1 has changed since it was saved. Save the changes?")
                                 .arg(QFileInfo(path_).fileName());
    // Save's own result decides, so a failed or cancelled save keeps the plan; Cancel and a closed
    // box both fall to default.
    switch (askSaveChanges(question)) {
        case QMessageBox::Save: return Save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

void PlanFiles::OpenRecent(const QString& path) {
    // Checked before the search, so a vanished plan is forgotten even while a search runs.
    if (!QFileInfo::exists(path)) {
        ForgetRecent(path);
        Refuse(QStringLiteral("The plan '%1' is no longer there; it is removed from the recent plans.")
                   .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (window_.Form().Progress().running) {
        Refuse(QStringLiteral("Stop the search before opening a plan."));
        return;
    }
    if (MayDiscard()) Open(path);
}

void PlanFiles::Adopt(const QString& path) {
    // Made absolute so one file reached by different paths remains a single recent entry.
    path_ = QFileInfo(path).absoluteFilePath();
    // The baseline that Modified compares against, taken right after the open or save.
    savedPlan_ = common::PlanJson(window_.Form());
    RememberRecent(path_);
    Settings().setValue(kLastFolderKey, QFileInfo(path_).absolutePath());
    ShowTitle();
    window_.setWindowModified(false);
    modifiedTimer_.start();
}

void PlanFiles::ShowTitle() {
    // "league.json[*] - PartialPlanner": Qt shows the [*] as "*" while the window is modified.
    window_.setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(path_).fileName(), window_.Host().Title()));
}

QStringList PlanFiles::RecentPlans() { return Settings().value(kRecentKey).toStringList(); }

void PlanFiles::RememberRecent(const QString& path) {
    QStringList recent = RecentPlans();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentPlans) recent.removeLast();
    Settings().setValue(kRecentKey, recent);
}

void PlanFiles::ForgetRecent(const QString& path) {
    QStringList recent = RecentPlans();
    recent.removeAll(path);
    Settings().setValue(kRecentKey, recent);
}

PlanFiles* PlanFilesOf(PlannerWindow& window) {
    // Finds the PlanFiles that AddPlanFileActions made, by object name among the window's direct
    // children; null if none was made.
    return window.findChild<PlanFiles*>(QStringLiteral("PlanFiles"), Qt::FindDirectChildrenOnly);
}

}  // namespace gui
