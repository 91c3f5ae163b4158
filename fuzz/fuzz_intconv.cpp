#include "Check.h"
#include "IntRules.h"

#include "platform/Exceptions.h"
#include "platform/IntConv.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Any bytes as an argument: StrToInt and the independent rules must agree on
// acceptance and value, and a refusal names the whole argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> expected = reference::parseInteger(argument);
    try {
        const int32_t value = StrToInt(argument);
        FUZZ_CHECK(expected.has_value());
        FUZZ_CHECK(value == *expected);
        // A number written back reads as itself.
        FUZZ_CHECK(StrToInt(IntToStr(value)) == value);
        FUZZ_CHECK(reference::parseInteger(IntToStr(value)) == value);
    } catch (const EConvertError& failure) {
        FUZZ_CHECK(!expected.has_value());
        FUZZ_CHECK(failure.Message == "'" + argument + "' is not a valid integer value");
    }
    return 0;
}
