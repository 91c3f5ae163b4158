/*
 * Shifts a coordinate by a sine or cosine of at most one, so a step moves it by one at most.
 */
#include "stage/Wobble.h"

#include "platform/Exceptions.h"

#include <cmath>

namespace {

int32_t addRounded(int32_t base, long double offset) {
    const double sum = static_cast<double>(base) + static_cast<double>(offset);
    // nearbyint follows the rounding mode, which nothing here changes from
    // to-nearest-even.
    const double rounded = std::nearbyint(sum);
    // Negated so that NaN fails too; wobbleY(2147483647, 0) adds cos 0 = 1 and throws.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw EInvalidOp();
    return static_cast<int32_t>(rounded);
}

} // namespace

int32_t wobbleX(int32_t x, int32_t ticks) {
    return addRounded(x, std::sin(static_cast<long double>(ticks) / 3.0L));
}

int32_t wobbleY(int32_t y, int32_t ticks) {
    return addRounded(y, std::cos(static_cast<long double>(ticks) / 5.0L));
}
