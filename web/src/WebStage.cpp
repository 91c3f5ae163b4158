/*
 * Runs the form on a clock that its caller pushes forward, routes input to the memo, the button
 * and the tempo bar, and composes their pictures into one RGBA frame. mouseDown() records which
 * control holds the press; mouseMove(), mouseUp() and advanceTo() act on that until cancelPress()
 * clears it. Time moves only in advanceTo(), so input between two calls carries the last time
 * reached. present() compares revision counters and the caret's phase with those of the last frame
 * and repaints only on a difference; controlChanges covers what the memo, image and editor do not
 * count.
 */
#include "WebStage.h"

#include "ControlPainters.h"
#include "Palette.h"
#include "Pixels.h"

#include "platform/Application.h"
#include "platform/Cp1252.h"
#include "platform/Sanitize.h"

#include <algorithm>

namespace {

using Part = TempoBarGeometry::Part;

// The right and bottom edges lie outside: a control at 10 with width 5 covers 10 to 14.
bool inside(const TControl& control, int x, int y) {
    return x >= control.Left && y >= control.Top && x < control.Left + control.Width &&
           y < control.Top + control.Height;
}

int editorClientWidth(const TMemo& memo) {
    return memo.Width - 2 * TMemo::border;
}
int editorClientHeight(const TMemo& memo) {
    return memo.Height - 2 * TMemo::border;
}

} // namespace

// The editor keeps a reference to the form's memo, so the form has to be declared before it in the
// class.
WebStage::WebStage()
    : editor(Form1.Memo1, editorClientWidth(Form1.Memo1), editorClientHeight(Form1.Memo1)),
      buttonPixels(Form1.Button1.Width, Form1.Button1.Height),
      tempoPixels(Form1.ScrollBar1.Width, Form1.ScrollBar1.Height),
      rgba(size_t(TForm1::ClientWidth) * TForm1::ClientHeight * 4) {
    // The page asks for waiting reports after every call it makes.
    Application().OnReportWaiting = nullptr;
    // The callback keeps this object's address, so a stage must stay where it was built. It also
    // catches moves made directly on the bar, not through the stage.
    Form1.ScrollBar1.OnMoved = [this] { ++controlChanges; };
}

void WebStage::advanceTo(int64_t elapsedMs) {
    // From 1000 to 61250 the clock first skips to 61000, then runs the last 250 ms. Time that
    // stands still or goes back runs no tick.
    if (elapsedMs - clock.now() > catchUpLimitMs) clock.skipTo(elapsedMs - catchUpLimitMs);
    if (elapsedMs > clock.now()) clock.advanceTo(elapsedMs);
    // Repeats come after the clock has moved, because they compare their due times with the new
    // now.
    repeatHeld();
    if (held == Held::Editor) editor.holdDrag(clock.now());
}

// Only arrows and troughs repeat. The due time moves on even while the pointer is off the pressed
// part, so stepping pauses there and resumes in rhythm when it returns.
void WebStage::repeatHeld() {
    if (held != Held::TempoBar) return;
    const bool repeats = tempoPart == Part::LessArrow || tempoPart == Part::MoreArrow ||
                         tempoPart == Part::LessPage || tempoPart == Part::MorePage;
    // A trough stops stepping once the thumb has reached the pointer.
    for (int steps = 0; repeats && clock.now() >= nextRepeat && steps < 1000; ++steps) {
        nextRepeat += repeatIntervalMs;
        const TScrollBar& bar = Form1.ScrollBar1;
        // The geometry is built anew for each step, since the step before may have moved the thumb
        // under the pointer.
        const Part under = TempoBarGeometry(bar).partAt(pointerX - bar.Left, pointerY - bar.Top);
        if (under != tempoPart) continue;
        tempoPress(tempoPart);
        if (held != Held::TempoBar) return; // the step failed and a report took the press
    }
    // Drops what the 1000 steps left over but keeps the rhythm: due at 1000 and now 1130 gives
    // 1130 + 50 - 30 = 1150.
    if (repeats && clock.now() >= nextRepeat)
        nextRepeat = clock.now() + repeatIntervalMs - (clock.now() - nextRepeat) % repeatIntervalMs;
}

// The caret is compared separately because a blink raises no counter. The flag "any" is false
// until the first frame, which forces that one to be painted.
bool WebStage::present() {
    const Shown now{Form1.Image1.Revision(), Form1.Memo1.revision(),         editor.revision(),
                    controlChanges,          editor.caretShown(clock.now()), true};
    if (shown.any && now.stage == shown.stage && now.editor == shown.editor &&
        now.editorView == shown.editorView && now.controls == shown.controls &&
        now.caret == shown.caret)
        return false;
    shown = now;
    paint();
    return true;
}

