/*
 * Compares two bitmaps for gtest, sizes first and then each pixel, so that the pixel loop can use
 * one set of bounds for both. A mismatch of sizes is reported without looking at the pixels.
 */
#pragma once

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

// A failing comparison of pictures names the first differing pixel and the
// count, instead of dumping the bytes.
inline void PrintTo(const Bitmap& bitmap, std::ostream* out) {
    *out << bitmap.width() << "x" << bitmap.height() << " bitmap";
}

inline ::testing::AssertionResult samePixels(const Bitmap& actual, const Bitmap& expected) {
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure()
               << "sizes differ: " << actual.width() << "x" << actual.height() << " and "
               << expected.width() << "x" << expected.height();
    // The counter is tested before it is raised, so the position is stored at the first difference
    // only while the count goes on.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                firstX = x, firstY = y;
    if (differing == 0) return ::testing::AssertionSuccess();
    // Two values of eight digits and the 12 characters between them take 28, plus the closing
    // zero.
    char colours[40];
    std::snprintf(colours, sizeof colours, "%08X instead of %08X", actual.pixel(firstX, firstY),
                  expected.pixel(firstX, firstY));
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at (" << firstX
                                         << ", " << firstY << "): " << colours;
}
