// Schedule → Event times…: the date and start of the first game, the minutes a game and a break
// take, and the start of each further day, in fields that only take what exists (a real date,
// a time of day, minutes in range). OK writes them to the form's event settings; a setting
// that was no valid value (typed elsewhere) opens as a default, and the dialog says so.
#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QSpinBox;
class QTimeEdit;

namespace gui {

class PlannerWindow;

class EventTimesDialog : public QDialog {
    Q_OBJECT
public:
    explicit EventTimesDialog(PlannerWindow& window);

    // Opens the window's dialog (one at a time), window-modal: a running search goes on.
    static void Open(PlannerWindow& window);
    void accept() override;

private:
    PlannerWindow& window_;
    QDateEdit* date_;
    QTimeEdit* start_;
    QSpinBox* gameMinutes_;
    QSpinBox* breakMinutes_;
    QTimeEdit* dayStart_;
    QLabel* problem_;
};

}  // namespace gui
