/*
 * Builds the dock's three tabbed views over one shared ScheduleData snapshot and keeps them
 * current. A timer runs only while the dock is visible and calls Refresh, which slows down during
 * a search and then calls Update. Update reads the form and returns early when the inputs match
 * what is shown; otherwise it hands a new snapshot to Apply. Apply gives the snapshot to the
 * models, refills the team chooser and resizes columns only when names or event times changed, and
 * sets the notes. Double-clicks on the Schedule and Meetings tables open the Teams page through
 * ShowTeam.
 */
#include "schedule_dock.h"

#include <algorithm>
#include <exception>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "planner_window.h"

namespace gui {

namespace {

// Slot columns fit the longest name within these bounds; longer names are elided.
constexpr int kSlotColumnMin = 56;
// Example: a longest name of 200 px gives 212 and is clamped to 180; one of 20 px gives 32 and is
// raised to 56.
constexpr int kSlotColumnMax = 180;
// The Meetings table's cell size in pixels; the row height may be changed later to fit the font.
constexpr int kMeetingCell = 24;

// Every table is read-only and unwrapped, and elides long text on the right, so a cell never grows
// past its column.
QTableView* NewTable(const char* name) {
    auto* view = new QTableView;
    view->setObjectName(QString::fromLatin1(name));
    view->setWordWrap(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTextElideMode(Qt::ElideRight);
    // Rows of one line, all the same height: nothing is measured when the model changes.
    QHeaderView* rows = view->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The height is one font line plus 6 px of padding.
    rows->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// A label's new text lays out the dock again: only when it differs.
void ShowText(QLabel& label, const QString& text) {
    // Setting equal text again would still trigger a relayout, so setText is called only on a real
    // change.
    if (label.text() != text) label.setText(text);
    // An empty text hides the label, and setVisible is called only when visibility actually
    // changes.
    if (label.isHidden() != text.isEmpty()) label.setVisible(!text.isEmpty());
}

// Notes wrap, and their text can be selected with the mouse so it can be copied.
QLabel* NewNote(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

ScheduleDock::ScheduleDock(PlannerWindow& window)
    : QDockWidget(QStringLiteral("Schedule"), &window), window_(window), data_(std::make_shared<ScheduleData>()) {
    setObjectName(QStringLiteral("ScheduleDock"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(6, 6, 6, 6);
    note_ = NewNote("ScheduleNote");
    layout->addWidget(note_);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("ScheduleTabs"));
    // The tabs are added in the order of the Page enum, because ShowPage and ShowTeam cast a Page
    // straight to a tab index.
    tabs_->addTab(BuildSchedulePage(), QStringLiteral("Schedule"));
    tabs_->addTab(BuildTeamsPage(), QStringLiteral("Teams"));
    tabs_->addTab(BuildMeetingsPage(), QStringLiteral("Meetings"));
    layout->addWidget(tabs_, 1);
    setWidget(body);

    // The timer is not started here; only the visibility handler below starts and stops it.
    refresh_.setInterval(kRefreshInterval);
    connect(&refresh_, &QTimer::timeout, this, &ScheduleDock::Refresh);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            // Update runs at once on showing, so the views do not wait 200 ms for the first tick.
            Update();
            refresh_.start();
        } else {
            refresh_.stop();
        }
    });
}

QWidget* ScheduleDock::BuildSchedulePage() {
    scheduleView_ = NewTable("ScheduleTable");
    scheduleView_->setModel(&scheduleModel_);
    scheduleView_->setItemDelegate(&cellDelegate_);
    scheduleView_->verticalHeader()->hide();
    scheduleView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A reset gives the columns the header's default widths again.
    connect(&scheduleModel_, &QAbstractItemModel::modelReset, this, &ScheduleDock::SizeScheduleColumns);
    // A team's cell opens its games.
    connect(scheduleView_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Columns after the place columns are slots. With 3 place columns, column 4 is slot 1.
        const int slot = index.column() - scheduleModel_.PlaceColumns();
        if (slot < 0) return;
        const auto& teams = data_->Schedule().games.at(static_cast<std::size_t>(index.row())).teams;
        // Only a positive team number opens the Teams page; zero or negative entries are ignored.
        if (slot < static_cast<int>(teams.size()) && teams[static_cast<std::size_t>(slot)] > 0)
            ShowTeam(teams[static_cast<std::size_t>(slot)]);
    });
    return scheduleView_;
}

QWidget* ScheduleDock::BuildTeamsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* choose = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Team:"));
    teamChoice_ = new QComboBox;
    teamChoice_->setObjectName(QStringLiteral("TeamChoice"));
    teamChoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The chooser is at least 24 characters wide, however short the labels are.
    teamChoice_->setMinimumContentsLength(24);
    label->setBuddy(teamChoice_);
    choose->addWidget(label);
    choose->addWidget(teamChoice_, 1);
    layout->addLayout(choose);
    teamSummary_ = NewNote("TeamSummary");
    layout->addWidget(teamSummary_);
    teamView_ = NewTable("TeamGamesTable");
    teamView_->setModel(&teamModel_);
    teamView_->setItemDelegate(&cellDelegate_);
    teamView_->verticalHeader()->hide();
    teamView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    teamView_->horizontalHeader()->setStretchLastSection(true);
    connect(&teamModel_, &QAbstractItemModel::modelReset, this, &ScheduleDock::SizeTeamColumns);
    layout->addWidget(teamView_, 1);
    // FillTeamChoice blocks this signal while it refills, so a refill does not redraw the team's
    // games partway through.
    connect(teamChoice_, &QComboBox::currentIndexChanged, this, &ScheduleDock::ShowChosenTeam);
    return page;
}

QWidget* ScheduleDock::BuildMeetingsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 6, 0, 0);
    meetingView_ = NewTable("MeetingsTable");
    meetingView_->setModel(&meetingModel_);
    meetingView_->setItemDelegate(&meetingDelegate_);
    meetingView_->setShowGrid(false);
    meetingView_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QHeaderView* header : {meetingView_->horizontalHeader(), meetingView_->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(8);
        header->setDefaultSectionSize(kMeetingCell);
    }
    // Rows are at least 20 px (kMeetingCell - 4) high, or the font height plus 2 if that is
    // taller.
    meetingView_->verticalHeader()->setDefaultSectionSize(std::max(kMeetingCell - 4, fontMetrics().height() + 2));
    // A pair's row opens the team's games.
    connect(meetingView_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ShowTeam(index.row() + 1); });
    layout->addWidget(meetingView_, 1);
    meetingSummary_ = NewNote("MeetingSummary");
    layout->addWidget(meetingSummary_);
    return page;
}

