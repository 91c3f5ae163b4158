/*
 * Turns the text of an XPM picture into pixels in passes. stringLiterals() pulls out the quoted
 * strings; the first is the header, the next ones fill a table from key to colour, and the last
 * ones, one per row, are looked up in that table pixel by pixel. Helpers report bad input as an
 * empty optional, which readXpm() turns into an empty bitmap. Words and keys are views into the
 * extracted strings, so those have to live until the picture is done.
 */
#include "platform/Xpm.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Beyond these the text is not one of our pictures; they also keep every
// product below in range.
constexpr int maxCharsPerPixel = 8;
// A row then has at most 4096 * 8 = 32768 characters and a picture 4096 * 4096 = 16777216 pixels,
// both within an int.
constexpr int maxSide = 4096;

// The string literals of a C source, in order, with comments skipped; null
// when a comment or a string is left open or a string holds an escape other
// than \" and \\.
std::optional<std::vector<std::string>> stringLiterals(std::string_view text) {
    std::vector<std::string> strings;
    size_t i = 0;
    // Each branch consumes its whole construct before the next test, so a quote inside a comment
    // opens no string and "//" inside a string opens no comment.
    while (i < text.size()) {
        if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 2;
        } else if (text.compare(i, 2, "//") == 0) {
            const size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (text[i] == '"') {
            std::string literal;
            for (++i;; ++i) {
                if (i >= text.size() || text[i] == '\n') return std::nullopt;
                if (text[i] == '"') break;
                if (text[i] == '\\') {
                    if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
                        return std::nullopt;
                    // Steps over the backslash so that the character after it is added as it
                    // stands; an escaped quote therefore never meets the closing test above.
                    ++i;
                }
                literal += text[i];
            }
            ++i;
            strings.push_back(std::move(literal));
        } else {
            // C code between the strings, such as the declaration, commas and braces, is passed
            // over unchecked.
            ++i;
        }
    }
    return strings;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Whitespace-separated words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> result;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        // Trailing blanks end the inner loops with nothing read; the test keeps them from adding
        // an empty word.
        if (i > start) result.push_back(line.substr(start, i - start));
    }
    return result;
}

// A decimal number of at most nine digits.
std::optional<int> number(std::string_view word) {
    // Nine digits give at most 999999999, so the int cannot overflow. A sign is not a digit, so
    // negative numbers are refused too.
    if (word.empty() || word.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// "None" or "#RRGGBB" as a pixel.
std::optional<uint32_t> colourValue(std::string_view word) {
    if (equalsIgnoringCase(word, "None")) return 0u;
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (char c : word.substr(1)) {
        const std::optional<int> digit = hexDigit(c);
        if (!digit) return std::nullopt;
        // Each digit shifts in four bits: "#12AB00" builds up 0x12AB00, and the opaque alpha byte
        // added at the end makes it 0xFF12AB00.
        rgb = rgb << 4 | static_cast<uint32_t>(*digit);
    }
    return 0xFF000000u | rgb;
}

// The colour of one colour line's key/value pairs: exactly one "c" pair, any
// number of the other visuals' pairs, whose values are not read.
std::optional<uint32_t> colourOf(std::string_view definition) {
    const std::vector<std::string_view> pairs = words(definition);
    // An even count guarantees that pairs[i + 1] exists for every key below.
    if (pairs.empty() || pairs.size() % 2 != 0) return std::nullopt;
    std::optional<uint32_t> colour;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        const std::string_view key = pairs[i];
        if (key == "c") {
            if (colour) return std::nullopt;
            colour = colourValue(pairs[i + 1]);
            if (!colour) return std::nullopt;
        } else if (key != "m" && key != "g4" && key != "g" && key != "s") {
            return std::nullopt;
        }
    }
    // Still empty when the line had no "c" pair, which the caller refuses like any other bad
    // colour.
    return colour;
}

} // namespace

Bitmap readXpm(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text.compare(start, 9, "/* XPM */") != 0) return {};
    const std::optional<std::vector<std::string>> strings = stringLiterals(text);
    if (!strings || strings->empty()) return {};

    // "width height colours charsPerPixel [xHotspot yHotspot]"
    const std::vector<std::string_view> values = words((*strings)[0]);
    if (values.size() != 4 && values.size() != 6) return {};
    // Hotspot values have to parse as numbers as well, but are not used after that.
    std::array<int, 6> value{};
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<int> parsed = number(values[i]);
        if (!parsed) return {};
        value[i] = *parsed;
    }
    const int width = value[0], height = value[1], colours = value[2], charsPerPixel = value[3];
    if (width < 1 || width > maxSide || height < 1 || height > maxSide || colours < 1 ||
        charsPerPixel < 1 || charsPerPixel > maxCharsPerPixel)
        return {};
    const size_t cpp = static_cast<size_t>(charsPerPixel);
    // The exact total keeps every index into `strings` below in range, and bounds `colours`, which
    // has no upper limit of its own, before the loop over it.
    if (strings->size() != 1 + static_cast<size_t>(colours) + static_cast<size_t>(height))
        return {};

    // One byte a pixel is the common case: a table instead of a map.
    std::array<std::optional<uint32_t>, 256> byByte;
    std::unordered_map<std::string_view, uint32_t> byKey;
    for (int i = 0; i < colours; ++i) {
        const std::string_view line = (*strings)[1 + static_cast<size_t>(i)];
        // The key is cut off by length and not as a word, because it may contain blanks itself.
        // With two characters per pixel, "ab c #FF0000" splits into the key "ab" and the
        // definition " c #FF0000".
        if (line.size() <= cpp || !isSpace(line[cpp])) return {};
        const std::optional<uint32_t> colour = colourOf(line.substr(cpp));
        if (!colour) return {};
        const std::string_view key = line.substr(0, cpp);
        if (cpp == 1) {
            auto& slot = byByte[static_cast<unsigned char>(key[0])];
            // A filled slot means that the key was defined twice. The test is on the optional and
            // not on the colour, since "None" is stored as 0 and would look unset.
            if (slot) return {};
            slot = colour;
        } else if (!byKey.emplace(key, *colour).second) {
            return {};
        }
    }

    // Rows first, so that the picture's size is bounded by the text's.
    const auto rowAt = [&](int y) -> std::string_view {
        return (*strings)[1 + static_cast<size_t>(colours + y)];
    };
    for (int y = 0; y < height; ++y)
        if (rowAt(y).size() != static_cast<size_t>(width) * cpp) return {};
    Bitmap picture(width, height, 0);
    for (int y = 0; y < height; ++y) {
        const std::string_view row = rowAt(y);
        uint32_t* out = picture.row(y);
        for (int x = 0; x < width; ++x) {
            // Pixel x takes the characters from x * cpp on; the row lengths checked above make
            // each of these cuts complete.
            const std::string_view key = row.substr(static_cast<size_t>(x) * cpp, cpp);
            if (cpp == 1) {
                const auto& colour = byByte[static_cast<unsigned char>(key[0])];
                if (!colour) return {};
                out[x] = *colour;
            } else {
                const auto found = byKey.find(key);
                if (found == byKey.end()) return {};
                out[x] = found->second;
            }
        }
    }
    return picture;
}
