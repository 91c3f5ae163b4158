// The calls the page makes into the stage. Text crosses as bytes in one
// shared input buffer (UTF-8 unless said otherwise); results that are text or
// pixels land in one result buffer that the page reads before its next call.
#include "WebStage.h"

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Xpm.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <new>

namespace {

std::unique_ptr<WebStage> stage;
std::string input;
std::string result;

std::string_view given(size_t size) {
    return std::string_view(input).substr(0, size);
}

int32_t answer(std::string text) {
    result = std::move(text);
    return static_cast<int32_t>(result.size());
}

// Input that the core cannot take (a paste too large for memory) fails as a
// handler does: a report, and the page goes on.
template <class Call> void guarded(Call&& call) {
    Application().guard("editor", call);
}

int32_t answer(const std::vector<uint8_t>& bytes) {
    return answer(std::string(bytes.begin(), bytes.end()));
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ombrelay_start() {
    stage = std::make_unique<WebStage>();
}

// Room for `size` bytes of input, or null when there is no memory for them.
EMSCRIPTEN_KEEPALIVE char* ombrelay_input(size_t size) {
    try {
        input.resize(size);
    } catch (const std::bad_alloc&) {
        input = std::string();
        return nullptr;
    }
    return input.data();
}
EMSCRIPTEN_KEEPALIVE const char* ombrelay_result() {
    return result.data();
}

EMSCRIPTEN_KEEPALIVE void ombrelay_advance(double elapsedMs) {
    if (elapsedMs >= 0 && elapsedMs < 9e15) stage->advanceTo(static_cast<int64_t>(elapsedMs));
}
EMSCRIPTEN_KEEPALIVE int ombrelay_present() {
    return stage->present();
}
EMSCRIPTEN_KEEPALIVE const uint8_t* ombrelay_frame() {
    return stage->frame().data();
}
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_stage_picture() {
    return answer(stage->stagePicture());
}

EMSCRIPTEN_KEEPALIVE int ombrelay_focus() {
    return static_cast<int>(stage->focus());
}
EMSCRIPTEN_KEEPALIVE void ombrelay_set_focus(int focus) {
    if (focus >= 0 && focus <= static_cast<int>(WebStage::Focus::TempoBar))
        stage->setFocus(static_cast<WebStage::Focus>(focus));
}

EMSCRIPTEN_KEEPALIVE void ombrelay_editor_command(int command, int extend) {
    if (command >= 0 && command <= static_cast<int>(WebEditor::Command::Redo))
        guarded(
            [&] { stage->editorCommand(static_cast<WebEditor::Command>(command), extend != 0); });
}
EMSCRIPTEN_KEEPALIVE void ombrelay_type(size_t size) {
    guarded([&] { stage->typeText(given(size)); });
}
EMSCRIPTEN_KEEPALIVE void ombrelay_insert(size_t size) {
    guarded([&] { stage->insertText(given(size)); });
}
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_copy() {
    return answer(stage->selectedText());
}
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_cut() {
    std::string cut;
    guarded([&] { cut = stage->cutSelection(); });
    return answer(std::move(cut));
}

EMSCRIPTEN_KEEPALIVE void ombrelay_button_key(int down) {
    stage->buttonKey(down != 0);
}
EMSCRIPTEN_KEEPALIVE void ombrelay_press_button() {
    stage->pressButton();
}
EMSCRIPTEN_KEEPALIVE void ombrelay_tempo_step(int step) {
    if (step >= 0 && step <= static_cast<int>(TScrollBar::Step::ToMax))
        stage->tempoStep(static_cast<TScrollBar::Step>(step));
}
EMSCRIPTEN_KEEPALIVE int ombrelay_tempo_position() {
    return stage->form().ScrollBar1.Position();
}

EMSCRIPTEN_KEEPALIVE int ombrelay_mouse_down(int x, int y, int extend, int clickCount) {
    return static_cast<int>(stage->mouseDown(x, y, extend != 0, clickCount));
}
EMSCRIPTEN_KEEPALIVE void ombrelay_mouse_move(int x, int y) {
    stage->mouseMove(x, y);
}
EMSCRIPTEN_KEEPALIVE void ombrelay_mouse_up(int x, int y) {
    stage->mouseUp(x, y);
}
EMSCRIPTEN_KEEPALIVE void ombrelay_wheel(int x, int y, int eighths) {
    stage->wheel(x, y, eighths);
}
EMSCRIPTEN_KEEPALIVE int ombrelay_drop(int x, int y, size_t size) {
    bool dropped = false;
    guarded([&] { dropped = stage->drop(x, y, given(size)); });
    return dropped;
}
// The caret's client point, packed as y * 65536 + x.
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_caret_point() {
    const auto [x, y] = stage->caretPoint();
    return y * 65536 + x;
}
EMSCRIPTEN_KEEPALIVE void ombrelay_cancel_press() {
    stage->cancelPress();
}

// The size of the report's text, or -1 when there is none to open.
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_open_report() {
    std::optional<std::string> text = stage->openReport();
    return text ? answer(std::move(*text)) : -1;
}
EMSCRIPTEN_KEEPALIVE void ombrelay_dismiss_report() {
    stage->dismissReport();
}

// Windows-1252 bytes, both ways.
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_editor_text() {
    return answer(stage->editorText());
}
EMSCRIPTEN_KEEPALIVE void ombrelay_play_shared(size_t size) {
    guarded([&] { stage->playShared(given(size)); });
}

// The program icon, 32 x 32 RGBA.
EMSCRIPTEN_KEEPALIVE int32_t ombrelay_icon() {
    const Bitmap icon = readXpm(asset("icon/MAINICON.xpm"));
    std::string bytes;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const uint32_t pixel = icon.pixel(x, y);
            for (int shift : {16, 8, 0, 24})
                bytes.push_back(static_cast<char>(pixel >> shift));
        }
    return answer(std::move(bytes));
}
EMSCRIPTEN_KEEPALIVE int ombrelay_icon_width() {
    return readXpm(asset("icon/MAINICON.xpm")).width();
}

} // extern "C"
