#pragma once

#include <cstdint>
#include <cstdio>

// A one-line progress bar of virtual time on standard error, drawn only when
// standard error is a terminal.
class Progress {
  public:
    Progress(int64_t totalMs, bool enabled);
    ~Progress();

    // Redraws when the bar has moved visibly since it was last drawn.
    void update(int64_t ms);
    // Takes the bar off the line so that a message can be printed; the next
    // update draws it again.
    void clear();
    void finish();

    static bool standardErrorIsTerminal();

  private:
    void draw(int64_t ms);

    int64_t totalMs;
    bool enabled;
    bool shown = false;
    int drawnPermille = -1;
};
