/*
 * Turns a press and the drags after it into selections on the model. A press stores the unit and,
 * for words and lines, the range it selected; each drag reads these, so a press must come first.
 */
#include "platform/EditorSelecting.h"

#include "platform/EditorModel.h"

#include <algorithm>

void EditorSelecting::selectUnitAt(EditorModel& model, size_t position) const {
    if (unit == Unit::Line)
        model.selectLineAt(position);
    else
        model.selectWordAt(position);
}

void EditorSelecting::press(EditorModel& model, Unit how, size_t position, bool extend) {
    unit = how;
    if (unit == Unit::Byte) {
        model.setCaret(position, extend);
        return;
    }
    selectUnitAt(model, position);
    unitStart = model.selectionStart();
    unitEnd = model.selectionEnd();
}

void EditorSelecting::dragTo(EditorModel& model, size_t position) const {
    if (unit == Unit::Byte) {
        model.setCaret(position, true);
        return;
    }
    selectUnitAt(model, position);
    const size_t start = model.selectionStart(), end = model.selectionEnd();
    // With word 4 to 7 pressed, dragging back to word 0 to 3 anchors at 7 with the caret at 0,
    // keeping both words.
    if (start < unitStart)
        model.select(unitEnd, start);
    else
        model.select(unitStart, std::max(end, unitEnd));
}
