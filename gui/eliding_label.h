// A one-line label that gives way when room is short: it shows as much of its text as fits,
// ending in "…", and offers the whole text as its tooltip. Its text stays whole for whoever
// reads it (text(), assistive technology); it asks for its whole width and takes less.
#pragma once

#include <QLabel>

namespace gui {

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // Sets the text and the tooltip that shows it whole.
    void SetNote(const QString& text);
    // The text as shown in the room the label has.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect() const;
};

}  // namespace gui
