#pragma once

#include "platform/Timer.h"

// The stage's clocks on real time: one precise QTimer each.
class QtClock : public ClockSource {
  public:
    std::unique_ptr<ClockDriver> newDriver(std::function<void()> tick) override;
};
