#pragma once

#include <string>

// One failure of a handler, as the shells report it. Its identity is where it
// arose and what it says: the same line failing at every beat is one failure.
struct Failure {
    std::string origin; // the clock or control whose handler failed: "beat", "parse!", ...
    std::string actor;  // the actor whose script line failed, or empty
    std::string text;   // the report's text, Windows-1252

    // The actor when one failed, else the clock or control.
    const std::string& source() const { return actor.empty() ? origin : actor; }
    bool operator==(const Failure&) const = default;
};
