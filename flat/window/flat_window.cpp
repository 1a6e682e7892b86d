#include "flat_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace flat {

namespace {

QLabel* Caption(const char* name, const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QString::fromLatin1(name));
    if (buddy) label->setBuddy(buddy);
    return label;
}

}  // namespace

FlatWindow::FlatWindow(TMainForm& form, gui::QtHost& host, QWidget* parent)
    : gui::PlannerWindow(form, host, parent), form_(form) {
    gui::ControlBindings& bind = Bindings();
    // The widgets are created in the form's tab order, which Qt's focus chain follows.
    QWidget* teams = bind.SpinEdit(form_.Teams);
    QWidget* perTeam = bind.SpinEdit(form_.GamesPerTeam);
    QWidget* perGame = bind.SpinEdit(form_.TeamsPerGame);
    QWidget* perRound = bind.Label(form_.GamesPerRound);
    QWidget* total = bind.Label(form_.TotalGames);
    QWidget* penalty = bind.SpinEdit(form_.BackToBackPenalty);
    QWidget* go = bind.Button(form_.GoButton);
    QWidget* stop = bind.Button(form_.StopButton);
    QWidget* show = bind.Button(form_.ShowButton);
    QWidget* memo = bind.Output(form_.GridMemo);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    // The memo stops 5 pixels above the bottom of the client area, however the window is sized.
    layout->setContentsMargins(8, 8, 8, 5);
    layout->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    // Each size with the figures that follow it; the penalty beside the total.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    fields->setHorizontalSpacing(8);
    fields->addWidget(Caption("Label1", "Total number of teams:", teams), 0, 0);
    fields->addWidget(teams, 0, 1);
    fields->addWidget(Caption("Label2", "Games played per team:", perTeam), 1, 0);
    fields->addWidget(perTeam, 1, 1);
    fields->addWidget(Caption("Label3", "Teams per game:", perGame), 2, 0);
    fields->addWidget(perGame, 2, 1);
    fields->addWidget(Caption("Label4", "Games per 'round':"), 3, 0);
    fields->addWidget(perRound, 3, 1);
    fields->addWidget(Caption("Label5", "Total number of games:"), 4, 0);
    fields->addWidget(total, 4, 1);
    fields->addWidget(Caption("Label6", "Back-to-back penalty:", penalty), 4, 2);
    fields->addWidget(penalty, 4, 3);
    fields->setColumnStretch(4, 1);
    top->addLayout(fields, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(go);
    buttons->addWidget(stop);
    buttons->addWidget(show);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top);

    // The memo takes whatever height the window gives it.
    layout->addWidget(memo, 1);
    setCentralWidget(central);

    resize(kWidth, kHeight);
}

}  // namespace flat
