#pragma once

#include "TempoBarGeometry.h"
#include "WebEditor.h"

#include "platform/Bitmap.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The page's window: the stage's form on the page's time, the input of its
// three controls as a person gives it, and the client area's pixels. The page
// itself only forwards events and shows the frame.
class WebStage {
  public:
    // After a background tab, a frame runs at most this much of the time it
    // missed; the rest is dropped as a platform timer drops ticks.
    static constexpr int64_t catchUpLimitMs = 250;
    // Held arrows and troughs step again after the delay, then at the interval.
    static constexpr int64_t repeatDelayMs = 500;
    static constexpr int64_t repeatIntervalMs = 50;

    enum class Focus { None, Editor, Button, TempoBar };

    WebStage();

    TForm1& form() { return Form1; }
    int64_t now() const { return clock.now(); }
    // Runs every clock tick due up to `elapsedMs` of page time, in order, and
    // repeats a held press that is due.
    void advanceTo(int64_t elapsedMs);

    // Repaints the client area when anything shown has changed; true then.
    bool present();
    // The client area as RGBA bytes, row by row, for a canvas.
    const std::vector<uint8_t>& frame() const { return rgba; }
    // The stage's picture as RGBA bytes (400 x 400).
    std::vector<uint8_t> stagePicture() const;

    Focus focus() const { return focused; }
    void setFocus(Focus focus);

    void editorCommand(WebEditor::Command command, bool extend);
    // Typed text (one key or a commit of an input method), as UTF-8.
    void typeText(std::string_view utf8);
    // Pasted or dropped text, as UTF-8.
    void insertText(std::string_view utf8);
    std::string selectedText() const;
    std::string cutSelection();

    // Space held on the focused button; its release clicks.
    void buttonKey(bool down);
    void pressButton();
    void tempoStep(TScrollBar::Step step);

    // Client-area coordinates. A press returns the control that takes the focus.
    Focus mouseDown(int x, int y, bool extend, int clickCount);
    void mouseMove(int x, int y);
    void mouseUp(int x, int y);
    // A wheel turn over the client area, in eighths of a degree (up positive).
    void wheel(int x, int y, int eighths);
    // Text dropped on the client area; only the editor takes it. True then.
    bool drop(int x, int y, std::string_view utf8);
    // Where the editor's caret stands in the client area.
    std::pair<int, int> caretPoint() const;
    // Ends a press without a click: a report opened while it was held.
    void cancelPress();

    // The next failure to show, as UTF-8, or nothing while one is open.
    std::optional<std::string> openReport();
    void dismissReport();

    // The editor's text as Windows-1252 bytes.
    const std::string& editorText() const { return Form1.Memo1.text(); }
    // A shared script: into the editor as the page's start-up text, then
    // "parse!" pressed once, so the show plays and undo brings the text back.
    void playShared(std::string_view bytes);

  private:
    enum class Held { None, Editor, Button, TempoBar };

    void tempoPress(TempoBarGeometry::Part part);
    void repeatHeld();
    void paint();

    VirtualClock clock; // before the form, whose clocks attach to it
    TForm1 Form1{clock};
    Bitmap client{TForm1::ClientWidth, TForm1::ClientHeight};
    WebEditor editor;
    Bitmap buttonPixels, tempoPixels;
    std::vector<uint8_t> rgba;

    Focus focused = Focus::Editor;
    Held held = Held::None;
    bool buttonDown = false, buttonKeyDown = false;
    TempoBarGeometry::Part tempoPart = TempoBarGeometry::Part::None;
    int pointerX = -1, pointerY = -1, thumbGrab = 0;
    int64_t nextRepeat = 0;

    // What the last frame showed.
    struct Shown {
        uint64_t stage = 0, editor = 0, editorView = 0, controls = 0;
        bool caret = false;
        bool any = false;
    } shown;
    uint64_t controlChanges = 1;
};
