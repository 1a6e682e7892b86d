#include "cascade_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cascade {

namespace {

QLabel* Caption(const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

CascadeWindow::CascadeWindow(TMainForm& form, gui::QtHost& host, QWidget* parent)
    : gui::PlannerWindow(form, host, parent), form_(form) {
    // Widgets join the focus chain in the order they are placed into a shown-to-be window, so
    // they are placed in the form's tab order, wherever the layout puts them on screen.
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(8);
    layout->addWidget(BuildTopArea());

    QTabWidget* pages = Bindings().PageControl(form_.PageControl1, {BuildResultsPage(), BuildDifficultiesPage()});
    layout->addWidget(pages, 1);
    setCentralWidget(central);

    resize(kWidth, kHeight);
}

QWidget* CascadeWindow::BuildTopArea() {
    gui::ControlBindings& bind = Bindings();
    auto* area = new QWidget;
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 8, 0);  // the buttons keep their distance from the right edge
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    // The sizes and the number of games they give, at the top left.
    grid->addWidget(Caption("Label1", "Total number of teams:"), 0, 0);
    grid->addWidget(bind.SpinEdit(form_.Teams), 0, 1);
    grid->addWidget(Caption("Label2", "Games played per team:"), 1, 0);
    grid->addWidget(bind.SpinEdit(form_.GamesPerTeam), 1, 1);
    grid->addWidget(Caption("Label5", "Total number of games:"), 2, 0);
    gui::ClickableLabel* total = bind.Label(form_.TotalGames);
    total->setContentsMargins(4, 0, 0, 0);
    grid->addWidget(total, 2, 1);

    // The buttons in two columns at the top right, Stop across both; Symmetric to their left.
    grid->addWidget(bind.Button(form_.RandomizeButton), 0, 4);
    grid->addWidget(bind.Button(form_.SetupButton), 0, 5);
    grid->addWidget(bind.Button(form_.GoTeamButton), 1, 4);
    grid->addWidget(bind.Button(form_.GoGameButton), 1, 5);
    grid->addWidget(bind.Button(form_.StopButton), 2, 4, 1, 2);
    grid->addWidget(bind.CheckBox(form_.Symmetric), 0, 3, 3, 1, Qt::AlignVCenter);

    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(3, 80);
    return area;
}

QWidget* CascadeWindow::BuildResultsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ResultsTab"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Bindings().Output(form_.GridMemo));
    return page;
}

QWidget* CascadeWindow::BuildDifficultiesPage() {
    gui::ControlBindings& bind = Bindings();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DifficultiesTab"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bind.RadioGroup(form_.DifficultyType, 1));
    // The difficulties are typed in the window's own font; only the results need fixed pitch.
    gui::MemoView* memo = bind.Memo(form_.DifficultiesMemo);
    QFont font = memo->font();
    font.setFamily(this->font().family());
    font.setStyleHint(QFont::AnyStyle);
    font.setFixedPitch(false);
    memo->setFont(font);
    layout->addWidget(memo, 1);
    return page;
}

}  // namespace cascade
