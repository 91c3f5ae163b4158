#pragma once

#include <QByteArray>
#include <QFile>

#include <string>
#include <vector>

// The built-in script as the program embeds it: Windows-1252 bytes, each line
// ending in a line feed.
inline QByteArray builtinBytes() {
    QFile file(":/script/builtin.txt");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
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
