#pragma once

#include <functional>
#include <memory>

// What a clock needs of the platform: a periodic tick that can be started
// and stopped.
class ClockDriver {
  public:
    virtual ~ClockDriver() = default;
    // Ticks every `periodMs` from now on, the first tick one full period from
    // now, replacing any countdown under way. False when the platform has no
    // timer to give.
    virtual bool start(int periodMs) = 0;
    virtual void stop() = 0;
};

// Where clocks get their time: real time in a window, virtual time in the
// recorder, the tests and the web page.
class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual std::unique_ptr<ClockDriver> newDriver(std::function<void()> tick) = 0;
};

// A clock with the rules the stage relies on: setting the period it already
// has, or the state it is already in, changes nothing; a new period or
// enabling restarts the countdown; a disabled clock only stores its period.
// Enabled from creation.
class TTimer {
  public:
    explicit TTimer(ClockSource& source);
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    int Interval() const { return interval; }
    void setInterval(int ms);
    bool Enabled() const { return enabled; }
    void setEnabled(bool on);

    std::function<void()> OnTimer;

    const ClockDriver& driver() const { return *clockDriver; }

  private:
    void restart();

    std::unique_ptr<ClockDriver> clockDriver;
    int interval = 1000;
    bool enabled = true;
};
