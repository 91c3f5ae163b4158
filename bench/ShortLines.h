#pragma once

#include <cstddef>
#include <iterator>
#include <string>

// Short lines: actor names, keywords and plain lines, as a long show would have.
inline std::string shortLines(size_t lineCount) {
    static const char* const mix[] = {
        "vorn",    "say",   "hello there", "nop",        "pict 3", "superman", "think",
        "",        "all",   "goto 4",      "rollergirl", "bow",    "none",     "oops",
        "oddball", "cheer", "  =D",        "freeze",     "run"};
    std::string text;
    for (size_t i = 0; i < lineCount; ++i) {
        text += mix[i % std::size(mix)];
        text += '\n';
    }
    return text;
}
