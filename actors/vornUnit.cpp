/*
 * Runs an actor's script, one line per tick. tick picks the line at pc, perform changes the fields
 * that paint draws from, or pc, or the script itself, and tick then adds one to pc, so the next
 * line run is one past whatever a jump stored. A direction word moves nothing at once: it appends
 * lines that do the move when pc reaches them.
 */
#include "actors/vornUnit.h"

#include "platform/Exceptions.h"
#include "platform/IntConv.h"

#include <string_view>

namespace {

// Zero-based, before tick adds one: the script goes on at index 13, or at 0 if it has 13 lines or
// fewer.
constexpr int gosubTarget = 12;
constexpr int moveStep = 6;
constexpr size_t shortTextMax = 5;

} // namespace

void Tbob::tick() {
    if (script.Count() == 0) return;
    if (pc >= script.Count()) pc = 0;
    perform(script.Get(pc));
    pc = wrapAdd(pc, 1);
}

void Tbob::perform(const std::string& scriptLine) {
    // The line may live in `script`: every branch reads it before it changes
    // the script, never after.
    const std::string_view line = scriptLine;
    if (line == "think") {
        bubble = 1;
    } else if (line == "say") {
        bubble = 0;
    } else if (line == "gosub") {
        pc = gosubTarget;
    } else if (line == "nop") {
    } else if (line == "left") {
        appendMove("xpos ", wrapAdd(x, -moveStep));
    } else if (line == "right") {
        appendMove("xpos ", wrapAdd(x, moveStep));
    } else if (line == "up") {
        appendMove("ypos ", wrapAdd(y, -moveStep));
    } else if (line == "down") {
        appendMove("ypos ", wrapAdd(y, moveStep));
    } else if (line == "clear") {
        script.Clear();
    } else if (line.size() <= shortTextMax) {
        text = line;
    } else {
        const std::string_view keyword = line.substr(0, 5);
        const std::string_view argument = line.substr(4);
        if (keyword == "goto ") {
            // Minus 2 turns a line number counted from 1 into an index and allows for tick's
            // increment: "goto 4" stores 2, tick makes it 3, the fourth line. The bubble shows the
            // stored value, "going to2".
            int32_t target = wrapAdd(StrToInt(argument), -2);
            pc = target;
            text = "going to";
            text += IntToStr(target);
        } else if (keyword == "xpos ") {
            x = StrToInt(argument);
        } else if (keyword == "ypos ") {
            y = StrToInt(argument);
        } else if (keyword == "pict ") {
            pict = StrToInt(argument);
        } else if (keyword == "popn ") {
            int32_t n = StrToInt(argument);
            // n + 1 deletions, but never more than there are lines: a huge n
            // empties the list and then fails like the next deletion would.
            int64_t deletions = static_cast<int64_t>(n) + 1;
            // With n = -1 or lower nothing is deleted.
            for (int64_t i = 0; i < deletions; ++i) {
                if (script.Count() == 0) throw EStringListError(-1);
                script.Delete(script.Count() - 1);
            }
        } else {
            text = line;
        }
    }
}

// The coordinate is fixed now, not when the lines run. "popn 3" deletes four lines, so a block at
// the script's end removes itself whole, and pc, now past the end, wraps to 0.
void Tbob::appendMove(const char* keyword, int32_t coordinate) {
    script.Add("pict 1");
    script.Add(keyword + IntToStr(coordinate));
    script.Add("pict 0");
    script.Add("popn 3");
}
