// Schedule → Team names…: the team names memo of the form's event settings as a plain text,
// one name a line in team order. A name longer than a name may be is cut, with a message that
// says which lines were cut.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace gui {

class PlannerWindow;

class TeamNamesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TeamNamesDialog(PlannerWindow& window);

    // Opens the window's dialog (one at a time), window-modal: a running search goes on.
    static void Open(PlannerWindow& window);
    void accept() override;

private:
    PlannerWindow& window_;
    QPlainTextEdit* editor_;
};

}  // namespace gui
