#include "full_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace full {

namespace {

QLabel* Caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }

}  // namespace

FullWindow::FullWindow(TMainForm& form, gui::QtHost& host, QWidget* parent)
    : gui::PlannerWindow(form, host, parent), form_(form) {
    gui::ControlBindings& bind = Bindings();
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);

    // The widgets join their parent in the form's tab order, which Qt's focus chain follows.
    auto* top = new QWidget;
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    constexpr int kButtonWidth = 75;

    grid->addWidget(Caption("Total number of teams:"), 0, 0);
    // Each field is as wide as the widest value its range allows.
    grid->addWidget(bind.SpinEdit(form_.Teams), 0, 1);
    grid->addWidget(Caption("Games played per team:"), 1, 0);
    grid->addWidget(bind.SpinEdit(form_.GamesPerTeam), 1, 1);
    grid->addWidget(Caption("Total number of games:"), 2, 0);
    // The hidden field opens over the total it overrides.
    gui::ClickableLabel* total = bind.Label(form_.TotalGames);
    total->setContentsMargins(3, 0, 0, 0);
    grid->addWidget(total, 2, 1);
    grid->addWidget(bind.SpinEdit(form_.TotalGamesEdit), 2, 1);

    // The buttons keep to the right edge: Randomize and Setup, Go team and Go game, Stop.
    grid->setColumnStretch(2, 1);
    auto button = [&](common::Button& model, int row, int column, int span = 1) {
        QPushButton* widget = bind.Button(model);
        widget->setMinimumWidth(span * kButtonWidth + (span - 1) * grid->horizontalSpacing());
        grid->addWidget(widget, row, column, 1, span);
    };
    button(form_.RandomizeButton, 0, 3);
    button(form_.SetupButton, 0, 4);
    button(form_.GoTeamButton, 1, 3);
    button(form_.GoGameButton, 1, 4);
    button(form_.StopButton, 2, 3, 2);

    // Breaks after the fields, the font size at the right edge.
    auto* breaks = new QHBoxLayout;
    breaks->setSpacing(6);
    breaks->addWidget(Caption("Breaks after games (comma separated list):"));
    QLineEdit* breakAfter = bind.Edit(form_.BreakAfter);
    breakAfter->setFixedWidth(145);
    breaks->addWidget(breakAfter);
    breaks->addStretch(1);
    grid->addLayout(breaks, 3, 0, 1, 3);
    auto* font = new QHBoxLayout;
    font->setSpacing(6);
    font->addStretch(1);
    font->addWidget(Caption("Font size:"));
    font->addWidget(bind.SpinEdit(form_.FontSize));
    grid->addLayout(font, 3, 3, 1, 2);
    layout->addWidget(top);

    // The memo takes the rest and grows with the window; a starter line is typed into it. Long
    // lines wrap at the memo's width, so the whole grid line shows without scrolling.
    gui::EditableOutputView* memo = bind.EditableOutput(form_.GridMemo);
    memo->SetWrapsLines(true);
    layout->addWidget(memo, 1);
    setCentralWidget(central);

    resize(kWidth, kHeight);
}

}  // namespace full
