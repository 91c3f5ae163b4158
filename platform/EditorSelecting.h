#pragma once

#include <cstddef>

class EditorModel;

// How a press and the drag after it select, alike in every shell: by byte
// (a click), by word (a double click) or by line (a triple click). A drag
// by words or lines selects whole units from the one first pressed to the
// one under the pointer, the caret at the far end.
class EditorSelecting {
  public:
    enum class Unit { Byte, Word, Line };

    // A press at `position`; `extend` (Shift) keeps the anchor for a byte.
    void press(EditorModel& model, Unit unit, size_t position, bool extend = false);
    // The pointer dragged to `position`.
    void dragTo(EditorModel& model, size_t position) const;

  private:
    void selectUnitAt(EditorModel& model, size_t position) const;

    Unit unit = Unit::Byte;
    size_t unitStart = 0, unitEnd = 0;
};
