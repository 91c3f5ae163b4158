/*
 * Empties the editor into the actors' scripts. parselineExecute() hands each row to dispatch(),
 * which carries out keywords and passes other rows to route(). The choice in `selected` outlasts
 * the row and the parse, so a name steers the lines after it until another one is given.
 */
#include "stage/Routines.h"
#include "stage/Unit1.h"

namespace {

// Ignores `selected`: a routine goes to the actor its keyword belongs to.
template <size_t N> void append(Tbob& actor, const std::array<const char*, N>& routine) {
    for (const char* line : routine)
        actor.script.Add(line);
}

} // namespace

void TForm1::parselineExecute(const void*) {
    // Deleting the consumed rows in one edit at the end gives the same rows
    // as deleting row 0 each time, since wrapping a line from a row's start
    // gives the rows that followed it.
    const size_t count = Memo1.lineCount();
    size_t consumed = 0;
    try {
        for (; consumed < count; ++consumed)
            dispatch(Memo1.line(consumed));
    } catch (...) {
        // `consumed` counts only rows whose dispatch returned. If the row at index 3 throws, rows
        // 0 to 2 go and the failing row becomes the first one left.
        Memo1.deleteLeadingRows(consumed);
        throw;
    }
    Memo1.deleteLeadingRows(count);
}
void TForm1::dispatch(const std::string& editorLine) {
    const std::string_view line = editorLine;
    // Matches are exact, so "Run" or "run " is an ordinary script line.
    if (line == "freeze")
        beat.setEnabled(false);
    else if (line == "run")
        beat.setEnabled(true);
    else if (line == "vorn")
        selected = 1;
    else if (line == "rollergirl")
        selected = 2;
    else if (line == "oddball")
        selected = 4;
    else if (line == "superman")
        selected = 3;
    else if (line == "none")
        selected = 5;
    else if (line == "all")
        selected = 0;
    else if (line == "all clear") {
        // Clears all four scripts whoever is selected, and leaves the selection as it was.
        bobgirl->script.Clear();
        bobvorn->script.Clear();
        bobsuper->script.Clear();
        bobodd->script.Clear();
    } else if (line == "bow")
        append(*bobgirl, routines::bow);
    else if (line == "cheer")
        append(*bobodd, routines::cheer);
    else if (line == "jump")
        append(*bobgirl, routines::jump);
    else if (line == "missjump")
        append(*bobgirl, routines::missjump);
    else
        route(editorLine);
}

void TForm1::route(const std::string& line) {
    switch (selected) {
    case 0:
        bobodd->script.Add(line);
        bobsuper->script.Add(line);
        bobgirl->script.Add(line);
        bobvorn->script.Add(line);
        break;
    case 1:
        bobvorn->script.Add(line);
        break;
    case 2:
        bobgirl->script.Add(line);
        break;
    case 3:
        bobsuper->script.Add(line);
        break;
    case 4:
        bobodd->script.Add(line);
        break;
    default:
        break; // nobody: the line is dropped
    }
}
