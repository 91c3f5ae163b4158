/*
 * Converts between script text and 32-bit integers. Parsing skips leading spaces, picks
 * hexadecimal or decimal by the prefix, and throws on the first character or value that does not
 * fit.
 */
#include "platform/IntConv.h"

#include "platform/Exceptions.h"

#include <charconv>

namespace {

[[noreturn]] void fail(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

int32_t StrToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string_view rest = text.substr(i);
    if (rest.empty()) fail(text);

    size_t prefix = 0;
    // The prefix is looked for before any sign, so "-$10" goes to the decimal branch and fails at
    // the "$". A lone "0" is decimal too.
    if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')
        prefix = 1;
    else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
        prefix = 2;

    if (prefix > 0) {
        std::string_view digits = rest.substr(prefix);
        if (digits.empty()) fail(text);
        uint32_t value = 0;
        int significant = 0;
        for (char c : digits) {
            int d = hexDigit(c);
            if (d < 0) fail(text);
            // Leading zeros do not count: "$0000000FF" has nine digits but two significant ones,
            // and gives 255. A ninth significant digit would push the first out of the 32 bits.
            if (significant > 0 || d != 0) ++significant;
            if (significant > 8) fail(text);
            value = (value << 4) | static_cast<uint32_t>(d);
        }
        // The digits are the 32-bit pattern: $FFFFFFFF is -1.
        return static_cast<int32_t>(value);
    }

    bool negative = false;
    size_t start = 0;
    if (rest[0] == '-' || rest[0] == '+') {
        negative = rest[0] == '-';
        start = 1;
    }
    std::string_view digits = rest.substr(start);
    if (digits.empty()) fail(text);
    // Accumulated in 64 bits with an early stop, so any length is safe.
    int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') fail(text);
        magnitude = magnitude * 10 + (c - '0');
        // The limit is one above the largest positive value, so that "-2147483648" gets through;
        // the check after the loop refuses the same digits without a minus.
        if (magnitude > 2147483648LL) fail(text);
    }
    if (!negative && magnitude > 2147483647LL) fail(text);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

std::string IntToStr(int32_t value) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The conversion writes no terminating null, so the returned pointer marks the end.
    return std::string(buffer, result.ptr);
}
