/*
 * Draws a bar on standard error that overwrites itself in place. update redraws only when the
 * share done changes by a thousandth, clear wipes the line, and finish leaves a full bar behind
 * and disables further drawing.
 */
#include "Progress.h"

#include <unistd.h>

#include <string>

namespace {
constexpr int barWidth = 40;
}

Progress::Progress(int64_t totalMs, bool enabled) : totalMs(totalMs), enabled(enabled) {}

Progress::~Progress() {
    clear();
}

bool Progress::standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void Progress::update(int64_t ms) {
    if (!enabled) return;
    // A run of length 0 counts as complete, which also avoids dividing by zero.
    const int permille = totalMs > 0 ? int(ms * 1000 / totalMs) : 1000;
    if (shown && permille == drawnPermille) return;
    draw(ms);
    drawnPermille = permille;
}

void Progress::draw(int64_t ms) {
    const int permille = totalMs > 0 ? int(ms * 1000 / totalMs) : 1000;
    // 2500 of 10000 ms is 250 permille, which fills 10 of the 40 cells.
    const int filled = permille * barWidth / 1000;
    const std::string bar =
        std::string(size_t(filled), '#') + std::string(size_t(barWidth - filled), '-');
    std::fprintf(stderr, "\r[%s] %5.1f%%  %lld / %lld ms", bar.c_str(), permille / 10.0,
                 static_cast<long long>(ms), static_cast<long long>(totalMs));
    std::fflush(stderr);
    shown = true;
}

void Progress::clear() {
    if (!enabled || !shown) return;
    // Returns to the start of the line and erases to its end.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown = false;
}

void Progress::finish() {
    if (!enabled) return;
    if (!shown || drawnPermille != 1000) draw(totalMs);
    std::fputs("\n", stderr);
    shown = false;
    enabled = false;
}
