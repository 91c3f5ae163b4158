#pragma once

#include "platform/Failure.h"

#include <cstddef>
#include <deque>
#include <optional>

// Which failures a person gets to see, so that a failure that recurs at every
// beat cannot lock them out: one report open at a time; failures that come
// while it is open wait in a short queue, each identity once; a failure the
// person has dismissed stays quiet until they next press "parse!".
class FailureReports {
  public:
    static constexpr size_t waitingLimit = 16;
    static constexpr size_t dismissedLimit = 1024;

    // Takes a failure. True when it now waits to be shown.
    bool add(const Failure& failure);
    bool hasWaiting() const { return !waiting.empty(); }
    // Opens the next waiting report and returns it; nothing while one is open.
    std::optional<Failure> openNext();
    bool isOpen() const { return open.has_value(); }
    // The person closed the open report.
    void dismiss();
    // "parse!" was pressed: every failure may be reported again.
    void rearm() { dismissed.clear(); }

  private:
    static bool holds(const std::deque<Failure>& list, const Failure& failure);

    std::optional<Failure> open;
    std::deque<Failure> waiting;
    std::deque<Failure> dismissed; // oldest first, forgotten beyond the limit
};
