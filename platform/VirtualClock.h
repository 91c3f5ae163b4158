#pragma once

#include "platform/Timer.h"

#include <cstdint>
#include <vector>

// Time that moves only when told: the recorder, the tests and the web page
// run the stage's clocks on it. Clocks due at the same instant tick in the
// order they were made (the stage makes beat, effect, event).
class VirtualClock : public ClockSource {
  public:
    VirtualClock() = default;
    ~VirtualClock() override;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    std::unique_ptr<ClockDriver> newDriver(std::function<void()> tick) override;

    int64_t now() const { return nowMs; }
    // Performs every tick due up to and including `untilMs`, in time order.
    void advanceTo(int64_t untilMs);
    // The time of the earliest due tick, or -1 when every clock is stopped.
    int64_t nextDue() const;
    // When `timer`, a clock on this virtual time, ticks next; -1 while it is stopped.
    int64_t nextDueOf(const TTimer& timer) const;
    // Performs the ticks due at exactly `atMs`, which must be the next due time.
    void fireDueAt(int64_t atMs);
    // Moves to `untilMs` without performing what fell due on the way: each
    // running clock's next tick comes at its first due time after `untilMs`,
    // as a platform timer drops the ticks it could not deliver.
    void skipTo(int64_t untilMs);
    // Stands for a platform that has no timer left: starting a clock fails.
    void refuseStarts(bool refuse) { refusing = refuse; }

  private:
    class Driver;
    std::vector<Driver*> drivers; // in the order they were made
    int64_t nowMs = 0;
    bool refusing = false;
};
