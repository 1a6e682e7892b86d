/*
 * Colour helpers of the schedule views: a text colour chosen by sRGB relative luminance,
 * channel-wise blending, and the heat map's mapping of a meeting count onto fixed blue and red
 * scales or a green tint of the palette's base.
 */
#include "schedule_colours.h"

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

// Turns an sRGB channel from 0 to 1 into linear light by the sRGB transfer function.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

// The ends of the two scales: a pale tone for one step off the spread, a deep one for the most.
const QColor kFewLight{0x90, 0xCA, 0xF9};
const QColor kFewDeep{0x0D, 0x47, 0xA1};
const QColor kManyLight{0xFF, 0xB7, 0x4D};
const QColor kManyDeep{0xB7, 0x1C, 0x1C};
const QColor kMet{0x43, 0xA0, 0x47};

}  // namespace

QColor SlotColour(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFFu)); }

QColor ReadableText(const QColor& background) {
    const double l = Luminance(background);
    // Contrast ratios against black and white.
    const double onBlack = (l + 0.05) / 0.05;
    const double onWhite = 1.05 / (l + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

QColor Blend(const QColor& from, const QColor& to, double share) {
    share = std::clamp(share, 0.0, 1.0);
    auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

// With low 2, high 3 and most 6: count 0 is deep blue, 1 pale blue, 2 and 3 the base tinted green,
// 4 pale red and 6 deep red.
QColor MeetingColour(int32_t count, const MeetingScale& scale, const QColor& base) {
    if (count < scale.low) {
        const double depth = scale.low > 1 ? double(scale.low - 1 - count) / double(scale.low - 1) : 1.0;
        return Blend(kFewLight, kFewDeep, depth);
    }
    if (count > scale.high) {
        const int32_t span = scale.most - scale.high - 1;
        const double depth = span > 0 ? double(count - scale.high - 1) / double(span) : 1.0;
        return Blend(kManyLight, kManyDeep, depth);
    }
    return count > 0 ? Blend(base, kMet, 0.35) : base;
}

}  // namespace gui
