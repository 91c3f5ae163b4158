/*
 * Holds ready-made scripts as constant arrays, whose entries are added to an actor's script in the
 * order written.
 */
#pragma once

#include <array>

// The fixed routines that the dispatcher's keywords append, line by line.
namespace routines {

inline constexpr std::array bow{"pict 0", "pict 12", "pict 0"};

// Length and element type are deduced from the entries, so lines can be added or removed without
// changing the dispatcher's template. Empty strings count as lines.
inline constexpr std::array cheer{"nop",    "pict 3", "think",  "pict 0", "pict 3",
                                  "pict 0", "pict 4", "gliv",   "pict 0", "",
                                  "pict 2", "pict 0", "pict 2", "pict 0"};

inline constexpr std::array jump{"",       "pict 9", "pict 10", "say",    "hupp!", "pict 4",
                                 "pict 3", "pict 2", "",        "pict 8", "pict 0"};

inline constexpr std::array missjump{"",       "pict 9", "pict 10", "pict 4", "pict 3",
                                     "think",  "oops",   "...",     "pict 5", "",
                                     "pict 6", "pict 5", "pict 6",  "pict 7", "pict 0"};

} // namespace routines
