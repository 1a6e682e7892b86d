// A form's push button. A search disables and enables the buttons it must not run beside at
// every Go and Stop, and short searches pressed one after the other (a script, a held key)
// toggle them many times between two passes of the event loop. The button's state changes at
// once, as every click and key sees it; only its repaint waits for the next pass of the event
// loop, and is left out when the button shows the state it already shows.
#pragma once

#include <QPushButton>

namespace gui {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RepaintIfChanged();

    bool painted_ = false;         // the button has been painted once
    bool paintedEnabled_ = false;  // and showed this state
    bool checkQueued_ = false;
};

}  // namespace gui
