// The status bar's line of a search: one line of plain text the user may select and copy. Its
// size follows its text by the font's measure. A selectable label would otherwise measure
// itself by laying out a text document, at every new text the search writes, and each new
// text lays out the status bar again.
#pragma once

#include <QLabel>

namespace gui {

class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace gui
