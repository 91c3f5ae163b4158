#pragma once

#include <QElapsedTimer>
#include <QTest>

// Waits for `done`, handling events meanwhile; false when it timed out. Qt's
// QTRY_ macros cannot be used here: their failure returns from the test
// function without telling gtest, so the test would pass.
template <class Done> bool waitFor(Done done, int timeoutMs = 3000) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() >= timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}
