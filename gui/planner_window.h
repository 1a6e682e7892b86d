// The main window every planner shares: the form's host and bindings, a status bar that
// follows the search, and closing that stops a running search.
#pragma once

#include <QMainWindow>
#include <QTimer>

#include "common/planner_form.h"
#include "control_bindings.h"
#include "qt_host.h"
#include "search_status.h"

namespace gui {

class PlannerWindow : public QMainWindow {
    Q_OBJECT
public:
    PlannerWindow(common::PlannerForm& form, QtHost& host, QWidget* parent = nullptr);
    ~PlannerWindow() override;

    QtHost& Host() { return host_; }
    ControlBindings& Bindings() { return bindings_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    common::PlannerForm& form_;
    QtHost& host_;
    ControlBindings bindings_;
    SearchStatus status_;
    QTimer statusTimer_;
};

}  // namespace gui
