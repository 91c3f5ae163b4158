/*
 * Checks the conversions between text and 32-bit integers in both directions. A table of arguments
 * feeds one parameterized test, which expects either a value or an EConvertError whose message
 * quotes the argument unchanged.
 */
#include "platform/Exceptions.h"
#include "platform/IntConv.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char* argument;
    std::optional<int32_t> value; // nullopt: a conversion error
};

// Leading spaces are skipped, but a tab or anything after the digits is an error. Hexadecimal
// takes the prefix $, x or 0x in either case, allows no sign, and may fill all 32 bits, so
// $FFFFFFFF is -1, while decimal stops at the signed limits.
const Case cases[] = {
    {" 10", 10},
    {"  10", 10},
    {"0", 0},
    {"007", 7},
    {" -7", -7},
    {"+7", 7},
    {"$1F", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"0x1f", 31},
    {"0X1F", 31},
    {"$FFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"$7FFFFFFF", INT32_MAX},
    {"$0000000000FF", 255}, // leading zeros are not significant
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"00000000000000000000042", 42},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"x", std::nullopt},
    {"- 7", std::nullopt},
    {"7 ", std::nullopt},
    {"\t7", std::nullopt},
    {"-$1F", std::nullopt},
    {"+0x1F", std::nullopt},
    {"$123456789", std::nullopt},
    {"$1G", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999999", std::nullopt},
    {"1x", std::nullopt},
    {"1.5", std::nullopt},
    {"--1", std::nullopt},
};

class IntConv : public ::testing::TestWithParam<Case> {};

TEST_P(IntConv, FollowsTheIntegerRules) {
    const Case& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.argument), *c.value) << '"' << c.argument << '"';
    } else {
        try {
            StrToInt(c.argument);
            // A non-fatal failure is recorded here because the handler below sees only
            // EConvertError.
            ADD_FAILURE() << "accepted \"" << c.argument << '"';
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message,
                      std::string("'") + c.argument + "' is not a valid integer value");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, IntConv, ::testing::ValuesIn(cases));

TEST(IntToStr, WritesWithoutLeadingZerosOrPlus) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-8), "-8");
    EXPECT_EQ(IntToStr(44), "44");
    // The magnitude 2147483648 does not fit in int32_t, so negating the number first would
    // overflow.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

TEST(IntConv, MessageKeepsBytesAsTheyAre) {
    // The zero byte is appended as a character, since a plain literal would end the string there
    // and lose the "1".
    const std::string argument = std::string(" \xE4") + '\0' + "1";
    try {
        StrToInt(argument);
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message, "'" + argument + "' is not a valid integer value");
    }
}

} // namespace
