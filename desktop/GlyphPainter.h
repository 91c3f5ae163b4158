#pragma once

#include <QRgb>

#include <string_view>

class QImage;

// Draws Windows-1252 text with the core's glyphs into an image, in one
// colour, without a background: the same pixels as the stage's text, with no
// font rendering of Qt's. Clips at the image's edges.
void drawGlyphs(QImage& image, int left, int top, std::string_view text, QRgb color);
