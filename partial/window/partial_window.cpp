/*
 * Builds PartialPlanner's Qt window over the form's controls: a top area with the sizes, the
 * Shuffle and move choices and the buttons, then tabbed pages for the scoring multipliers and
 * rulers, the pasted input and the output grid. Each widget comes from the window's bindings,
 * which pair it with one of the form's controls. The helpers return widgets with no parent; once
 * added to a layout that sits on a widget, Qt makes that widget their owner. Widgets are created
 * in the order the focus chain should follow.
 */
#include "partial_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace partial {

namespace {

// A caption with no parent; the layout it is added to gives it one, which then owns and deletes
// it.
QLabel* Caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }

// Plain text, so a note is shown as typed and never read as rich text; wrapping lets a long note
// take several lines in its column.
QLabel* Note(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One multiplier of the settings page: the form's spin field it edits, its caption and the note
// beside it.
struct Multiplier {
    common::SpinEdit& field;
    const char* label;
    const char* note;
};

}  // namespace

PartialWindow::PartialWindow(TMainForm& form, gui::QtHost& host, QWidget* parent)
    : gui::PlannerWindow(form, host, parent), form_(form) {
    // The widgets are created in the form's tab order, which Qt's focus chain follows; the
    // tab order test guards it. (QWidget::setTabOrder splits the chain around spin boxes on
    // this Qt, so it is not used.)
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->setSpacing(8);
    layout->addWidget(BuildTopArea());

    QTabWidget* pages = Bindings().PageControl(
        form_.PageControl1, {BuildSettingsPage(), BuildInputPage(), BuildOutputPage()});
    // Stretch 1 gives the pages all the height the top area leaves over.
    layout->addWidget(pages, 1);
    setCentralWidget(central);

    resize(kWidth, kHeight);
}

// The top row: the size fields take any spare width, the Shuffle, move and button columns only
// what they need.
QWidget* PartialWindow::BuildTopArea() {
    gui::ControlBindings& bind = Bindings();
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    // The sizes of the schedule with the number of games they give, then what the scoring
    // and the report look at.
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    // Captions sit in column 0 and fields in column 1; column 2 holds only the "onwards" caption
    // and the end of the session lengths field, which spans columns 1 and 2.
    fields->addWidget(Caption("Total number of teams:"), 0, 0);
    fields->addWidget(bind.SpinEdit(form_.Teams), 0, 1);
    fields->addWidget(Caption("Games played per team:"), 1, 0);
    fields->addWidget(bind.SpinEdit(form_.GamesPerTeam), 1, 1);
    fields->addWidget(Caption("Teams per game:"), 2, 0);
    fields->addWidget(bind.SpinEdit(form_.TeamsPerGame), 2, 1);
    // The override field opens over the label it overrides.
    gui::ClickableLabel* total = bind.Label(form_.TotalGames);
    total->setContentsMargins(4, 0, 0, 0);
    fields->addWidget(total, 3, 1);
    fields->addWidget(bind.SpinEdit(form_.TotalGamesEdit), 3, 1);
    fields->addWidget(Caption("Session lengths:"), 4, 0);
    fields->addWidget(bind.Edit(form_.SessionLengths), 4, 1, 1, 2);
    fields->addWidget(Caption("Score only from game "), 5, 0);
    fields->addWidget(bind.SpinEdit(form_.ScoreFrom), 5, 1);
    fields->addWidget(Caption("onwards"), 5, 2);
    fields->addWidget(Caption("Font size:"), 6, 0);
    fields->addWidget(bind.SpinEdit(form_.FontSize), 6, 1);
    // Column 2 and the empty row 7 take the spare width and height, keeping the fields packed at
    // the top left.
    fields->setColumnStretch(2, 1);
    fields->setRowStretch(7, 1);
    row->addLayout(fields, 1);

    // What Go shuffles, and how.
    auto* shuffle = new QVBoxLayout;
    shuffle->addWidget(bind.RadioGroup(form_.Shuffle, 2));
    auto* spinRow = new QHBoxLayout;
    spinRow->addWidget(bind.SpinEdit(form_.ShuffleSpin));
    spinRow->addStretch(1);
    shuffle->addLayout(spinRow);
    shuffle->addStretch(1);
    row->addLayout(shuffle);

    auto* what = new QVBoxLayout;
    what->addWidget(bind.RadioGroup(form_.RadioWhat, 1));
    what->addWidget(bind.CheckBox(form_.Symmetric));
    what->addWidget(bind.CheckBox(form_.ShowLongAndShort));
    what->addStretch(1);
    row->addLayout(what);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(4);
    // The buttons are stacked in this order, which is also their order in the focus chain.
    for (common::Button* button : {&form_.RandomizeButton, &form_.SetupButton, &form_.CascadeButton,
                                   &form_.GoButton, &form_.StopButton, &form_.TidyButton})
        buttons->addWidget(bind.Button(*button));
    buttons->addStretch(1);
    row->addLayout(buttons);
    return area;
}

