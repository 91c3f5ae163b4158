/*
 * Models an actor that runs one script line per tick and starts over after the last. tick fetches
 * the line at pc, perform carries it out, and pc moves on unless the line failed. Lines can add to
 * or cut the script they run from, so pc is checked against the size at each tick.
 */
#pragma once

#include "IntRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An actor written straight from the command rules, with plain vectors and
// 64-bit sums, to hold Tbob to: the fuzzers run both side by side.
namespace reference {

struct Actor {
    int32_t x = -32;
    int32_t y = -32;
    int32_t pict = 0;
    std::string text;
    int32_t bubble = 0;
    std::vector<std::string> script;
    int32_t pc = 0;

    // The message of the failure the tick raises, or nothing.
    std::optional<std::string> tick() {
        if (script.empty()) return std::nullopt;
        if (pc >= static_cast<int64_t>(script.size())) pc = 0;
        // "goto 0" leads here: it leaves pc at -1 after its own tick, and the ticks after it fail
        // without moving pc.
        if (pc < 0) return listIndex(pc);
        // A copy, because perform may clear or grow the script while the line is still in use.
        const std::string line = script[static_cast<size_t>(pc)];
        if (auto failure = perform(line)) return failure;
        pc = wrapped(int64_t{pc} + 1);
        return std::nullopt;
    }

    static std::string listIndex(int64_t index) {
        return "List index out of bounds (" + std::to_string(index) + ")";
    }
    static std::string notInteger(const std::string& argument) {
        return "'" + argument + "' is not a valid integer value";
    }

  private:
    static int32_t wrapped(int64_t value) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    }

    // Nothing moves yet: four lines join the end of the script, with the target worked out now.
    // For a script of just "left" at x -32 they set x to -38, and "popn 3" then removes all four,
    // itself included.
    void move(const char* keyword, int64_t coordinate) {
        for (std::string line :
             {std::string("pict 1"), keyword + std::to_string(wrapped(coordinate)),
              std::string("pict 0"), std::string("popn 3")})
            script.push_back(line);
    }

    // Unknown lines under six characters become text, so "pict " with no argument is shown, not
    // refused.
    std::optional<std::string> perform(const std::string& line) {
        if (line == "think")
            bubble = 1;
        else if (line == "say")
            bubble = 0;
        else if (line == "gosub")
            pc = 12;
        else if (line == "nop") {
        } else if (line == "left")
            move("xpos ", int64_t{x} - 6);
        else if (line == "right")
            move("xpos ", int64_t{x} + 6);
        else if (line == "up")
            move("ypos ", int64_t{y} - 6);
        else if (line == "down")
            move("ypos ", int64_t{y} + 6);
        else if (line == "clear")
            script.clear();
        else if (line.size() < 6)
            text = line;
        else
            return performKeyword(line);
        return std::nullopt;
    }

    std::optional<std::string> performKeyword(const std::string& line) {
        const std::string keyword = line.substr(0, 5);
        if (keyword != "goto " && keyword != "xpos " && keyword != "ypos " && keyword != "pict " &&
            keyword != "popn ") {
            text = line;
            return std::nullopt;
        }
        // The argument keeps the space after the keyword, and so does the failure message: "pict
        // a" reports "' a'".
        const std::string argument = line.substr(4);
        const std::optional<int32_t> n = parseInteger(argument);
        if (!n) return notInteger(argument);
        if (keyword == "goto ") {
            // tick adds one afterwards, so "goto 5" sets pc to 3, shows "going to3" and continues
            // at index 4, the fifth line.
            pc = wrapped(int64_t{*n} - 2);
            text = "going to" + std::to_string(pc);
        } else if (keyword == "xpos ") {
            x = *n;
        } else if (keyword == "ypos ") {
            y = *n;
        } else if (keyword == "pict ") {
            pict = *n;
        } else {
            // Removes n + 1 lines, counted in 64 bits so that the largest n does not overflow; a
            // negative n removes none. Running out of lines fails with the script already emptied.
            for (int64_t left = int64_t{*n} + 1; left > 0; --left) {
                if (script.empty()) return listIndex(-1);
                script.pop_back();
            }
        }
        return std::nullopt;
    }
};

} // namespace reference
