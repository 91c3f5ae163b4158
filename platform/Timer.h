#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class VirtualClock;

// A clock with the rules the stage relies on: setting the period it already
// has, or the state it is already in, changes nothing; a new period or
// enabling restarts the countdown; a disabled clock only stores its period.
// Runs on a QTimer, or on a VirtualClock when one is installed before the
// clock is created.
class TTimer : public QObject {
  public:
    explicit TTimer(QObject* parent = nullptr);
    ~TTimer() override;

    int Interval() const { return interval; }
    void setInterval(int ms);
    bool Enabled() const { return enabled; }
    void setEnabled(bool on);

    std::function<void()> OnTimer;

    // Virtual time of the next tick; meaningful on a VirtualClock while enabled.
    int64_t nextDueMs() const { return nextDue; }

  private:
    friend class VirtualClock;
    void restart();
    void fire();

    QTimer timer;
    VirtualClock* clock;
    int interval = 1000;
    bool enabled = true;
    int64_t nextDue = 0;
};

// Time that moves only when told: the recorder and the tests run the stage's
// clocks on it as fast as the machine allows.
class VirtualClock {
  public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    int64_t now() const { return nowMs; }
    // Fires every tick due up to and including `untilMs`, in time order;
    // ticks due at the same instant fire in the order the clocks were created.
    void advanceTo(int64_t untilMs);
    // The time of the earliest due tick, or -1 when every clock is off.
    int64_t nextDue() const;
    // Fires the clocks due at exactly `atMs` (which must be the next due time).
    void fireDueAt(int64_t atMs);
    // Stands for a platform that has no timer left: starting a clock fails.
    void refuseStarts(bool refuse) { refusing = refuse; }

  private:
    friend class TTimer;
    std::vector<TTimer*> timers;
    int64_t nowMs = 0;
    bool refusing = false;
};
