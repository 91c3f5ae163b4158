#pragma once

#include <cstdint>

// One wobble step of a coordinate: base plus the sine (x) or cosine (y) of the
// step count over 3 or 5, rounded to nearest with ties to even. The quotient
// and the sine or cosine are computed in long double (64-bit significands on
// x86-64), the sum held as a double. Throws EInvalidOp when the result leaves
// the 32-bit range.
int32_t wobbleX(int32_t x, int32_t ticks);
int32_t wobbleY(int32_t y, int32_t ticks);
