#pragma once

#include "RecordOptions.h"

#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A failure that a handler reported: when, what failed, and the report's
// text as Windows-1252 bytes.
struct StageFailure {
    int64_t ms = 0;
    // The actor whose line failed, or the clock or control that failed
    // ("effect", "tempo bar", "parse!"); empty when the stage does not say.
    std::string source;
    std::string text;
};

// The real stage window, never shown, with its clocks on virtual time.
// Failures are recorded instead of shown; the run goes on as it would after
// the report is dismissed. One at a time: it installs the process's clock and
// failure handler.
class RecordedShow {
  public:
    // A cause that fails at every beat would fill memory and every output
    // without end: the first failures are kept, the rest only counted.
    static constexpr size_t maxListedFailures = 10'000;
    // A failure's text quotes a script line, which can run to thousands of
    // bytes (a row of trailing spaces); a longer text keeps this many bytes of
    // each end, joined by "…".
    static constexpr size_t failureTextEndBytes = 500;

    RecordedShow();
    ~RecordedShow();
    RecordedShow(const RecordedShow&) = delete;
    RecordedShow& operator=(const RecordedShow&) = delete;

    TForm1& form() { return stage; }
    const TForm1& form() const { return stage; }
    int64_t now() const { return clock.now(); }
    // The first failures, at most maxListedFailures of them.
    const std::vector<StageFailure>& failures() const { return recorded; }
    int64_t failuresNotListed() const { return notListed; }
    // A copy of the drawing surface as it stands.
    QImage picture() const;

    // Called at each listed failure, after it is recorded.
    std::function<void(const StageFailure&)> onFailure;

    // Text entering the editor as a paste would bring it.
    void setEditorText(const QString& text);
    void perform(const StageAction& action);

    // Performs every clock tick and action due up to and including `untilMs`:
    // at each instant the clocks due (beat, effect, event), then the actions
    // of that instant in order; `afterInstant` sees the result of every
    // instant, 0 included. `actions` must be in time order.
    void run(const std::vector<StageAction>& actions, int64_t untilMs,
             const std::function<void(int64_t ms)>& afterInstant = {});

  private:
    VirtualClock clock; // before the window, whose clocks attach to it
    TForm1 stage{clock};
    std::vector<StageFailure> recorded;
    int64_t notListed = 0;
};
