/*
 * Gives each clock its own QTimer, whose timeout runs the tick from the event loop, so ticks come
 * only while that loop runs.
 */
#include "desktop/QtClock.h"

#include <QTimer>

namespace {

class QtDriver : public ClockDriver {
  public:
    explicit QtDriver(std::function<void()> tick) {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, std::move(tick));
    }
    bool start(int periodMs) override {
        // Starting a timer that already runs begins again with the new period.
        timer.start(periodMs);
        return timer.isActive();
    }
    void stop() override { timer.stop(); }

  private:
    QTimer timer;
};

} // namespace

std::unique_ptr<ClockDriver> QtClock::newDriver(std::function<void()> tick) {
    return std::make_unique<QtDriver>(std::move(tick));
}
