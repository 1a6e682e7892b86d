#include "fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace gui {

namespace {

bool IsFixedPitch(const QFont& font) { return QFontInfo(font).fixedPitch(); }

// "Courier New", else the system's fixed font; a platform whose theme names no fixed font
// (the offscreen one) gets the first fixed-pitch family installed.
QFont BaseMemoFont() {
    if (QFontDatabase::families().contains(QStringLiteral("Courier New"))) return QFont(QStringLiteral("Courier New"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (IsFixedPitch(font)) return font;
    font = QFont(QStringLiteral("monospace"));
    font.setStyleHint(QFont::TypeWriter);
    if (IsFixedPitch(font)) return font;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family)) return QFont(family);
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace

QFont MemoFont(int pointSize) {
    static const QFont base = BaseMemoFont();
    QFont font = base;
    font.setPointSize(pointSize);
    return font;
}

void SetPointSize(QWidget& widget, int pointSize) {
    if (pointSize <= 0 || widget.font().pointSize() == pointSize) return;
    QFont font = widget.font();
    font.setPointSize(pointSize);
    widget.setFont(font);
}

}  // namespace gui