ScheduleDock& ScheduleDock::Of(PlannerWindow& window) {
    // Only direct children are searched, so the dock is made once per window and reused after
    // that.
    if (auto* dock = window.findChild<ScheduleDock*>(QString(), Qt::FindDirectChildrenOnly)) return *dock;
    auto* dock = new ScheduleDock(window);
    dock->hide();
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->setFloating(true);
    // Beside the window where the screen has room, else over it.
    QRect place(window.frameGeometry().topRight() + QPoint(8, 0), QSize(820, 600));
    if (const QScreen* screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        place.setSize(place.size().boundedTo(room.size()));
        if (place.right() > room.right()) place.moveRight(room.right());
        if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
        if (place.left() < room.left()) place.moveLeft(room.left());
        if (place.top() < room.top()) place.moveTop(room.top());
    }
    dock->setGeometry(place);
    return *dock;
}

void ScheduleDock::ShowPage(Page page) {
    tabs_->setCurrentIndex(static_cast<int>(page));
    show();
    raise();
    // Update after show is cheap if the visibility handler has already run, because equal inputs
    // return early.
    Update();
}

void ScheduleDock::ShowTeam(int32_t team) {
    const int at = teamChoice_->findData(team);
    // An unknown team keeps the current choice, but the Teams tab is still shown. Changing the
    // index emits currentIndexChanged, which runs ShowChosenTeam.
    if (at >= 0) teamChoice_->setCurrentIndex(at);
    tabs_->setCurrentIndex(static_cast<int>(Page::kTeams));
}

void ScheduleDock::Refresh() {
    // A search's best grid changes all the time: the views follow it at a calmer pace, which
    // leaves the search its trials, and catch up as soon as it ends.
    const Clock::time_point now = Clock::now();
    // With the 200 ms timer and a 500 ms limit, about every third tick gets through while a search
    // runs. Once the search stops, the next tick updates.
    if (window_.Form().Progress().running && now - lastRefresh_ < kSearchRefreshInterval) return;
    Update();
}

void ScheduleDock::Update() {
    // The time is recorded before the read, so a failed read also counts toward the search
    // throttle.
    lastRefresh_ = Clock::now();
    ScheduleInputs inputs;
    try {
        inputs = ReadScheduleInputs(window_.Form());
    } catch (const std::exception&) {
        return;  // a form between states shows its schedule at the next refresh
    }
    // shown_ makes sure the first Update applies, even when the form's inputs equal the empty
    // default snapshot.
    if (shown_ && inputs == data_->Inputs()) return;
    shown_ = true;
    Apply(std::make_shared<const ScheduleData>(std::move(inputs), window_.Form().Event()));
}

