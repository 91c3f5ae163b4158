#pragma once

#include <cstdint>

// The colours of the page's own controls, taken from the desktop window under
// its Fusion style.
namespace palette {

constexpr uint32_t window = 0xFFEFEFEF; // behind every control
constexpr uint32_t editorBorder = 0xFFB8B8B8;
constexpr uint32_t buttonOutline = 0xFFABABAB;
constexpr uint32_t buttonBottom = 0xFFBABABA;
constexpr uint32_t buttonCorner = 0xFFCCCCCC; // the rounded corner's inner pixel
constexpr uint32_t clear = 0x00000000;        // leaves what lies under the control
constexpr uint32_t barTop = 0xFFBABABA;
// Faces shade from the top grey to the bottom one.
constexpr uint8_t faceTop = 0xFD, faceBottom = 0xEE;
constexpr uint8_t pressedTop = 0xDC, pressedBottom = 0xD0;
constexpr uint32_t trough = 0xFFE6E6E6;
constexpr uint32_t partBorder = 0xFFC2C2C2;
constexpr uint32_t arrow = 0xFF5C5C5C;
constexpr uint32_t text = 0xFF000000;
constexpr uint32_t focus = 0xFF308CC6;

constexpr uint32_t grey(uint8_t level) {
    return 0xFF000000u | uint32_t(level) << 16 | uint32_t(level) << 8 | level;
}

} // namespace palette
