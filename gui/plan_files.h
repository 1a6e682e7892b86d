// The window's plan file: which file the plan came from or went to, Open, Save and Save As with
// their messages, the recent plans, the window title with the file's name and a modified mark,
// and the question before a changed plan is closed or replaced. The plan itself is
// common/plan_file.h's.
#pragma once

#include <functional>

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace gui {

class PlannerWindow;

class PlanFiles : public QObject {
    Q_OBJECT
public:
    explicit PlanFiles(PlannerWindow& window);

    // The plan file of the window, empty before one is opened or saved.
    const QString& Path() const { return path_; }
    // The form differs from what the plan file holds.
    bool Modified() const;

    // Each shows its own message and returns false when it did nothing: a search is running,
    // the file cannot be read or written, or the plan does not fit (the form stays as it was).
    bool Open(const QString& path);
    bool SaveAs(const QString& path);
    // To the plan file, or asks for one.
    bool Save();
    // The dialogs of File → Open… and Save As….
    void AskOpen();
    bool AskSaveAs();

    // Whether the window may close or open another plan: asks whether to save a plan file's
    // changes first. A window without a plan file, or during a search (which closing stops),
    // does not ask.
    bool MayDiscard();

    // The recent plans, newest first (kept for every planner in the shared settings).
    static QStringList RecentPlans();
    static constexpr int kRecentPlans = 8;
    void OpenRecent(const QString& path);

    // Asks Save, Discard or Cancel for a changed plan; tests answer in its place.
    std::function<QMessageBox::StandardButton(const QString& question)> askSaveChanges;

private:
    void Adopt(const QString& path);
    void ShowTitle();
    void Refuse(const QString& message);
    static void RememberRecent(const QString& path);
    static void ForgetRecent(const QString& path);

    PlannerWindow& window_;
    QString path_;
    std::string savedPlan_;  // the plan as the file holds it
    QTimer modifiedTimer_;
};

// The window's plan files (created by AddPlanFileActions).
PlanFiles* PlanFilesOf(PlannerWindow& window);

}  // namespace gui
