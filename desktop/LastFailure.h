#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TForm1;
class Tbob;

// The failure that came last, kept for the inspector: which clock or control
// failed with what message and, when an actor's line failed, which actor and
// line. An actor's failure leaves its next-line position on the failing line.
// It watches the application's failures from construction to destruction.
class LastFailure {
  public:
    struct Seen {
        std::string origin; // "beat", "parse!", ...
        std::string actor;  // empty unless an actor's line failed
        int32_t lineIndex = -1;
        std::string line; // the failing line as it was, Windows-1252
        std::string text; // the report's text, Windows-1252
    };

    explicit LastFailure(const TForm1& form);
    ~LastFailure();
    LastFailure(const LastFailure&) = delete;
    LastFailure& operator=(const LastFailure&) = delete;

    const std::optional<Seen>& last() const { return seen; }
    // Counts every failure, so a viewer can tell a new one from the same text again.
    uint64_t count() const { return failures; }

  private:
    const Tbob* actorNamed(const std::string& name) const;

    const TForm1& form;
    std::optional<Seen> seen;
    uint64_t failures = 0;
};
