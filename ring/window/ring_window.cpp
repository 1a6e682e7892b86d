#include "ring_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ring {

namespace {

QLabel* Caption(const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

RingWindow::RingWindow(TMainForm& form, gui::QtHost& host, QWidget* parent)
    : gui::PlannerWindow(form, host, parent), form_(form) {
    gui::ControlBindings& bind = Bindings();

    // The layouts stand first, each in its parent, so that every widget added below joins the
    // window at once, in the form's tab order, which the focus chain follows.
    auto* central = new QWidget;
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    column->addLayout(top);
    auto* sizes = new QGridLayout;
    sizes->setVerticalSpacing(2);
    top->addLayout(sizes);
    top->addStretch(1);
    // The right-hand controls keep their distance to the window's right edge.
    auto* right = new QGridLayout;
    right->setHorizontalSpacing(6);
    right->setVerticalSpacing(2);
    top->addLayout(right);

    // The sizes, with the number of rounds they give; the round count of the ring-pair layout
    // opens over that number when it is double-clicked.
    sizes->addWidget(Caption("Label1", "Total number of players:"), 0, 0);
    sizes->addWidget(bind.SpinEdit(form_.Teams), 0, 1);
    sizes->addWidget(Caption("Label2", "Games played per player:"), 1, 0);
    sizes->addWidget(bind.SpinEdit(form_.GamesPerTeam), 1, 1);
    sizes->addWidget(Caption("BreakAfterLabel", "Number of Rings:"), 2, 0);
    sizes->addWidget(bind.SpinEdit(form_.Rings), 2, 1);
    sizes->addWidget(Caption("Label5", "Total number of games:"), 3, 0);
    QWidget* roundCount = bind.SpinEdit(form_.TotalGamesEdit);
    sizes->addWidget(roundCount, 3, 1);
    gui::ClickableLabel* total = bind.Label(form_.TotalGames);
    total->setContentsMargins(3, 0, 0, 0);
    sizes->addWidget(total, 3, 1);
    roundCount->raise();  // once shown, the round count covers the total instead of showing through
    sizes->setColumnMinimumWidth(1, 65);
    // The rows keep their steps when the buttons beside them make the top area taller.
    sizes->setRowStretch(4, 1);

    // Two columns of buttons; below them the font size and the back-to-back penalty, each
    // field under the second column with its label to the left.
    right->addWidget(bind.Button(form_.RandomizeButton), 0, 0);
    right->addWidget(bind.Button(form_.SetupButton), 0, 1);
    right->addWidget(bind.Button(form_.GoTeamButton), 1, 0);
    right->addWidget(bind.Button(form_.GoGameButton), 1, 1);
    right->addWidget(bind.Button(form_.StopButton), 2, 0);
    right->addWidget(Caption("Label3", "Font size:"), 3, 0, Qt::AlignRight);
    right->addWidget(bind.SpinEdit(form_.FontSize), 3, 1, Qt::AlignLeft);

    // The memo follows all four edges of the window.
    column->addWidget(bind.EditableOutput(form_.GridMemo), 1);

    right->addWidget(bind.Button(form_.TidyUpButton), 2, 1);
    right->addWidget(Caption("Label6", "Back-to-back penalty:"), 4, 0, Qt::AlignRight);
    right->addWidget(bind.SpinEdit(form_.BackToBackPenalty), 4, 1, Qt::AlignLeft);
    right->setColumnMinimumWidth(0, 103);
    right->setColumnMinimumWidth(1, 105);

    resize(kWidth, kHeight);
}

}  // namespace ring
