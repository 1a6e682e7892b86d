// The main window every planner shares: the form's host and bindings, a status bar that
// follows the search and tells when old output was dropped, closing that stops a running
// search, Escape that presses Stop during a search, and the planner's icon.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <functional>

#include "common/planner_form.h"
#include "control_bindings.h"
#include "qt_host.h"
#include "search_status.h"

namespace gui {

class ElidingLabel;
class StatusLine;
class MemoReports;

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    PlannerWindow(common::PlannerForm& form, QtHost& host, QWidget* parent = nullptr);
    ~PlannerWindow() override;

    common::PlannerForm& Form() { return form_; }
    QtHost& Host() { return host_; }
    ControlBindings& Bindings() { return bindings_; }
    // The output memo's reports, once the window has laid out its view.
    MemoReports* OutputReports() const;

    // Asked before the window closes when no search runs; returning false keeps it open.
    void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }

    // The icon of a planner, from the resources every window links: ":/icons/NAME.svg".
    static QString IconPath(const QString& programName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PressStop();
    void ShowDropped(qint64 reports, qint64 bytes);
    void EndDroppedNote();

    common::PlannerForm& form_;
    QtHost& host_;
    ControlBindings bindings_;
    StatusLine* searchLine_;
    QLabel* searchLabel_;
    ElidingLabel* droppedLabel_;
    struct DroppedTotals {
        qint64 reports = 0;
        qint64 bytes = 0;
    } droppedBefore_;  // what the output had dropped when the search under way started
    SearchStatus status_;
    QTimer statusTimer_;
    bool outputWatched_ = false;
    std::function<bool()> closeGuard_;
};

}  // namespace gui
