// The colours of the schedule views: a slot's colour, a text colour readable on any background,
// and the heat map's colour for how often a pair meets against the even spread of meetings.
// The slot and heat colours are fixed; only the pairs that meet as often as the spread expects
// take the palette's own colours, so the views read in light and dark palettes alike.
#pragma once

#include <cstdint>

#include <QColor>

namespace gui {

QColor SlotColour(uint32_t rgb);
// Black or white, whichever contrasts more with `background` (by relative luminance).
QColor ReadableText(const QColor& background);
// `from` moved `share` (0 to 1) of the way to `to`.
QColor Blend(const QColor& from, const QColor& to, double share);

// How many meetings a pair has when the meetings are spread as evenly as they can be: `low` or
// `high` (the mean rounded down and up); `most` is the largest count of any pair.
struct MeetingScale {
    int32_t low = 0;
    int32_t high = 0;
    int32_t most = 0;
};

// The heat map's colour of a pair that meets `count` times: blue, deeper the fewer, below the
// spread; red, deeper the more, above it; within it the palette's base, tinted green where
// the pair meets at all.
QColor MeetingColour(int32_t count, const MeetingScale& scale, const QColor& base);

}  // namespace gui
