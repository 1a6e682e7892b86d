// Holds the status bar's line of a search (a StatusLabel) between it and the status bar. A
// label's new text asks its parent to lay out again, and the status bar answers any such
// request by repainting itself whole, its other labels and size grip too, several times a
// second while searches run. Here the request stops, and goes on to the status bar only when
// the label asks for another size; a new text of the same size repaints the label alone.
#pragma once

#include <QSize>
#include <QWidget>

namespace gui {

class StatusLabel;

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    StatusLabel& Label() { return *label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    StatusLabel* label_;
    QSize askedSize_;  // the label's size hint the status bar last heard of
};

}  // namespace gui
