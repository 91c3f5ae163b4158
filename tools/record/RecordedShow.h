#pragma once

#include "RecordOptions.h"

#include "platform/Timer.h"
#include "stage/Unit1.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A failure that a handler reported: when, and the report's text as
// Windows-1252 bytes.
struct StageFailure {
    int64_t ms = 0;
    std::string text;
};

// The real stage window, never shown, with its clocks on virtual time.
// Failures are recorded instead of shown; the run goes on as it would after
// the report is dismissed. One at a time: it installs the process's clock and
// failure handler.
class RecordedShow {
  public:
    RecordedShow();
    ~RecordedShow();
    RecordedShow(const RecordedShow&) = delete;
    RecordedShow& operator=(const RecordedShow&) = delete;

    TForm1& form() { return stage; }
    const TForm1& form() const { return stage; }
    int64_t now() const { return clock.now(); }
    const std::vector<StageFailure>& failures() const { return recorded; }
    // A copy of the drawing surface as it stands.
    QImage picture() const;

    // Called at each failure, after it is recorded.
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
    TForm1 stage;
    std::vector<StageFailure> recorded;
};