void WebStage::paint() {
    fillBox(client, 0, 0, client.width(), client.height(), palette::window);
    const TImage& image = Form1.Image1;
    // Without a picture, the image's rectangle is filled with white.
    if (const Bitmap* picture = image.Picture())
        pixels::copy(client, image.Left, image.Top, *picture);
    else
        fillBox(client, image.Left, image.Top, image.Left + image.Width, image.Top + image.Height,
                0xFFFFFFFF);

    // In the stored order, which is also the order in which they overlap.
    const TMemo& memo = Form1.Memo1;
    pixels::frame(client, memo.Left, memo.Top, memo.Left + memo.Width, memo.Top + memo.Height,
                  palette::editorBorder);
    pixels::copy(client, memo.Left + TMemo::border, memo.Top + TMemo::border,
                 editor.paint(clock.now()));

    const TButton& button = Form1.Button1;
    controlPainters::button(buttonPixels, button.Caption(), buttonDown, focused == Focus::Button);
    pixels::copy(client, button.Left, button.Top, buttonPixels, true);

    const TScrollBar& bar = Form1.ScrollBar1;
    // The pressed part is passed on only while the bar holds the press.
    controlPainters::tempoBar(tempoPixels, bar, held == Held::TempoBar ? tempoPart : Part::None,
                              focused == Focus::TempoBar);
    pixels::copy(client, bar.Left, bar.Top, tempoPixels);

    // A pixel holds red, green and blue from the high bits down, so 0x102030 becomes the bytes 10
    // 20 30 FF. Alpha is written as opaque, whatever the bitmap holds. The buffer was sized in the
    // constructor and is overwritten in place.
    const uint32_t* from = client.bits();
    for (size_t i = 0, n = size_t(client.width()) * client.height(); i < n; ++i) {
        const uint32_t pixel = from[i];
        rgba[4 * i] = uint8_t(pixel >> 16);
        rgba[4 * i + 1] = uint8_t(pixel >> 8);
        rgba[4 * i + 2] = uint8_t(pixel);
        rgba[4 * i + 3] = 0xFF;
    }
}

// Empty when the image has no picture, so a caller must check before using it as 400 x 400 pixels.
std::vector<uint8_t> WebStage::stagePicture() const {
    std::vector<uint8_t> bytes;
    const Bitmap* picture = Form1.Image1.Picture();
    if (!picture) return bytes;
    bytes.reserve(size_t(picture->width()) * picture->height() * 4);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const uint32_t pixel = picture->pixel(x, y);
            bytes.insert(bytes.end(),
                         {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 0xFF});
        }
    return bytes;
}

void WebStage::setFocus(Focus focus) {
    // Setting the same focus again must not restart the caret's blink or end a drag in the editor.
    if (focus == focused) return;
    // A space held when the focus leaves is forgotten, so its later release does not click.
    if (focused == Focus::Button) buttonKeyDown = buttonDown = false;
    focused = focus;
    editor.setFocused(focus == Focus::Editor, clock.now());
    ++controlChanges;
}

void WebStage::editorCommand(WebEditor::Command command, bool extend) {
    editor.command(command, extend, clock.now());
}

void WebStage::typeText(std::string_view utf8) {
    editor.type(utf8, clock.now());
}

void WebStage::insertText(std::string_view utf8) {
    editor.insert(utf8, clock.now());
}

std::string WebStage::selectedText() const {
    return editor.copy();
}

std::string WebStage::cutSelection() {
    return editor.cut(clock.now());
}

// Repeated key-down events only set the same flags again; the click needs a key-down seen while
// the button had the focus.
void WebStage::buttonKey(bool down) {
    if (focused != Focus::Button) return;
    if (down) {
        buttonKeyDown = buttonDown = true;
    } else if (buttonKeyDown) {
        buttonKeyDown = buttonDown = false;
        pressButton();
    }
    ++controlChanges;
}

void WebStage::pressButton() {
    Form1.Button1.Click();
    // The click can change the memo behind the editor's back, so the view is brought to the caret
    // afterwards.
    editor.changed(clock.now());
    ++controlChanges;
}

// No counter is raised here; the bar's OnMoved callback does that.
void WebStage::tempoStep(TScrollBar::Step step) {
    Form1.ScrollBar1.step(step);
}

void WebStage::tempoPress(Part part) {
    using Step = TScrollBar::Step;
    switch (part) {
    case Part::LessArrow:
        tempoStep(Step::LineLess);
        break;
    case Part::MoreArrow:
        tempoStep(Step::LineMore);
        break;
    case Part::LessPage:
        tempoStep(Step::PageLess);
        break;
    case Part::MorePage:
        tempoStep(Step::PageMore);
        break;
    // The thumb does not step; mouseMove() drags it.
    case Part::Thumb:
    case Part::None:
        break;
    }
}

