// The schedule views over a known schedule: the cells, colours and tooltips of the three
// models, the dock following a form only while it shows, and the dialogs' bad names and times.
#include <cmath>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include "common/planner_form.h"
#include "gui/event_times_dialog.h"
#include "gui/planner_window.h"
#include "gui/schedule_colours.h"
#include "gui/schedule_dock.h"
#include "gui/team_names_dialog.h"

namespace {

using common::kByeSlot;

// Relative luminance as in sRGB: each channel is linearised, then weighted. White gives 1 and
// black gives 0.
double Luminance(const QColor& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
// Contrast ratio of two colours, from 1 up to 21; the tests below require at least 4.5. Example:
// white on black gives (1 + 0.05) / (0 + 0.05) = 21.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Five teams over two days: day 1 has two sessions, game 2 has a bye.
common::Schedule KnownSchedule() {
    // Each game lists its game number, day and session first and its teams last, one per slot
    // colour (red, blue, yellow). Counting pairs gives teams 1–2 and 1–3 meeting twice, eight
    // other pairs once or never, and ten meetings in all.
    common::Schedule schedule;
    schedule.shape = common::TimeShape::kDaysAndSessions;
    schedule.teams = 5;
    schedule.slots = common::ThreeSlotColours();
    schedule.games = {{1, 1, 1, 0, 0, 0, {1, 2, 3}},
                      {2, 1, 1, 0, 0, 0, {4, 5, kByeSlot}},
                      {3, 1, 2, 0, 0, 0, {2, 1, 4}},
                      {4, 2, 1, 0, 0, 0, {3, 5, 1}}};
    return schedule;
}

// Games last 15 minutes. Games 1 and 2 start at 09:00 and 09:15, so session 2 begins at 09:30 plus
// the 30-minute break, which is 10:00. Day 2 starts at DayStart, also 10:00. The blank second name
// line keeps "Team 2" and makes team 3 "Hawks".
void SetKnownEvent(common::EventSettings& event) {
    event.EventDate.SetText("2026-12-17");
    event.EventStart.SetText("09:00");
    event.GameMinutes.SetValue(15);
    event.BreakMinutes.SetValue(30);
    event.DayStart.SetText("10:00");
    event.TeamNamesMemo.SetText("Eagles\n\nHawks");
}

// Packs a schedule, the memo's names and the event settings into the immutable shared data that
// every model takes.
gui::ScheduleSnapshot Snapshot(const common::Schedule& schedule, const common::EventSettings& event) {
    gui::ScheduleInputs inputs;
    inputs.schedule = schedule;
    inputs.names = event.TeamNamesMemo.Lines();
    return std::make_shared<const gui::ScheduleData>(std::move(inputs), event);
}

// A form whose best schedule the test sets.
class FakeForm : public common::PlannerForm {
public:
    using PlannerForm::PlannerForm;
    std::string Title() const override { return "TestPlanner"; }
    common::Memo& OutputMemo() override { return output_; }
    void FormClose() override {}
    // Returns the public schedule field, so a test changes the "best grid" by assigning to it, and
    // the dock picks the change up when it polls.
    common::Schedule BestSchedule() const override { return schedule; }
    void SavePlanState(nlohmann::ordered_json&) const override {}
    std::function<void()> LoadPlanState(const nlohmann::ordered_json&) override { return [] {}; }
    common::Schedule schedule;

private:
    common::Memo output_{"GridMemo"};
};

// Members are built in declaration order: the host first, then the form and the window that take
// it. Messages from the host are collected for the tests to check.
struct WindowFixture {
    WindowFixture() {
        host.SetMessageSink([this](const std::string& message) { messages.push_back(message); });
        window.show();
    }
    void Trigger(const char* action) { window.findChild<QAction*>(QString::fromLatin1(action))->trigger(); }
    gui::ScheduleDock* Dock() { return window.findChild<gui::ScheduleDock*>(); }

    gui::QtHost host;
    std::vector<std::string> messages;
    FakeForm form{host};
    gui::PlannerWindow window{form, host};
};

// A start on a schedule that spans more than one date: "Thu 17 Dec 09:00" in English.
QString Start(int day, const char* time) {
    return QLocale::system().toString(QDate(2026, 12, 16 + day), QStringLiteral("ddd d MMM")) + QLatin1Char(' ') +
           QString::fromLatin1(time);
}

// Reads a cell's value for the given role as text; Brush below does the same for a brush's colour.
QString Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.data(model.index(row, column), role).toString();
}
QColor Brush(const QAbstractItemModel& model, int row, int column, int role) {
    return model.data(model.index(row, column), role).value<QBrush>().color();
}

}  // namespace

class ScheduleViewsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test slot, restoring event_ because some slots change its fields.
    void init() { SetKnownEvent(event_); }

    void textOnEverySlotColourIsReadable() {
        // Twenty alphabet colours plus the three slot colours; each one must have readable text on
        // it.
        std::vector<common::SlotColour> colours = common::AlphabetColours(20);
        for (const common::SlotColour& c : common::ThreeSlotColours()) colours.push_back(c);
        for (const common::SlotColour& colour : colours) {
            const QColor background = gui::SlotColour(colour.rgb);
            QVERIFY2(Contrast(gui::ReadableText(background), background) >= 4.5, colour.name.c_str());
        }
        // The heat map in a light and a dark palette, for every count against a spread of 2.
        const gui::MeetingScale scale{2, 2, 6};
        // Counts from 0 to 6 against a low and a high of 2 cover too few, even and too many, once
        // on a white base and once on a dark base.
        for (const QColor base : {QColor(Qt::white), QColor(0x1e, 0x1e, 0x1e)})
            for (int count = 0; count <= 6; ++count) {
                const QColor background = gui::MeetingColour(count, scale, base);
                QVERIFY(Contrast(gui::ReadableText(background), background) >= 4.5);
            }
    }

    void scheduleTableShowsPlacesTimesAndNamesOnSlotColours() {
        gui::ScheduleTableModel model;
        model.SetData(Snapshot(KnownSchedule(), event_));
        QCOMPARE(model.rowCount(), 4);
        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c) headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Slot columns are named after the schedule's slot colours. Start appears only because the
        // event's times are valid.
        QCOMPARE(headers, (QStringList{"Game", "Day", "Session", "Start", "Red", "Blue", "Yellow"}));
        // The second day starts at its own time on the next date; over two dates every start
        // shows its day.
        const QStringList rows[] = {
            {"1", "1", "1", Start(1, "09:00"), "Eagles", "Team 2", "Hawks"},
            {"2", "1", "1", Start(1, "09:15"), "Team 4", "Team 5", "bye"},
            {"3", "1", "2", Start(1, "10:00"), "Team 2", "Eagles", "Team 4"},  // after a 30-minute break
            {"4", "2", "1", Start(2, "10:00"), "Hawks", "Team 5", "Eagles"},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < model.columnCount(); ++c) QCOMPARE(Cell(model, r, c), rows[r][c]);
        // On one date, the time alone.
        common::Schedule oneDay = KnownSchedule();
        oneDay.games.pop_back();
        model.SetData(Snapshot(oneDay, event_));
        QCOMPARE(Cell(model, 2, 3), QStringLiteral("10:00"));
        model.SetData(Snapshot(KnownSchedule(), event_));
        // Each slot cell is painted in its slot colour, with text in whatever colour ReadableText
        // picks for that background.
        for (int slot = 0; slot < 3; ++slot) {
            const QColor background = Brush(model, 0, 4 + slot, Qt::BackgroundRole);
            QCOMPARE(background, gui::SlotColour(common::ThreeSlotColours()[slot].rgb));
            QCOMPARE(Brush(model, 0, 4 + slot, Qt::ForegroundRole), gui::ReadableText(background));
        }
        // In tooltips a named team shows its number before its name, and an empty slot reads
        // "bye".
        QCOMPARE(Cell(model, 1, 6, Qt::ToolTipRole), QStringLiteral("Game 2, day 1, session 1, yellow: bye"));
        QCOMPARE(Cell(model, 0, 4, Qt::ToolTipRole), QStringLiteral("Game 1, day 1, session 1, red: 1  Eagles"));
        // Game 3's span runs from its 10:00 start plus the 15 game minutes.
        QVERIFY(Cell(model, 2, 0, Qt::ToolTipRole).endsWith(QStringLiteral("10:00 to 10:15")));
    }

    void withoutValidTimesTheViewsShowGameNumbersOnly() {
        // Each bad value is tried alone: an impossible date, an hour past 23 and a time that is
        // not a number.
        const char* bad[][2] = {{"EventDate", "2026-02-30"}, {"EventStart", "25:00"}, {"DayStart", "nine"}};
        for (const auto& [field, text] : bad) {
            SetKnownEvent(event_);
            dynamic_cast<common::Edit&>(*FindEventControl(field)).SetText(text);
            gui::ScheduleTableModel model;
            const gui::ScheduleSnapshot data = Snapshot(KnownSchedule(), event_);
            model.SetData(data);
            // The field name is the failure message, so a failure says which value slipped
            // through.
            QVERIFY2(!data->HasTimes(), field);
            QVERIFY(data->TimesProblem().contains(QString::fromLatin1(text)));
            // Without valid times the Start column goes, leaving 3 plus 3 slots = 6. Session stays
            // at column 2.
            QCOMPARE(model.columnCount(), 6);  // Game, Day, Session and the slots
            QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Session"));
        }
    }

    void teamGamesListTheTeamsGamesWithOpponentsAndSummary() {
        gui::TeamGamesModel model;
        // Team 1 plays games 1, 3 and 4. Opponents are listed in slot order, without the team
        // itself.
        model.Show(Snapshot(KnownSchedule(), event_), 1);
        QCOMPARE(model.rowCount(), 3);
        const QStringList rows[] = {{"1", "Day 1, session 1", Start(1, "09:00"), "red", "Team 2, Hawks"},
                                    {"3", "Day 1, session 2", Start(1, "10:00"), "blue", "Team 2, Team 4"},
                                    {"4", "Day 2, session 1", Start(2, "10:00"), "yellow", "Hawks, Team 5"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < gui::TeamGamesModel::kColumns; ++c) QCOMPARE(Cell(model, r, c), rows[r][c]);
        QCOMPARE(Brush(model, 1, gui::TeamGamesModel::kColour, Qt::BackgroundRole),
                 gui::SlotColour(common::ThreeSlotColours()[1].rgb));
        // The tooltip gives each opponent with its slot colour. In game 1 team 1 is red, Team 2
        // blue and Hawks yellow.
        QCOMPARE(Cell(model, 0, gui::TeamGamesModel::kOpponents, Qt::ToolTipRole),
                 QStringLiteral("blue: Team 2\nyellow: 3  Hawks"));
        // One game in each colour. The expected summary has no back-to-backs and one wait; team 1
        // sits out game 2 between games 1 and 3.
        const QString summary = model.SummaryText();
        QCOMPARE(summary, QStringLiteral("3 games (red 1, blue 1, yellow 1); first game 1 at %1, last game 4 at %2; "
                                         "0 back-to-backs; 1 wait")
                              .arg(Start(1, "09:00"), Start(2, "10:00")));
        // A team of the bye's game sees the bye among its opponents.
        model.Show(Snapshot(KnownSchedule(), event_), 4);
        QCOMPARE(Cell(model, 0, gui::TeamGamesModel::kOpponents), QStringLiteral("Team 5, bye"));
        // A team outside the schedule has no games.
        model.Show(Snapshot(KnownSchedule(), event_), 9);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.SummaryText(), QString());
    }

    void meetingsColourPairsAgainstTheEvenSpread() {
        gui::MeetingModel model;
        model.SetData(Snapshot(KnownSchedule(), event_));
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 5);
        // Ten meetings over ten pairs: an even spread meets each pair once.
        const QColor base = QApplication::palette().color(QPalette::Base);
        const gui::MeetingScale scale = model.Data().Scale();
        QCOMPARE(scale.low, 1);
        QCOMPARE(scale.high, 1);
        struct Pair {
            int a, b, count;
        };
        for (const Pair& pair : {Pair{1, 2, 2}, Pair{1, 3, 2}, Pair{2, 3, 1}, Pair{2, 5, 0}, Pair{3, 4, 0}}) {
            // Each pair is checked at both (a, b) and (b, a), since the table must be symmetric.
            for (const auto& [row, column] : {std::pair{pair.a - 1, pair.b - 1}, std::pair{pair.b - 1, pair.a - 1}}) {
                // A pair that never meets shows its colour alone.
                const QVariant shown = model.data(model.index(row, column), Qt::DisplayRole);
                // A count of 0 has no display value, so an invalid value is read as 0 and must
                // happen only for pairs that never meet.
                QCOMPARE(shown.isValid() ? shown.toInt() : 0, pair.count);
                QCOMPARE(shown.isValid(), pair.count > 0);
                QCOMPARE(Brush(model, row, column, Qt::BackgroundRole), gui::MeetingColour(pair.count, scale, base));
            }
        }
        // Cell (1, 4) is teams 2 and 5, which never meet; cell (0, 1) is teams 1 and 2, which meet
        // twice.
        const QColor never = Brush(model, 1, 4, Qt::BackgroundRole);
        const QColor often = Brush(model, 0, 1, Qt::BackgroundRole);
        QVERIFY(never.blue() > never.red());  // too few: blue
        QVERIFY(often.red() > often.blue());  // too many: red
        // The row's team is named first. Counts read "never", "once" or "N times".
        QCOMPARE(Cell(model, 0, 1, Qt::ToolTipRole), QStringLiteral("1  Eagles and Team 2 meet 2 times"));
        QCOMPARE(Cell(model, 4, 1, Qt::ToolTipRole), QStringLiteral("Team 5 and Team 2 never meet"));
        QCOMPARE(Cell(model, 2, 1, Qt::ToolTipRole), QStringLiteral("3  Hawks and Team 2 meet once"));
        QVERIFY(!model.data(model.index(2, 2), Qt::DisplayRole).isValid());  // a team and itself
        // Row headers carry the number and name; column headers carry only the number, which keeps
        // the columns narrow.
        QCOMPARE(model.headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1  Eagles"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
        QCOMPARE(model.SummaryText(), QStringLiteral("An even spread meets each pair once: blue cells meet fewer times, red cells more. 2 pairs never meet; the most is 2 meetings (2 pairs)."));
    }

    // A new snapshot with the same number of rows must send one dataChanged and no reset. A
    // different row count must reset the model.
    void aScheduleOfTheSameShapeRepaintsWithoutAReset() {
        gui::ScheduleTableModel model;
        model.SetData(Snapshot(KnownSchedule(), event_));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        common::Schedule swapped = KnownSchedule();
        // Swapping game 1's red and blue teams puts Team 2 in red.
        std::swap(swapped.games[0].teams[0], swapped.games[0].teams[1]);
        model.SetData(Snapshot(swapped, event_));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(Cell(model, 0, 4), QStringLiteral("Team 2"));
        swapped.games.pop_back();
        model.SetData(Snapshot(swapped, event_));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 3);
    }

    void theDockFollowsTheFormOnlyWhileItShows() {
        WindowFixture f;
        SetKnownEvent(f.form.Event());
        f.form.schedule = KnownSchedule();
        // Opening from the meetings action shows a floating dock with the meetings tab (index 2)
        // current.
        f.Trigger("ShowMeetingsAction");
        gui::ScheduleDock* dock = f.Dock();
        QVERIFY(dock && dock->isVisible() && dock->isFloating());
        QCOMPARE(dock->findChild<QTabWidget*>()->currentIndex(), 2);
        QCOMPARE(dock->ScheduleModel().rowCount(), 4);
        // The team choice holds one entry per team in the schedule.
        QCOMPARE(dock->findChild<QComboBox*>(QStringLiteral("TeamChoice"))->count(), 5);
        // Nothing changed: no new snapshot however often the timer looks.
        const int updates = dock->Updates();
        QTest::qWait(3 * gui::ScheduleDock::kRefreshInterval.count());
        QCOMPARE(dock->Updates(), updates);
        // A new best grid shows at the next refresh.
        f.form.schedule.games[0].teams = {3, 2, 1};
        QTRY_COMPARE(Cell(dock->ScheduleModel(), 0, 4), QStringLiteral("Hawks"));
        // Hidden, the dock reads nothing; shown again, it catches up at once.
        dock->close();
        const int hiddenUpdates = dock->Updates();
        f.form.schedule.games.pop_back();
        QTest::qWait(3 * gui::ScheduleDock::kRefreshInterval.count());
        QCOMPARE(dock->Updates(), hiddenUpdates);
        f.Trigger("ShowScheduleAction");
        QCOMPARE(dock->ScheduleModel().rowCount(), 3);
        // New names reach the views and the team choice, keeping the chosen team.
        dock->ShowTeam(3);
        f.form.Event().TeamNamesMemo.SetText("Eagles\nOwls\nHawks");
        QTRY_COMPARE(Cell(dock->ScheduleModel(), 0, 5), QStringLiteral("Owls"));
        auto* choice = dock->findChild<QComboBox*>(QStringLiteral("TeamChoice"));
        QCOMPARE(choice->currentText(), QStringLiteral("3  Hawks"));
        QCOMPARE(choice->itemText(1), QStringLiteral("2  Owls"));
        // Bad times: game numbers only, and the note says why.
        f.form.Event().EventDate.SetText("2026-13-01");
        QTRY_VERIFY(!dock->ScheduleModel().Data().HasTimes());
        auto* note = dock->findChild<QLabel*>(QStringLiteral("ScheduleNote"));
        QVERIFY(note->isVisible() && note->text().contains(QStringLiteral("2026-13-01")));
    }

    void teamNamesDialogCutsANameThatIsTooLong() {
        WindowFixture f;
        f.Trigger("TeamNamesAction");
        auto* dialog = f.window.findChild<gui::TeamNamesDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        const QString huge(10000, QLatin1Char('x'));
        // The name is trimmed and trailing blank lines are dropped, but the inner blank line
        // stays. That gives three lines: Eagles, blank and the long name.
        dialog->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("  Eagles \n\n") + huge + QStringLiteral("\n\n\n"));
        dialog->accept();
        const auto& lines = f.form.Event().TeamNamesMemo.Lines();
        QCOMPARE(lines.size(), std::size_t{3});
        QCOMPARE(lines[0], std::string("Eagles"));
        // The long name is cut to kMaxLength, which the message gives as 200, and exactly one
        // message reports it.
        QCOMPARE(lines[2].size(), common::TeamNames::kMaxLength);
        QCOMPARE(f.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.messages[0]),
                 QStringLiteral("The name on line 3 had more than 200 characters and was cut to its first 200."));
    }

    void eventTimesDialogBringsBadValuesIntoRange() {
        WindowFixture f;
        common::EventSettings& event = f.form.Event();
        // The dialog must open on an impossible date and a negative game length, show the date in
        // its problem label and raise the minutes to the minimum of 1.
        event.EventDate.SetText("2026-02-30");
        event.GameMinutes.SetText("-5");
        f.Trigger("EventTimesAction");
        auto* dialog = f.window.findChild<gui::EventTimesDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        auto* problem = dialog->findChild<QLabel*>(QStringLiteral("EventTimesProblem"));
        QVERIFY(problem->text().contains(QStringLiteral("2026-02-30")));
        auto* minutes = dialog->findChild<QSpinBox*>(QStringLiteral("GameMinutesEdit"));
        QCOMPARE(minutes->value(), 1);
        // The spin box's minimum is 1, so setting 0 leaves 1.
        minutes->setValue(0);  // the field keeps to its range
        QCOMPARE(minutes->value(), 1);
        dialog->findChild<QDateEdit*>()->setDate(QDate(2027, 3, 6));
        dialog->findChild<QTimeEdit*>(QStringLiteral("EventStartEdit"))->setTime(QTime(8, 5));
        dialog->findChild<QSpinBox*>(QStringLiteral("BreakMinutesEdit"))->setValue(45);
        // Accepting writes every field back to the event as text. firstStart is minutes after
        // midnight: 8·60 + 5 = 485. Accepting sends no messages.
        dialog->accept();
        QCOMPARE(event.EventDate.Text(), std::string("2027-03-06"));
        QCOMPARE(event.EventStart.Text(), std::string("08:05"));
        QCOMPARE(event.GameMinutes.Value(), 1);
        QCOMPARE(event.BreakMinutes.Value(), 45);
        const common::EventTimes times = event.Times();
        QCOMPARE(times.firstStart, 8 * 60 + 5);
        QVERIFY(f.messages.empty());
    }

private:
    // Searches event_'s controls linearly by name and gives null when none matches.
    common::Control* FindEventControl(const char* name) {
        for (common::Control* control : event_.Controls())
            if (control->Name() == name) return control;
        return nullptr;
    }

    // Shared by all test slots; init() resets it before each one.
    common::EventSettings event_;
};

QTEST_MAIN(ScheduleViewsTest)
#include "schedule_views_test.moc"