void ScheduleDock::Apply(ScheduleSnapshot data) {
    // These are compared before data_ is replaced. A change in the team count refills the chooser
    // even when the name lines are the same.
    const bool namesChanged = data->Inputs().names != data_->Inputs().names || data->Teams() != data_->Teams();
    const bool timesChanged = data->Inputs().eventTexts != data_->Inputs().eventTexts;
    data_ = data;
    ++updates_;
    scheduleModel_.SetData(data_);
    meetingModel_.SetData(data_);
    // The chooser must list the new teams before ShowChosenTeam reads its current team.
    if (namesChanged) FillTeamChoice();
    if (namesChanged || timesChanged) SizeScheduleColumns();
    ShowChosenTeam();
    SizeTeamColumns();

    QString note;
    if (data_->Schedule().Empty()) note = QStringLiteral("No schedule yet: the views follow the planner's grid once it has one.");
    else if (!data_->HasTimes())
        note = data_->TimesProblem() + QStringLiteral(" The views show game numbers only until Schedule → Event times… has valid times.");
    ShowText(*note_, note);
    ShowText(*meetingSummary_, meetingModel_.SummaryText());
    // The place column is hidden when the team's games have no places, and the start column is
    // hidden without valid times.
    teamView_->setColumnHidden(TeamGamesModel::kPlace, !teamModel_.HasPlaces());
    teamView_->setColumnHidden(TeamGamesModel::kStart, !data_->HasTimes());
}

void ScheduleDock::FillTeamChoice() {
    // The chosen team is kept across the refill. If it is gone (team 10 chosen and only 8 teams
    // left), the first entry is chosen. The very first fill prefers team 1.
    const int32_t chosen = teamChoice_->currentData().isValid() ? teamChoice_->currentData().toInt() : 1;
    const QSignalBlocker quiet(teamChoice_);
    teamChoice_->clear();
    for (int32_t team = 1; team <= data_->Teams(); ++team) teamChoice_->addItem(data_->Label(team), team);
    const int at = teamChoice_->findData(chosen);
    teamChoice_->setCurrentIndex(at >= 0 ? at : 0);
}

void ScheduleDock::ShowChosenTeam() {
    // With nothing chosen, team 0 is shown; "No games." appears only for a real team whose summary
    // is empty.
    const int32_t team = teamChoice_->currentData().isValid() ? teamChoice_->currentData().toInt() : 0;
    teamModel_.Show(data_, team);
    const QString summary = teamModel_.SummaryText();
    ShowText(*teamSummary_, summary.isEmpty() && team > 0 ? QStringLiteral("No games.") : summary);
}

void ScheduleDock::SizeTeamColumns() {
    const QFontMetrics metrics = teamView_->fontMetrics();
    // Each column's width is the wider of its title and a sample text, plus 16 px. StartText(0)
    // plus an extra digit allows for the widest start. Without times, StartText is empty and the
    // sample is just "0".
    const QString widest[] = {QStringLiteral("0000"), QStringLiteral("Round 00, ring 00"), data_->StartText(0) + QStringLiteral("0"),
                              QStringLiteral("magenta")};
    for (int column = 0; column < TeamGamesModel::kOpponents; ++column) {
        const QString title = teamModel_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        teamView_->setColumnWidth(column, std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(widest[column])) + 16);
    }
}

void ScheduleDock::SizeScheduleColumns() {
    // From the texts' widths rather than by measuring the rows: nothing here grows with the games.
    const QFontMetrics metrics = scheduleView_->fontMetrics();
    // Place columns are sized from their titles and samples. Slot columns all get one width, taken
    // from the widest team name.
    for (int column = 0; column < scheduleModel_.PlaceColumns(); ++column) {
        const QString title = scheduleModel_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString widest = title == QLatin1String("Start") ? data_->StartText(0) + QStringLiteral("0") : QStringLiteral("0000");
        scheduleView_->setColumnWidth(column, std::max(metrics.horizontalAdvance(title), metrics.horizontalAdvance(widest)) + 16);
    }
    int widest = 0;
    for (int32_t team = 1; team <= data_->Teams(); ++team)
        widest = std::max(widest, metrics.horizontalAdvance(data_->Name(team)));
    const int width = std::clamp(widest + 12, kSlotColumnMin, kSlotColumnMax);
    for (int column = scheduleModel_.PlaceColumns(); column < scheduleModel_.columnCount(); ++column)
        scheduleView_->setColumnWidth(column, width);
}

}  // namespace gui
