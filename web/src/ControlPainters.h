#pragma once

#include "TempoBarGeometry.h"

#include "platform/Bitmap.h"

#include <string_view>

class TScrollBar;

// The page's "parse!" button and tempo bar, each into a bitmap of the
// control's size. Their look follows the desktop's; their geometry is the
// window's.
namespace controlPainters {

void button(Bitmap& target, std::string_view caption, bool down, bool focused);

// `pressed` is the part held down with the mouse, if any.
void tempoBar(Bitmap& target, const TScrollBar& bar, TempoBarGeometry::Part pressed, bool focused);

} // namespace controlPainters
