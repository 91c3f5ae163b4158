#include "Check.h"

#include "platform/Xpm.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Any bytes as a picture: the reader refuses or gives a picture no larger
// than the text can describe, whose pixels are transparent black or opaque.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's length, so a read past it is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Bitmap picture = readXpm(text);
    if (picture.isNull()) return 0;
    FUZZ_CHECK(picture.width() > 0 && picture.height() > 0);
    FUZZ_CHECK(static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height()) <=
               size);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t pixel = picture.pixel(x, y);
            FUZZ_CHECK(pixel == 0 || pixel >> 24 == 0xFF);
        }
    // What follows the last string does not matter.
    FUZZ_CHECK(readXpm(text + "\n};\n") == picture);
    return 0;
}
