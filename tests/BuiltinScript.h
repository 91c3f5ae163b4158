#pragma once

#include "platform/Assets.h"

#include <QByteArray>

#include <string>
#include <vector>

// The built-in script as the program embeds it: Windows-1252 bytes, each line
// ending in a line feed.
inline QByteArray builtinBytes() {
    const std::string_view bytes = asset("script/builtin.txt");
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::vector<std::string> builtinLines() {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : builtinBytes()) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}
