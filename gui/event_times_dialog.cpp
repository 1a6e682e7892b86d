/*
 * Builds the Event times dialog from the form's event settings and writes them back on OK. The
 * constructor reads each setting's text or value into a date, time or minutes field and falls back
 * to a default when it does not parse. A problem line appears only when the settings' Times()
 * throws. Open reuses a dialog already under the window, else makes one that deletes itself on
 * close. accept first commits text still being typed, then writes all five fields back and calls
 * the event's OnChange, if one is set, before closing.
 */
#include "event_times_dialog.h"

#include <exception>

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "planner_window.h"

namespace gui {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm");

// The text is parsed with "H:mm", so an hour without a leading zero such as "9:30" reads; text
// that does not parse, empty included, opens as 09:00.
QTimeEdit* NewTime(const char* name, const std::string& text) {
    auto* edit = new QTimeEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(kTimeFormat);
    const QTime time = QTime::fromString(QString::fromStdString(text), QStringLiteral("H:mm"));
    edit->setTime(time.isValid() ? time : QTime(9, 0));
    return edit;
}

// The range is set before the value, so a stored value outside the model's bounds is clamped to
// those bounds, not to the spin box's own default range.
QSpinBox* NewMinutes(const char* name, const common::SpinEdit& model) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(model.Minimum(), model.Maximum());
    spin->setSuffix(QStringLiteral(" min"));
    spin->setValue(model.Value());  // brought into range
    return spin;
}

}  // namespace

EventTimesDialog::EventTimesDialog(PlannerWindow& window)
    : QDialog(&window), window_(window), problem_(new QLabel) {
    setObjectName(QStringLiteral("EventTimesDialog"));
    setWindowTitle(QStringLiteral("Event times"));
    const common::EventSettings& event = window.Form().Event();

    date_ = new QDateEdit;
    date_->setObjectName(QStringLiteral("EventDateEdit"));
    date_->setDisplayFormat(kDateFormat);
    date_->setCalendarPopup(true);
    date_->setMinimumDate(QDate(1900, 1, 1));
    // Text that does not match yyyy-MM-dd, or names no real day, opens as today's date.
    const QDate date = QDate::fromString(QString::fromStdString(event.EventDate.Text()), kDateFormat);
    date_->setDate(date.isValid() ? date : QDate::currentDate());
    start_ = NewTime("EventStartEdit", event.EventStart.Text());
    gameMinutes_ = NewMinutes("GameMinutesEdit", event.GameMinutes);
    breakMinutes_ = NewMinutes("BreakMinutesEdit", event.BreakMinutes);
    dayStart_ = NewTime("DayStartEdit", event.DayStart.Text());

    // What was set elsewhere and could not be read, so the user knows why a field changed.
    problem_->setObjectName(QStringLiteral("EventTimesProblem"));
    problem_->setWordWrap(true);
    // Times() is called only as a check. When it throws, its message and a note fill the label;
    // otherwise the label is hidden but stays in the layout.
    try {
        event.Times();
        problem_->hide();
    } catch (const std::exception& error) {
        problem_->setText(QString::fromStdString(error.what()) +
                          QStringLiteral(" The fields show a valid value instead; OK keeps it."));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(problem_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Date of the first game:"), date_);
    form->addRow(QStringLiteral("&Start of the first game:"), start_);
    form->addRow(QStringLiteral("A &game takes (changeover included):"), gameMinutes_);
    form->addRow(QStringLiteral("A &break takes:"), breakMinutes_);
    form->addRow(QStringLiteral("Each &further day starts at:"), dayStart_);
    layout->addLayout(form);
    auto* hint = new QLabel(QStringLiteral("Breaks fall between sessions and at the breaks of a planner that has "
                                           "them; further days fall on the following dates."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void EventTimesDialog::Open(PlannerWindow& window) {
    // A dialog already under the window is raised and activated rather than rebuilt, so values the
    // user has edited there stay. The delete-on-close attribute is set only on a dialog made here.
    auto* dialog = window.findChild<EventTimesDialog*>();
    if (!dialog) {
        dialog = new EventTimesDialog(window);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

void EventTimesDialog::accept() {
    // A value typed but not yet confirmed (the focus still in the field) counts as well.
    for (QAbstractSpinBox* field : {static_cast<QAbstractSpinBox*>(date_), static_cast<QAbstractSpinBox*>(start_),
                                    static_cast<QAbstractSpinBox*>(gameMinutes_), static_cast<QAbstractSpinBox*>(breakMinutes_),
                                    static_cast<QAbstractSpinBox*>(dayStart_)})
        field->interpretText();
    // Every field is written back, changed or not, in the formats the constructor reads. For
    // example, a start of 9:05 is stored as "09:05".
    common::EventSettings& event = window_.Form().Event();
    event.EventDate.SetText(date_->date().toString(kDateFormat).toStdString());
    event.EventStart.SetText(start_->time().toString(kTimeFormat).toStdString());
    event.GameMinutes.SetValue(gameMinutes_->value());
    event.BreakMinutes.SetValue(breakMinutes_->value());
    event.DayStart.SetText(dayStart_->time().toString(kTimeFormat).toStdString());
    // OnChange runs once, after all five settings are set.
    if (event.OnChange) event.OnChange();
    QDialog::accept();
}

}  // namespace gui
