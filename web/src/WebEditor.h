#pragma once

#include "platform/Bitmap.h"
#include "platform/EditorPainter.h"
#include "platform/EditorSelecting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TMemo;

// The page's script editor: what the desktop's editor view does with keys,
// clicks, drags and the wheel, on the core's model, and its picture from the
// core's painter. Times are the page's milliseconds.
class WebEditor {
  public:
    static constexpr int64_t caretBlinkMs = 500;
    static constexpr int64_t dragScrollMs = 50;
    static constexpr int wheelRowsPerNotch = 3;

    enum class Command {
        Left,
        Right,
        WordLeft,
        WordRight,
        Up,
        Down,
        RowStart,
        RowEnd,
        PageUp,
        PageDown,
        TextStart,
        TextEnd,
        Backspace,
        Delete,
        Enter,
        SelectAll,
        Undo,
        Redo
    };

    // The client area (inside the border) is `width` x `height`.
    WebEditor(TMemo& model, int width, int height);

    void command(Command command, bool extend, int64_t now);
    void type(std::string_view utf8, int64_t now);
    void insert(std::string_view utf8, int64_t now);
    std::string copy() const;
    std::string cut(int64_t now);
    // After the model changed from outside (a parse): the caret in view.
    void changed(int64_t now);

    // Client coordinates. A second and a third click select words and lines,
    // and the drag after them goes on by words or lines.
    void press(int64_t x, int64_t y, bool extend, int clickCount, int64_t now);
    void drag(int64_t x, int64_t y, int64_t now);
    void release() { dragging = false; }
    // Text dropped at a client point, as UTF-8.
    void drop(int64_t x, int64_t y, std::string_view utf8, int64_t now);
    // The caret's bar in client coordinates, where an input method's window goes.
    editorPainter::CaretBox caretBox() const;
    // Held above or below the rows, a drag goes on selecting as it scrolls.
    void holdDrag(int64_t now);
    // Rows by whole notches of 120 eighths of a degree; parts add up.
    void wheel(int eighths);

    void setFocused(bool focused, int64_t now);
    bool caretShown(int64_t now) const;
    uint64_t revision() const { return scrolls; }
    const Bitmap& paint(int64_t now);

  private:
    size_t rowsInView() const;
    size_t positionAt(int64_t x, int64_t y) const;
    void selectTo(int64_t x, int64_t y, int64_t now);
    void scrollBy(int64_t rows);

    TMemo& model;
    Bitmap client;
    EditorViewState view;
    int64_t caretSince = 0;
    bool focused = true;
    EditorSelecting selecting;
    bool dragging = false;
    int64_t dragX = 0, dragY = 0, nextDragScroll = 0;
    int wheelEighths = 0;
    uint64_t scrolls = 0; // moves of the view that the model does not see
};
