/*
 * Reads a script argument as a 32-bit integer, or gives nothing when it breaks the rules.
 * parseInteger walks the characters once and collects the digits without sign or prefix; the state
 * it ends in chooses the decimal or the hexadecimal conversion. Both conversions rely on the
 * characters having been checked and drop leading zeros before judging the length.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The integer rules of script arguments, written apart from StrToInt so that
// each checks the other: a character-class state machine, with the decimal
// range decided by comparing digit strings instead of by arithmetic.
namespace reference {

namespace detail {

inline std::string_view withoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    // All zeros leave an empty view, which both conversions turn into 0.
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

inline std::optional<int32_t> decimalValue(std::string_view digits, bool negative) {
    const std::string_view significant = withoutLeadingZeros(digits);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (significant.size() > limit.size()) return std::nullopt;
    // At equal length, digit strings sort as their numbers do: "2147483648" is refused as a
    // positive value but equals the negative limit and passes there.
    if (significant.size() == limit.size() && significant > limit) return std::nullopt;
    // 64 bits are needed because 2147483648 does not fit an int32_t until it is negated.
    int64_t magnitude = 0;
    for (char c : significant)
        magnitude = magnitude * 10 + (c - '0');
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

inline int hexValue(char c) {
    const std::string_view digits = "0123456789abcdef";
    const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    return static_cast<int>(digits.find(lower));
}

inline std::optional<int32_t> hexadecimalValue(std::string_view digits) {
    const std::string_view significant = withoutLeadingZeros(digits);
    // Eight digits fill the 32 bits, and the top bit becomes the sign: "ffffffff" gives -1.
    if (significant.size() > 8) return std::nullopt;
    uint64_t pattern = 0;
    for (char c : significant)
        pattern = pattern * 16 + static_cast<uint64_t>(hexValue(c));
    return static_cast<int32_t>(static_cast<uint32_t>(pattern));
}

} // namespace detail

inline std::optional<int32_t> parseInteger(std::string_view argument) {
    enum class State { Blank, Sign, LeadingZero, Decimal, HexPrefix, Hex };
    State state = State::Blank;
    bool negative = false;
    std::string digits;
    for (char c : argument) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = decimal || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        switch (state) {
        case State::Blank:
            // Spaces are skipped only ahead of the number; one after a sign, prefix or digit
            // fails.
            if (c == ' ') continue;
            if (c == '-' || c == '+') {
                negative = c == '-';
                state = State::Sign;
            } else if (c == '0') {
                digits += c;
                state = State::LeadingZero;
            } else if (decimal) {
                digits += c;
                state = State::Decimal;
            } else if (c == '$' || c == 'x' || c == 'X') {
                state = State::HexPrefix;
            } else {
                return std::nullopt;
            }
            break;
        case State::LeadingZero:
            if (c == 'x' || c == 'X') {
                // The 0 was part of the prefix: "0x1F" keeps "1F" and gives 31.
                digits.clear();
                state = State::HexPrefix;
                break;
            }
            [[fallthrough]];
        case State::Sign:
        case State::Decimal:
            if (!decimal) return std::nullopt;
            digits += c;
            // A 0 after a sign lands here and not in LeadingZero, so "-0x10" fails at the x.
            state = State::Decimal;
            break;
        case State::HexPrefix:
        case State::Hex:
            if (!hex) return std::nullopt;
            digits += c;
            state = State::Hex;
            break;
        }
    }
    switch (state) {
    case State::LeadingZero:
    case State::Decimal:
        return detail::decimalValue(digits, negative);
    case State::Hex:
        return detail::hexadecimalValue(digits);
    // Nothing but blanks, a lone sign or a bare prefix has no digits to convert.
    default:
        return std::nullopt;
    }
}

} // namespace reference
