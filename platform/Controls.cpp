/*
 * Holds the controls' behaviour: a button's caption comes from its action, a scroll bar keeps its
 * position in range and tells its listeners of moves, and an image makes its canvas on first use.
 */
#include "platform/Controls.h"

#include <algorithm>

const std::string& TButton::Caption() const {
    static const std::string none;
    return Action ? Action->Caption : none;
}

void TScrollBar::setParams(int value, int min, int max) {
    minimum = min;
    // std::clamp needs a maximum no lower than the minimum. No event is sent from here.
    maximum = std::max(min, max);
    position = std::clamp(value, minimum, maximum);
}

void TScrollBar::setPosition(int value) {
    value = std::clamp(value, minimum, maximum);
    if (value == position) return;
    position = value;
    // Both handlers run after the position is stored, so they read the new value.
    if (OnMoved) OnMoved();
    if (OnChange) OnChange();
}

void TScrollBar::step(Step how) {
    // 64-bit sums: a change near the limits of int must clamp, not wrap.
    const auto by = [this](int64_t delta) {
        setPosition(
            static_cast<int>(std::clamp<int64_t>(int64_t(position) + delta, minimum, maximum)));
    };
    switch (how) {
    case Step::LineLess:
        by(-int64_t(SmallChange));
        break;
    case Step::LineMore:
        by(SmallChange);
        break;
    case Step::PageLess:
        by(-int64_t(LargeChange));
        break;
    case Step::PageMore:
        by(LargeChange);
        break;
    case Step::ToMin:
        setPosition(minimum);
        break;
    case Step::ToMax:
        setPosition(maximum);
        break;
    }
}

TCanvas& TImage::Canvas() {
    // The canvas takes the size the image has at the first call; later calls do not resize it.
    if (!canvas) canvas = std::make_unique<TCanvas>(Width, Height);
    return *canvas;
}
