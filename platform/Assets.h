#pragma once

#include <string_view>
#include <vector>

// The files under assets/ (sprite frames, the icon, the built-in script),
// built into the program as bytes, by their paths there: "sprites/igirl/0.xpm",
// "icon/MAINICON.xpm", "script/builtin.txt". The views live as long as the
// program.

bool hasAsset(std::string_view path);
// The file's bytes, or an empty view when no such file is built in.
std::string_view asset(std::string_view path);
// Every embedded path.
std::vector<std::string_view> assetPaths();
