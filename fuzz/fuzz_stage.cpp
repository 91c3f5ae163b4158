/*
 * Runs the form and a separate reference model of the stage through the same steps and stops at
 * the first difference. A step copies the form's present state into the model, advances the model,
 * fires the form's own handler and compares the two, so one step's result is the next one's start.
 * Handler failures arrive in `reports` through the application's OnException hook, and a step
 * compares the count before and after to see whether its handler failed. The form, its clock and
 * the reports outlive an input, so reset() has to run before anything else.
 */
#include "ActorState.h"
#include "Check.h"
#include "DispatchModel.h"

#include "platform/Application.h"
#include "platform/Memo.h"
#include "platform/Sanitize.h"
#include "platform/VirtualClock.h"
#include "stage/Unit1.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Input: a flags byte (bit 0: the text is UTF-8, else Windows-1252), a count
// k, k operation bytes, then the editor's text. The text is parsed first;
// then each operation byte runs a beat, an effect step, an event step, a
// repaint, some virtual time, a tempo change or another parse.
namespace {

VirtualClock* virtualTime;
TForm1* form;
std::vector<std::string> reports;

// This order must match the model's actor array: snapshot() and checkStage() pair the two by
// index.
std::array<Tbob*, 4> cast() {
    return {form->bobvorn.get(), form->bobgirl.get(), form->bobsuper.get(), form->bobodd.get()};
}

reference::Stage snapshot() {
    reference::Stage stage;
    const auto actors = cast();
    for (size_t i = 0; i < actors.size(); ++i)
        stage.actors[i] = modelOf(*actors[i]);
    stage.selected = form->selected;
    stage.beatOn = form->beat.Enabled();
    return stage;
}

void checkStage(const reference::Stage& expected) {
    const auto actors = cast();
    for (size_t i = 0; i < actors.size(); ++i)
        FUZZ_CHECK(sameState(*actors[i], expected.actors[i]));
    FUZZ_CHECK(form->selected == expected.selected);
    FUZZ_CHECK(form->beat.Enabled() == expected.beatOn);
}

// Runs after the first parse and after each operation. For a repaint or passing virtual time,
// which have no model step, it is the one check made on the actors.
void checkInvariants() {
    for (Tbob* actor : cast())
        FUZZ_CHECK(noLineBreaks(*actor));
}

// States the report's full-stop rule a second time, apart from TApplication::reportText, so the
// two check each other. "abc" becomes "abc.", while "abc!" stays, since '!' has a lower code than
// '.'.
std::string shown(const std::string& message) {
    const bool stop = !message.empty() && static_cast<unsigned char>(message.back()) > '.';
    return stop ? message + "." : message;
}

void setText(const std::string& bytes, bool utf8) {
    form->Memo1.load(utf8 ? sanitizeUtf8ToCp1252(bytes) : bytes);
}

void parse() {
    std::vector<std::string> lines;
    // The lines are taken before the click, because the click must leave the memo empty.
    for (size_t i = 0; i < form->Memo1.lineCount(); ++i)
        lines.push_back(form->Memo1.line(i));
    reference::Stage expected = snapshot();
    expected.parse(lines);

    const size_t before = reports.size();
    form->Button1.Click();
    FUZZ_CHECK(reports.size() == before);
    FUZZ_CHECK(form->Memo1.text().empty());
    checkStage(expected);
}

void beat() {
    reference::Stage expected = snapshot();
    std::optional<std::string> failure;
    for (size_t i : {0, 2, 1, 3}) { // vorn, superman, rollergirl, oddball
        // The model stops at the first actor that fails: those before it keep their tick and those
        // after it stay untouched. The form must end up in the same half-finished state.
        failure = expected.actors[i].tick();
        if (failure) break;
    }
    // The phase frame is expected only after a beat without failure; a failed one leaves both
    // pictures as the ticks left them.
    if (!failure) expected.vorn().pict = expected.superman().pict = form->phase;

    const size_t before = reports.size();
    form->beat.OnTimer();
    if (failure) {
        FUZZ_CHECK(reports.size() == before + 1);
        FUZZ_CHECK(reports.back() == shown(*failure));
    } else {
        FUZZ_CHECK(reports.size() == before);
    }
    checkStage(expected);
}

// The model does not predict which way superman moves, so this step checks only that each
// coordinate changed by at most 1, then takes over the form's position and compares everything
// else exactly.
void effect() {
    reference::Stage expected = snapshot();
    const size_t before = reports.size();
    form->effect.OnTimer();
    reference::Actor& superman = expected.superman();
    if (reports.size() > before) {
        FUZZ_CHECK(reports.back() == "Invalid floating point operation.");
        // Only a step that leaves the 32-bit range fails.
        const bool xNearEdge = superman.x >= INT32_MAX - 1 || superman.x <= INT32_MIN + 1;
        const bool yNearEdge = superman.y >= INT32_MAX - 1 || superman.y <= INT32_MIN + 1;
        FUZZ_CHECK(xNearEdge || yNearEdge);
    } else {
        // The difference is taken in 64 bits, since two 32-bit positions far apart would overflow
        // an int.
        FUZZ_CHECK(std::abs(int64_t{form->bobsuper->x} - superman.x) <= 1);
        FUZZ_CHECK(std::abs(int64_t{form->bobsuper->y} - superman.y) <= 1);
    }
    superman.x = form->bobsuper->x;
    superman.y = form->bobsuper->y;
    // The repaint puts the phase frame on vorn and superman.
    if (reports.size() == before) expected.vorn().pict = superman.pict = form->phase;
    checkStage(expected);
}

void reset() {
    reports.clear();
    form->FormCreate(form);
    form->phase = 0;
    form->ticks = 0;
    form->beat.setEnabled(true);
    // The interval is set after the position, because moving the bar sets the beat's interval to
    // the new position; the other way round, 500 could be overwritten by 400.
    form->ScrollBar1.setPosition(400);
    form->beat.setInterval(500);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The form's clocks run on virtual time only.
    virtualTime = new VirtualClock;
    form = new TForm1(*virtualTime);
    Application().OnException = [](const Failure& failure) { reports.push_back(failure.text); };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool utf8 = data[0] & 1;
    // The count is cut to the bytes there are. With 10 bytes of input, k = 3 gives 3 operations
    // and 5 bytes of text; k = 200 gives 8 operations and an empty text.
    const size_t opCount = std::min<size_t>(data[1], size - 2);
    const uint8_t* ops = data + 2;
    const std::string text(reinterpret_cast<const char*>(ops + opCount), size - 2 - opCount);

    // Shared by all operations of one input. One operation asks for at most 62 ms, so four such
    // requests get 62, 62, 62 and 14, and later ones get 0.
    int timeBudgetMs = 200;
    reset();
    setText(text, utf8);
    parse();
    checkInvariants();
    for (size_t i = 0; i < opCount; ++i) {
        // The low three bits choose the operation and the upper five give its parameter, 0 to 31.
        // Byte 44 is operation 4 with parameter 5, which asks for 10 ms.
        const int param = ops[i] >> 3;
        switch (ops[i] & 7) {
        case 0:
            beat();
            break;
        case 1:
            effect();
            break;
        case 2: {
            const int32_t phase = form->phase;
            form->event.OnTimer();
            // From the 0 that reset() sets, the phase goes 1, 2, 1, 2 and so on.
            FUZZ_CHECK(form->phase == (phase == 1 ? 2 : 1));
            break;
        }
        case 3:
            Application().guard("repaint", [] { form->redraw(); });
            break;
        case 4: {
            // Virtual time comes from a budget: at a 1 ms beat every
            // millisecond is a beat and a repaint.
            const int ms = std::min(2 * param, timeBudgetMs);
            timeBudgetMs -= ms;
            virtualTime->advanceTo(virtualTime->now() + ms);
            break;
        }
        case 5: {
            // Squaring puts more of the values at short intervals: 0 gives 1, 5 gives 26, 30 gives
            // 901, and 31 is set apart to give 1000.
            const int tempo = param == 31 ? 1000 : 1 + param * param;
            // The bar sends no change event when it is set to the position it already has, so the
            // interval is checked only after a real move.
            const bool moves = tempo != form->ScrollBar1.Position();
            form->ScrollBar1.setPosition(tempo);
            if (moves) FUZZ_CHECK(form->beat.Interval() == tempo);
            break;
        }
        case 6:
            parse();
            break;
        case 7:
            // parse() leaves the memo empty, so the text is loaded again here. An odd parameter
            // reads it in the other encoding than the flags byte chose.
            setText(text, (param & 1) != utf8);
            parse();
            break;
        }
        checkInvariants();
    }
    return 0;
}
