#include "ActorState.h"
#include "Check.h"
#include "Lines.h"

#include "actors/vornUnit.h"
#include "platform/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

// Input: a flags byte; with bit 0 set, x, y and pc as three little-endian
// 32-bit words; then the script text. Bits 1 to 7 give the number of ticks.
namespace {

struct Input {
    const uint8_t* data;
    size_t size;

    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    int32_t word() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= uint32_t{byte()} << shift;
        return static_cast<int32_t>(value);
    }
};

// What a failing tick may not change, kept without copying the script.
struct Snapshot {
    int32_t x, y, pict, bubble, pc;
    std::string text;
    int count;
    uint64_t digest;
    std::string performed; // the line the tick fetches, if any

    static uint64_t digestOf(const TStringList& script) {
        uint64_t hash = 14695981039346656037u;
        for (const std::string& line : script.Lines()) {
            for (unsigned char c : line)
                hash = (hash ^ c) * 1099511628211u;
            hash = (hash ^ 0x100) * 1099511628211u;
        }
        return hash;
    }

    explicit Snapshot(const Tbob& actor)
        : x(actor.x), y(actor.y), pict(actor.pict), bubble(actor.bubble), pc(actor.pc),
          text(actor.text), count(actor.script.Count()), digest(digestOf(actor.script)) {
        // A pc past the end restarts at 0 before the line is fetched.
        const int32_t line = pc >= count ? 0 : pc;
        if (count > 0 && line >= 0) performed = actor.script.Get(line);
    }

    bool sameExceptScript(const Tbob& actor) const {
        return actor.x == x && actor.y == y && actor.pict == pict && actor.bubble == bubble &&
               actor.text == text;
    }
    bool sameScript(const Tbob& actor) const {
        return actor.script.Count() == count && digestOf(actor.script) == digest;
    }
};

// The rules a failing tick keeps, checked against the state before it.
void checkFailure(const Snapshot& before, const Tbob& after, const std::exception& failure) {
    FUZZ_CHECK(after.pc == (before.pc >= before.count ? 0 : before.pc));
    if (auto* convert = dynamic_cast<const EConvertError*>(&failure)) {
        const std::string argument = before.performed.substr(4);
        FUZZ_CHECK(convert->Message == "'" + argument + "' is not a valid integer value");
        FUZZ_CHECK(before.sameExceptScript(after) && before.sameScript(after));
        return;
    }
    auto* index = dynamic_cast<const EStringListError*>(&failure);
    FUZZ_CHECK(index != nullptr);
    if (before.pc < 0) {
        FUZZ_CHECK(index->Message ==
                   "List index out of bounds (" + std::to_string(before.pc) + ")");
        FUZZ_CHECK(before.sameExceptScript(after) && before.sameScript(after));
    } else {
        FUZZ_CHECK(before.performed.compare(0, 5, "popn ") == 0);
        FUZZ_CHECK(index->Message == "List index out of bounds (-1)");
        FUZZ_CHECK(after.script.Count() == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input{data, size};
    const uint8_t flags = input.byte();
    Tbob actor;
    reference::Actor model;
    if (flags & 1) {
        actor.x = model.x = input.word();
        actor.y = model.y = input.word();
        actor.pc = model.pc = input.word();
    }
    const std::string text(reinterpret_cast<const char*>(input.data), input.size);
    for (const std::string& line : splitLines(text)) {
        actor.script.Add(line);
        model.script.push_back(line);
    }
    FUZZ_CHECK(noLineBreaks(actor));

    const int ticks = 16 + 8 * (flags >> 1);
    // A failure that changes nothing repeats at every later tick; once it has
    // been seen twice the rest of the run would only repeat it.
    int unchangedFailures = 0;
    for (int i = 0; i < ticks && unchangedFailures < 2; ++i) {
        const Snapshot before(actor);
        const std::optional<std::string> expected = model.tick();
        try {
            actor.tick();
            FUZZ_CHECK(!expected.has_value());
        } catch (const Exception& failure) {
            FUZZ_CHECK(expected.has_value());
            FUZZ_CHECK(failure.Message == *expected);
            checkFailure(before, actor, failure);
            if (actor.script.Count() == before.count) ++unchangedFailures;
        }
        FUZZ_CHECK(sameState(actor, model));
        FUZZ_CHECK(noLineBreaks(actor));
    }
    return 0;
}