QWidget* PartialWindow::BuildSettingsPage() {
    gui::ControlBindings& bind = Bindings();
    const Multiplier multipliers[] = {
        {form_.edtPlaySelf, "Play self",
         "This is the penalty for a team playing against itself. Set this high enough that this never happens."},
        {form_.edtTimesPlayed, "Times played", "A scaling factor for the number of times teams play other teams."},
        {form_.edtDayLength, "Long day",
         "Attempts to minimise the amount of time each team is on site within a given day, by giving them games "
         "close together."},
        {form_.edtNightLength, "Short night",
         "Attempts to maximise the amount of time each team is off site between days. (No reward for night longer "
         "than 16 games.)"},
        {form_.edtNoGamesOnADay, "No games in a session",
         "No games in a session is good, so we reward that a little bit."},
        {form_.edtOneGameOnADay, "One game in a session", "Exactly one game in a session is bad."},
        {form_.edtTeamsOnSite, "Teams on site", "We try to minimise the maximum number of teams that are on site."},
        {form_.edtDifficulty, "Equal Difficulty",
         "For partial round robins, this ensures that all teams play opponents of approximately the same skill."},
        {form_.edtDifficulty2, "Cascade Difficulty",
         "For cascades, this ensures that teams play opponents of approximately their own rank."},
        {form_.edtPerfectColour, "Perfect colour",
         "If a team plays on each colour the same number of times, we reward that a little bit."},
        {form_.edtBackToBack, "Back to back", "For each time a team plays two games in a row."},
    };

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(8);
    layout->addWidget(Note(QStringLiteral(
        "The numbers below are all multipliers for various scoring penalties. The more positive the number, the "
        "larger the penalty associated with that thing occurring.")));

    // Two blocks side by side, each a column of label, field and note; filled top to bottom,
    // then left to right.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    constexpr int kCount = static_cast<int>(std::size(multipliers));
    // Eleven multipliers give kRows = 6: the first six fill rows 0 to 5 of the left block, the
    // other five rows 0 to 4 of the right.
    constexpr int kRows = (kCount + 1) / 2;
    for (int i = 0; i < kCount; ++i) {
        const int row = i % kRows;
        // Each block takes four columns (label, field, note and a gap), so the right block starts
        // at column 4.
        const int column = (i / kRows) * 4;
        grid->addWidget(Caption(multipliers[i].label), row, column);
        grid->addWidget(bind.SpinEdit(multipliers[i].field), row, column + 1);
        grid->addWidget(Note(QString::fromUtf8(multipliers[i].note)), row, column + 2);
    }
    // The two note columns, 2 and 6, take the spare width; column 3 is the 16-pixel gap between
    // the blocks.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);
    grid->setColumnMinimumWidth(3, 16);
    layout->addLayout(grid);

    auto* rulers = new QHBoxLayout;
    rulers->addWidget(Caption("Rulers:"));
    QLineEdit* rulersEdit = bind.Edit(form_.edtRulers);
    // A minimum width of 200 keeps room for several groups of three digits.
    rulersEdit->setMinimumWidth(200);
    rulers->addWidget(rulersEdit);
    rulers->addWidget(Note(QStringLiteral(
        "Rulers are optional. If supplied, they should be in groups of three digits, comma separated, like: "
        "134,279,568")), 1);
    layout->addLayout(rulers);
    layout->addStretch(1);

    // The page scrolls when large fonts or a small screen leave it too little room.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tsSettings"));
    scroll->setWidget(content);
    // A resizable widget follows the area's width, so the page scrolls only when its content
    // cannot shrink to fit.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget* PartialWindow::BuildInputPage() {
    gui::ControlBindings& bind = Bindings();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsInput"));
    auto* layout = new QVBoxLayout(page);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlInput"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(bind.Button(form_.ReadButton));
    panelLayout->addWidget(bind.Button(form_.RemoveTabsButton));
    panelLayout->addWidget(bind.Button(form_.RemoveSpacesButton));
    panelLayout->addWidget(bind.Button(form_.ClearPasteReadButton));
    panelLayout->addSpacing(12);
    // The line breaks are written into the text, as the note is plain text and does not wrap.
    auto* note = new QLabel(QStringLiteral(
        "Set number of teams and games per team, above. Paste a grid below. R, B and G/Y will\n"
        "be read as colours for teams; all else (including spaces) will be read as blank.\n"
        "Optionally include restrictions above. Click Read."));
    note->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(note, 1);
    layout->addWidget(panel);
    // The memo takes all the height the button panel leaves.
    layout->addWidget(bind.Memo(form_.InputMemo), 1);
    return page;
}

QWidget* PartialWindow::BuildOutputPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsOutput"));
    auto* layout = new QVBoxLayout(page);
    // The output page holds only the grid memo, which Go's reports write into.
    layout->addWidget(Bindings().Output(form_.GridMemo));
    return page;
}

}  // namespace partial
