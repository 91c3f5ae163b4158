/*
 * Converts between a bar's position and the pixels of its thumb, and tells which part a point
 * hits. Size and arrow length are fixed at construction, but range and position are read from the
 * bar on each call, so the bar must outlive this object and a resize needs a new one.
 */
#include "TempoBarGeometry.h"

#include "platform/Controls.h"

#include <algorithm>
#include <cmath>

// On a bar narrower than two arrows each takes half: 10 pixels at width 20.
TempoBarGeometry::TempoBarGeometry(const TScrollBar& bar)
    : bar(bar), width(bar.Width), height(bar.Height), arrow(std::min(arrowLength, bar.Width / 2)) {}

int TempoBarGeometry::travel() const {
    return std::max(0, troughRight() - troughLeft() - thumbLength);
}

int TempoBarGeometry::thumbLeft() const {
    const int64_t range = int64_t(bar.Max()) - bar.Min();
    if (range <= 0) return troughLeft();
    // At width 200 the travel is 144, so position 50 of 0 to 100 gives (14400 + 100) / 200 = 72
    // and a left edge of 86.
    const int64_t offset = int64_t(bar.Position()) - bar.Min();
    // Rounded to the nearest pixel, so both ends of the range reach the arrows.
    return troughLeft() + static_cast<int>((offset * travel() * 2 + range) / (range * 2));
}

// The arrows are tested before the thumb, so they win where a short bar makes the thumb overlap
// the right one.
TempoBarGeometry::Part TempoBarGeometry::partAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Part::None;
    if (x < troughLeft()) return Part::LessArrow;
    if (x >= troughRight()) return Part::MoreArrow;
    const int thumb = thumbLeft();
    if (x < thumb) return Part::LessPage;
    if (x >= thumb + thumbLength) return Part::MorePage;
    return Part::Thumb;
}

int TempoBarGeometry::positionForThumbAt(int64_t left) const {
    const int64_t range = int64_t(bar.Max()) - bar.Min();
    const int64_t pixels = std::clamp<int64_t>(left - troughLeft(), 0, travel());
    // No travel means no way to tell positions apart, and the division below would be by zero.
    if (travel() == 0) return bar.Min();
    return static_cast<int>(bar.Min() + (pixels * range * 2 + travel()) / (int64_t(travel()) * 2));
}
