#pragma once

#include "platform/PixelRun.h"

#include <array>
#include <cstdint>
#include <span>

// The inscribed ellipses of the boxes the bubble draws, rasterised once by the
// platform's painter and stored as runs (platform/EllipseData.cpp, generated).
struct EllipseShape {
    int width;
    int height;
    std::span<const PixelRun> inside;  // in the brush colour
    std::span<const PixelRun> outline; // in the pen colour
};

// 11x15, 8x8 and 6x6.
extern const std::array<EllipseShape, 3> ellipseShapes;

// The shape for a width x height box, or null: the surface has no ellipses of
// other sizes.
inline const EllipseShape* ellipseShape(int64_t width, int64_t height) {
    for (const EllipseShape& shape : ellipseShapes)
        if (shape.width == width && shape.height == height) return &shape;
    return nullptr;
}
