#pragma once

#include "platform/Bitmap.h"

#include <QImage>

// The core's pixels as Qt's: the layouts are the same, so a QImage can show a
// Bitmap without a copy.

// A read-only view of the bitmap's pixels, valid while the bitmap lives and
// keeps its size; opaque bitmaps as RGB32, frames with alpha as ARGB32.
QImage wrapBitmap(const Bitmap& bitmap, QImage::Format format = QImage::Format_RGB32);

// A copy of any image's pixels as 0xAARRGGBB.
Bitmap toBitmap(const QImage& image);
