#include "platform/Bitmap.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define OMBRELAY_WIDE_STORES 1
#endif

namespace {

#ifdef OMBRELAY_WIDE_STORES
// 32-byte stores, four to a step, from a 32-byte boundary on, where the
// processor has them: filling the whole stage this way takes about two thirds
// of the time memset takes (which switches to a string instruction at this
// size), and the compiler may only assume 16-byte stores of any x86-64.
__attribute__((target("avx2"))) void fillWide(uint32_t* pixels, size_t count, uint32_t color) {
    typedef uint32_t Wide __attribute__((vector_size(32)));
    for (; count > 0 && reinterpret_cast<uintptr_t>(pixels) % sizeof(Wide) != 0; --count)
        *pixels++ = color;
    const Wide wide = {color, color, color, color, color, color, color, color};
    constexpr size_t step = 4 * sizeof(Wide) / sizeof(uint32_t);
    for (; count >= step; count -= step, pixels += step)
        for (size_t part = 0; part < step; part += sizeof(Wide) / sizeof(uint32_t))
            std::memcpy(pixels + part, &wide, sizeof wide);
    for (; count > 0; --count)
        *pixels++ = color;
}
#endif

} // namespace

void fillLongSpan(uint32_t* pixels, size_t count, uint32_t color) {
#ifdef OMBRELAY_WIDE_STORES
    // Asked once; the explicit initialisation makes the answer right even
    // from another file's static constructor.
    static const bool wideStores = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    if (wideStores) return fillWide(pixels, count, color);
#endif
    if ((color & 0xFFu) * 0x01010101u == color)
        std::memset(pixels, static_cast<int>(color & 0xFFu), count * sizeof(uint32_t));
    else
        std::fill_n(pixels, count, color);
}

void fillBox(Bitmap& target, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint32_t color) {
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, target.width());
    y2 = std::min<int64_t>(y2, target.height());
    for (int64_t y = y1; y < y2 && x1 < x2; ++y)
        fillPixels(target.row(static_cast<int>(y)) + x1, static_cast<size_t>(x2 - x1), color);
}
