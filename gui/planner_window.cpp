#include "planner_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QLayout>
#include <QLocale>
#include <QShortcut>
#include <QStatusBar>

#include "eliding_label.h"
#include "output_view.h"
#include "status_label.h"
#include "status_line.h"
#include "window_menus.h"

namespace gui {

PlannerWindow::PlannerWindow(common::PlannerForm& form, QtHost& host, QWidget* parent)
    : QMainWindow(parent),
      form_(form),
      host_(host),
      bindings_(host),
      searchLine_(new StatusLine),
      searchLabel_(&searchLine_->Label()),
      droppedLabel_(new ElidingLabel),
      status_(form, *searchLabel_) {
    const QString title = QString::fromStdString(form.Title());
    host_.SetTitle(title.isEmpty() ? QCoreApplication::applicationName() : title);
    setWindowTitle(title);
    const QString icon = IconPath(title.isEmpty() ? QCoreApplication::applicationName() : title);
    if (QFile::exists(icon)) setWindowIcon(QIcon(icon));
    // The controls' font sizes are the form's; 8 points is the size they start at.
    QFont base = font();
    base.setPointSize(8);
    setFont(base);
    host_.SetMessageParent(this);

    // Both live beside the status bar's passing messages (a menu's hints), which never hide
    // them: the search's line, always whole, and on the right what was dropped of the output,
    // which gives way to it when room is short and ends with the next search.
    searchLabel_->setObjectName(QStringLiteral("SearchStatus"));
    droppedLabel_->setObjectName(QStringLiteral("DroppedOutput"));
    droppedLabel_->hide();
    statusBar()->addPermanentWidget(searchLine_, 1);
    statusBar()->addPermanentWidget(droppedLabel_);
    status_.SetStartListener([this] { EndDroppedNote(); });

    // The window is never smaller than its layout's least size, the least each label, button
    // and field asks for (the search's line whole among them), and follows it when that
    // changes: no text clips however the window is sized.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    host_.SetPumpListener([this] { status_.Refresh(); });
    // Between searches the pump does not run; this catches the end of a search.
    statusTimer_.setInterval(200);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { status_.Refresh(); });
    statusTimer_.start();

    // Escape during a search does what the form's Stop button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &PlannerWindow::PressStop);

    BuildWindowMenus(*this);
}

PlannerWindow::~PlannerWindow() {
    host_.SetPumpListener(nullptr);
    host_.SetMessageParent(nullptr);
}

QString PlannerWindow::IconPath(const QString& programName) {
    return QStringLiteral(":/icons/%1.svg").arg(programName);
}

MemoReports* PlannerWindow::OutputReports() const {
    // The output memo: read-only, or one the user also edits (an OutputView too).
    QWidget* widget = bindings_.WidgetFor(form_.OutputMemo());
    if (auto* output = qobject_cast<OutputView*>(widget)) return &output->Reports();
    return nullptr;
}

void PlannerWindow::showEvent(QShowEvent* event) {
    // The planner's own window has laid out its memo by now.
    if (!outputWatched_) {
        if (MemoReports* output = OutputReports()) {
            outputWatched_ = true;
            connect(output, &MemoReports::ReportsDropped, this, &PlannerWindow::ShowDropped);
        }
    }
    QMainWindow::showEvent(event);
}

void PlannerWindow::PressStop() {
    if (!form_.Progress().running) return;
    if (auto* stop = dynamic_cast<common::Button*>(form_.FindControl("StopButton")))
        common::Dispatch(host_, [stop] { stop->Click(); });
}

void PlannerWindow::ShowDropped(qint64 reports, qint64 bytes) {
    // A search that started since the status last looked ends the note of the one before.
    status_.Refresh();
    reports -= droppedBefore_.reports;
    bytes -= droppedBefore_.bytes;
    const MemoReports* output = OutputReports();
    QString what = QStringLiteral("the oldest %1 reports").arg(QLocale::system().toString(reports));
    if (reports == 1) what = QStringLiteral("the oldest report");
    if (reports == 0) what = QStringLiteral("the oldest lines");
    droppedLabel_->SetNote(QStringLiteral("Output over its %1: %2 (%3 of text) dropped")
                               .arg(SizeText(output ? output->LimitBytes() : 0), what, SizeText(bytes)));
    droppedLabel_->show();
}

void PlannerWindow::EndDroppedNote() {
    // What the output dropped so far is counted from here on.
    if (const MemoReports* output = OutputReports())
        droppedBefore_ = {output->DroppedReports(), output->DroppedBytes()};
    // Most searches have no note to end; the label is left alone then.
    if (droppedLabel_->isHidden() && droppedLabel_->text().isEmpty()) return;
    droppedLabel_->hide();
    droppedLabel_->SetNote(QString());
}

void PlannerWindow::closeEvent(QCloseEvent* event) {
    // Closing during a search stops it, as it always has; otherwise a changed plan may ask.
    if (!form_.Progress().running && closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    common::Dispatch(host_, [this] { form_.FormClose(); });
    QMainWindow::closeEvent(event);
}

}  // namespace gui
