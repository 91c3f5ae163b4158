/*
 * Runs timers on a millisecond count that moves only through fireDueAt(), advanceTo() and
 * skipTo(). Drivers enter themselves in the clock's list when built and leave it when destroyed,
 * so list order is creation order and settles ties. advanceTo() alternates nextDue() and
 * fireDueAt() until nothing more is due in its span.
 */
#include "platform/VirtualClock.h"

#include <algorithm>

class VirtualClock::Driver : public ClockDriver {
  public:
    Driver(VirtualClock* clock, std::function<void()> tick) : clock(clock), tick(std::move(tick)) {
        clock->drivers.push_back(this);
    }
    ~Driver() override {
        if (clock) std::erase(clock->drivers, this);
    }

    bool start(int periodMs) override {
        if (!clock || clock->refusing) {
            running = false;
            return false;
        }
        // With a period of 0, nextDue would stand still and advanceTo() would loop for ever.
        period = std::max(periodMs, 1);
        nextDue = clock->now() + period;
        running = true;
        return true;
    }
    void stop() override { running = false; }

    VirtualClock* clock;
    std::function<void()> tick;
    int64_t period = 1;
    int64_t nextDue = 0;
    bool running = false;
};

// Drivers belong to their timers and may outlive the clock. With a null clock their start() fails
// and their destructor leaves the list alone.
VirtualClock::~VirtualClock() {
    for (Driver* driver : drivers)
        driver->clock = nullptr;
}

std::unique_ptr<ClockDriver> VirtualClock::newDriver(std::function<void()> tick) {
    return std::make_unique<Driver>(this, std::move(tick));
}

int64_t VirtualClock::nextDue() const {
    int64_t due = -1;
    for (const Driver* driver : drivers)
        if (driver->running && (due < 0 || driver->nextDue < due)) due = driver->nextDue;
    return due;
}

int64_t VirtualClock::nextDueOf(const TTimer& timer) const {
    for (const Driver* driver : drivers)
        if (driver == &timer.driver()) return driver->running ? driver->nextDue : -1;
    return -1;
}

void VirtualClock::fireDueAt(int64_t atMs) {
    nowMs = std::max(nowMs, atMs);
    // A snapshot: a handler may stop, restart or even remove a later clock of
    // this instant, which then is no longer due.
    const std::vector<Driver*> order = drivers;
    for (Driver* driver : order) {
        if (std::find(drivers.begin(), drivers.end(), driver) == drivers.end()) continue;
        if (!driver->running || driver->nextDue != atMs) continue;
        // Moved on before the tick, so a handler that restarts its own clock has the last word on
        // nextDue.
        driver->nextDue += driver->period;
        driver->tick();
    }
}

void VirtualClock::advanceTo(int64_t untilMs) {
    for (int64_t due = nextDue(); due >= 0 && due <= untilMs; due = nextDue())
        fireDueAt(due);
    nowMs = std::max(nowMs, untilMs);
}

void VirtualClock::skipTo(int64_t untilMs) {
    if (untilMs <= nowMs) return;
    // Adds whole periods, which keeps the clock's rhythm: due at 100 with period 75, a skip to 260
    // adds (160 / 75 + 1) * 75 = 225 and gives 325.
    for (Driver* driver : drivers)
        if (driver->running && driver->nextDue <= untilMs)
            driver->nextDue += ((untilMs - driver->nextDue) / driver->period + 1) * driver->period;
    nowMs = untilMs;
}