// Controls are tested in the reverse of their painting order, so where they overlap the press goes
// to the one seen on top.
WebStage::Focus WebStage::mouseDown(int x, int y, bool extend, int clickCount) {
    pointerX = x, pointerY = y;
    ++controlChanges;
    const TScrollBar& bar = Form1.ScrollBar1;
    if (inside(bar, x, y)) {
        setFocus(Focus::TempoBar);
        const TempoBarGeometry geometry(bar);
        held = Held::TempoBar;
        tempoPart = geometry.partAt(x - bar.Left, y - bar.Top);
        // Where on the thumb it was taken: pressed at 130 with the thumb at 120 gives 10, and a
        // move to 150 then puts the thumb at 140 instead of jumping its edge to the pointer.
        thumbGrab = x - bar.Left - geometry.thumbLeft();
        // The first step is made at once; repeats begin only after the delay.
        nextRepeat = clock.now() + repeatDelayMs;
        tempoPress(tempoPart);
        return focused;
    }
    if (inside(Form1.Button1, x, y)) {
        setFocus(Focus::Button);
        held = Held::Button;
        buttonDown = true;
        return focused;
    }
    const TMemo& memo = Form1.Memo1;
    if (inside(memo, x, y)) {
        setFocus(Focus::Editor);
        held = Held::Editor;
        editor.press(x - memo.Left - TMemo::border, y - memo.Top - TMemo::border, extend,
                     clickCount, clock.now());
        return focused;
    }
    return focused; // the stage takes no focus
}

void WebStage::mouseMove(int x, int y) {
    pointerX = x, pointerY = y;
    // The control that took the press gets the moves even when the pointer has left it, so drags
    // go on outside its edges.
    switch (held) {
    case Held::None:
        return;
    case Held::Editor: {
        const TMemo& memo = Form1.Memo1;
        editor.drag(x - memo.Left - TMemo::border, y - memo.Top - TMemo::border, clock.now());
        return;
    }
    case Held::Button:
        // The button comes up while the pointer is off it and goes down again on return; only a
        // crossing asks for a repaint.
        if (buttonDown != inside(Form1.Button1, x, y)) {
            buttonDown = !buttonDown;
            ++controlChanges;
        }
        return;
    case Held::TempoBar:
        if (tempoPart == Part::Thumb) {
            TScrollBar& bar = Form1.ScrollBar1;
            bar.setPosition(TempoBarGeometry(bar).positionForThumbAt(x - bar.Left - thumbGrab));
        }
        return;
    }
}

void WebStage::mouseUp(int x, int y) {
    // The release point is applied as a last move, so a thumb or selection ends exactly there.
    mouseMove(x, y);
    // Decided before cancelPress() clears the held control, and acted on after it, so the click
    // runs with no press left over.
    const bool click = held == Held::Button && inside(Form1.Button1, x, y);
    cancelPress();
    if (click) pressButton();
}

void WebStage::wheel(int x, int y, int eighths) {
    const TScrollBar& bar = Form1.ScrollBar1;
    // Follows the pointer, not the focus. Where the button covers the memo, the wheel does
    // nothing.
    if (inside(bar, x, y)) {
        // Up (away from the person) moves the bar towards its minimum.
        if (eighths != 0)
            tempoStep(eighths > 0 ? TScrollBar::Step::LineLess : TScrollBar::Step::LineMore);
    } else if (inside(Form1.Memo1, x, y) && !inside(Form1.Button1, x, y)) {
        editor.wheel(eighths);
    }
}

bool WebStage::drop(int x, int y, std::string_view utf8) {
    const TMemo& memo = Form1.Memo1;
    if (!inside(memo, x, y) || inside(Form1.Button1, x, y)) return false;
    editor.drop(x - memo.Left - TMemo::border, y - memo.Top - TMemo::border, utf8, clock.now());
    return true;
}

std::pair<int, int> WebStage::caretPoint() const {
    const TMemo& memo = Form1.Memo1;
    const editorPainter::CaretBox box = editor.caretBox();
    // The wheel can leave the caret outside the visible rows; the point is then held at the memo's
    // nearest edge. Clamping happens in 64 bits, before narrowing to int.
    const auto within = [](int64_t value, int low, int high) {
        return static_cast<int>(std::clamp<int64_t>(value, low, high));
    };
    return {within(memo.Left + TMemo::border + box.x, memo.Left, memo.Left + memo.Width - 1),
            within(memo.Top + TMemo::border + box.y, memo.Top, memo.Top + memo.Height - 1)};
}

void WebStage::cancelPress() {
    editor.release();
    held = Held::None;
    buttonDown = buttonKeyDown = false;
    tempoPart = Part::None;
    ++controlChanges;
}

std::optional<std::string> WebStage::openReport() {
    FailureReports& reports = Application().reports;
    if (reports.isOpen()) return std::nullopt;
    const std::optional<Failure> failure = reports.openNext();
    if (!failure) return std::nullopt;
    // The press ends as the report opens, so a release that comes later cannot click.
    cancelPress();
    return cp1252ToUtf8(failure->text);
}

void WebStage::dismissReport() {
    if (Application().reports.isOpen()) Application().reports.dismiss();
}

// The bytes go in as Windows-1252 without the UTF-8 conversion that typed and pasted text gets.
void WebStage::playShared(std::string_view bytes) {
    Form1.Memo1.load(bytes);
    editor.changed(clock.now());
    pressButton();
}
