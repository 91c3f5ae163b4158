#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The window's controls as the core has them: stored geometry and state,
// and the events they raise. A shell shows each with a real widget and
// turns that widget's input into these calls.

struct TControl {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    void setBounds(int left, int top, int width, int height) {
        Left = left, Top = top, Width = width, Height = height;
    }
};

// A named command that controls are bound to.
class TAction {
  public:
    explicit TAction(std::string caption) : Caption(std::move(caption)) {}
    std::string Caption;
    std::function<void()> OnExecute;
    void Execute() const {
        if (OnExecute) OnExecute();
    }
};

struct TActionList {
    std::vector<TAction*> Actions;
};

// A push button bound to an action: it shows the action's caption and
// pressing it runs the action.
class TButton : public TControl {
  public:
    TAction* Action = nullptr;
    const std::string& Caption() const;
    void Click() const {
        if (Action) Action->Execute();
    }
};

// A horizontal scroll bar: a position clamped to its range; every change
// of the position runs OnChange.
class TScrollBar : public TControl {
  public:
    int Min() const { return minimum; }
    int Max() const { return maximum; }
    int Position() const { return position; }
    int SmallChange = 1;
    int LargeChange = 1;

    // Takes the range and the position without running OnChange: the bar's
    // stored settings, before any handler is attached.
    void setParams(int position, int minimum, int maximum);
    void setPosition(int value);

    // The user's moves, as a bar's keys and clicks make them: Left, Up and
    // the arrow at the left one small change down, and so on.
    enum class Step { LineLess, LineMore, PageLess, PageMore, ToMin, ToMax };
    void step(Step how);

    std::function<void()> OnChange;
    // A shell's cue to show the new position; runs before OnChange.
    std::function<void()> OnMoved;

  private:
    int minimum = 0;
    int maximum = 100;
    int position = 0;
};

// The stage's image control. Its canvas, a bitmap of the control's size, is
// made white on first use. A shell shows the picture whenever Revision()
// has moved on.
class TImage : public TControl {
  public:
    TCanvas& Canvas();
    bool hasPicture() const { return canvas != nullptr; }
    // The picture as it stands, or null before the canvas is first used.
    const Bitmap* Picture() const { return canvas ? &canvas->bitmap() : nullptr; }
    // Marks the picture as changed: the next presentation shows it.
    void Changed() {
        ++revision;
        if (OnChange) OnChange();
    }
    uint64_t Revision() const { return revision; }
    // A shell's cue to present the picture.
    std::function<void()> OnChange;

  private:
    std::unique_ptr<TCanvas> canvas;
    uint64_t revision = 0;
};
