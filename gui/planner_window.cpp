#include "planner_window.h"

#include <QCloseEvent>
#include <QStatusBar>

namespace gui {

PlannerWindow::PlannerWindow(common::PlannerForm& form, QtHost& host, QWidget* parent)
    : QMainWindow(parent), form_(form), host_(host), bindings_(host), status_(form, *statusBar()) {
    const QString title = QString::fromStdString(form.Title());
    host_.SetTitle(title);
    setWindowTitle(title);
    // The controls' font sizes are the form's; 8 points is the size they start at.
    QFont base = font();
    base.setPointSize(8);
    setFont(base);
    host_.SetMessageParent(this);
    host_.SetPumpListener([this] { status_.Refresh(); });
    // Between searches the pump does not run; this catches the end of a search.
    statusTimer_.setInterval(200);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { status_.Refresh(); });
    statusTimer_.start();
}

PlannerWindow::~PlannerWindow() {
    host_.SetPumpListener(nullptr);
    host_.SetMessageParent(nullptr);
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
    common::Dispatch(host_, [this] { form_.FormClose(); });
    QMainWindow::closeEvent(event);
}

}  // namespace gui
