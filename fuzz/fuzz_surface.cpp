#include "Check.h"

#include "platform/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// Reads the input front to back; past its end everything reads as zero.
struct Reader {
    const uint8_t* data;
    size_t size;

    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    // A 32-bit position, as the stage's are, plus an offset of up to 2^16
    // either way, as a shape's corners add.
    int64_t coordinate() {
        uint32_t position = 0;
        for (int i = 0; i < 4; ++i)
            position = position << 8 | byte();
        const int32_t offset = static_cast<int16_t>(byte() << 8 | byte());
        return static_cast<int64_t>(static_cast<int32_t>(position)) + offset;
    }
    std::string_view text() {
        const size_t length = std::min<size_t>(byte(), size);
        const std::string_view view(reinterpret_cast<const char*>(data), length);
        data += length;
        size -= length;
        return view;
    }
};

} // namespace

// Any sequence of drawing operations at any place: the surface writes only
// inside its pixels (the sanitizers see the rest) and keeps them opaque, and
// a clearing of the whole surface, which redoes only what was drawn since the
// last one, gives the pixels of one that clears everything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader input{data, size};
    // Small, so that most shapes cross an edge.
    TCanvas canvas(48, 40), forgetful(48, 40);
    Bitmap tile = TCanvas::newTile(32, 32);
    for (int i = 0; i < 32; ++i)
        tile.setPixel(i, (i * 7) % 32, 0xFF000000u | (0x050301u * i));
    while (input.size > 0) {
        const uint8_t op = input.byte();
        const int64_t x = input.coordinate(), y = input.coordinate();
        const int64_t width = input.byte() % 70, height = input.byte() % 20;
        const std::string_view text = op % 6 == 2 ? input.text() : std::string_view();
        for (TCanvas* c : {&canvas, &forgetful}) {
            switch (op % 6) {
            case 0:
                c->Rectangle(x, y, x + width, y + height);
                break;
            case 1:
                c->Ellipse(x, y, x + width, y + height);
                break;
            case 2:
                c->TextOut(x, y, text);
                break;
            case 3:
                c->Draw(x, y, tile);
                break;
            case 4:
                c->setPenColor(0xFF000000u | static_cast<uint32_t>(x));
                break;
            case 5:
                if (c == &forgetful) (void)c->bitmap(); // forgets what it drew
                c->Rectangle(-width % 3, -height % 3, 48 + op % 2, 40);
                break;
            }
        }
        if (op % 6 == 5)
            FUZZ_CHECK(std::as_const(canvas).bitmap() == std::as_const(forgetful).bitmap());
    }
    const Bitmap& pixels = std::as_const(canvas).bitmap();
    FUZZ_CHECK(pixels.width() == 48 && pixels.height() == 40);
    for (int py = 0; py < pixels.height(); ++py)
        for (int px = 0; px < pixels.width(); ++px)
            FUZZ_CHECK(pixels.pixel(px, py) >> 24 == 0xFF);
    return 0;
}
