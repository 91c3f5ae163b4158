/*
 * Passes a clock's period and on/off state to its driver, through restart() whenever a change has
 * to begin a new countdown.
 */
#include "platform/Timer.h"

#include "platform/Exceptions.h"

TTimer::TTimer(ClockSource& source)
    : clockDriver(source.newDriver([this] {
          if (OnTimer) OnTimer();
      })) {
    restart();
}

void TTimer::restart() {
    if (!enabled) {
        clockDriver->stop();
        return;
    }
    if (!clockDriver->start(interval)) {
        // Cleared before the throw, so that Enabled() reports a stopped clock and a later
        // setEnabled(true) tries again.
        enabled = false;
        throw EOutOfResources();
    }
}

void TTimer::setInterval(int ms) {
    if (ms == interval) return;
    interval = ms;
    if (enabled) restart();
}

void TTimer::setEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    restart();
}
