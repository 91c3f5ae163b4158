/*
 * Passes each failure from the waiting queue to the single open report and then to the dismissed
 * list, refusing any that equals one already held.
 */
#include "platform/FailureReports.h"

#include <algorithm>

bool FailureReports::holds(const std::deque<Failure>& list, const Failure& failure) {
    return std::find(list.begin(), list.end(), failure) != list.end();
}

bool FailureReports::add(const Failure& failure) {
    if (open == failure || holds(waiting, failure) || holds(dismissed, failure)) return false;
    // A failure turned away here is not remembered, so it can be added once there is room.
    if (waiting.size() >= waitingLimit) return false;
    waiting.push_back(failure);
    return true;
}

std::optional<Failure> FailureReports::openNext() {
    if (open || waiting.empty()) return std::nullopt;
    open = std::move(waiting.front());
    waiting.pop_front();
    return open;
}

void FailureReports::dismiss() {
    if (!open) return;
    if (!holds(dismissed, *open)) {
        if (dismissed.size() >= dismissedLimit) dismissed.pop_front();
        dismissed.push_back(std::move(*open));
    }
    open.reset();
}
