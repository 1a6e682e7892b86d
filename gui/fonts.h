// Font helpers shared by the windows.
#pragma once

#include <QFont>

class QWidget;

namespace gui {

// The memo font: "Courier New" when installed, else the system's fixed-pitch font.
QFont MemoFont(int pointSize);

// Sets the point size of a widget's font, keeping its family.
void SetPointSize(QWidget& widget, int pointSize);

}  // namespace gui
