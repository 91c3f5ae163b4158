#include "platform/Timer.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace {
VirtualClock* installedClock = nullptr;
}

TTimer::TTimer(QObject* parent) : QObject(parent), clock(installedClock) {
    if (clock) {
        clock->timers.push_back(this);
    } else {
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, [this] { fire(); });
    }
    restart();
}

TTimer::~TTimer() {
    if (clock) std::erase(clock->timers, this);
}

void TTimer::fire() {
    if (OnTimer) OnTimer();
}

void TTimer::restart() {
    if (clock) {
        nextDue = clock->now() + interval;
        if (enabled && clock->refusing) {
            enabled = false;
            throw EOutOfResources();
        }
        return;
    }
    if (!enabled) {
        timer.stop();
        return;
    }
    timer.start(interval);
    if (!timer.isActive()) {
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

VirtualClock::VirtualClock() {
    installedClock = this;
}

VirtualClock::~VirtualClock() {
    for (TTimer* t : timers)
        t->clock = nullptr;
    if (installedClock == this) installedClock = nullptr;
}

int64_t VirtualClock::nextDue() const {
    int64_t due = -1;
    for (const TTimer* t : timers)
        if (t->enabled && (due < 0 || t->nextDue < due)) due = t->nextDue;
    return due;
}

void VirtualClock::fireDueAt(int64_t atMs) {
    nowMs = std::max(nowMs, atMs);
    // A snapshot: a handler may restart or stop a later clock of this instant,
    // which then is no longer due.
    const std::vector<TTimer*> order = timers;
    for (TTimer* t : order) {
        if (std::find(timers.begin(), timers.end(), t) == timers.end()) continue;
        if (!t->enabled || t->nextDue != atMs) continue;
        t->nextDue += std::max(t->interval, 1);
        t->fire();
    }
}

void VirtualClock::advanceTo(int64_t untilMs) {
    for (int64_t due = nextDue(); due >= 0 && due <= untilMs; due = nextDue())
        fireDueAt(due);
    nowMs = std::max(nowMs, untilMs);
}
