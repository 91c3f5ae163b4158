#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

// Where the selection's two ends are: the anchor stays put while Shift moves
// the caret.
struct Selection {
    size_t anchor = 0;
    size_t caret = 0;
    bool operator==(const Selection&) const = default;
};

// One undoable change: text[position, position + removed.size()) became
// `inserted`, taking the selection from `before` to `after`.
struct EditStep {
    size_t position = 0;
    std::string removed;
    std::string inserted;
    Selection before;
    Selection after;
    // Merged backspaces append what they take, so `removed` holds its bytes
    // last first until the step is undone (prepending would be quadratic).
    bool removedBackwards = false;
};

// The editor's undo and redo stacks. Its memory is bounded: when the steps'
// bytes exceed the budget the oldest steps are dropped, and a step larger
// than the whole budget leaves nothing to undo.
class EditorUndo {
  public:
    explicit EditorUndo(size_t budgetBytes) : budget(budgetBytes) {}

    // A new edit: redo is gone.
    void push(EditStep step);
    // The step to merge the next typing into; call grew() with its new size.
    EditStep* last() { return undoSteps.empty() ? nullptr : &undoSteps.back(); }
    void grew(size_t addedBytes);

    bool canUndo() const { return !undoSteps.empty(); }
    bool canRedo() const { return !redoSteps.empty(); }
    // Move a step from one stack to the other and return it there, or null
    // when there is none.
    const EditStep* undo();
    const EditStep* redo();
    void clear();

    // What the steps hold (their text and bookkeeping), the measure the
    // budget is kept in.
    size_t bytes() const { return held; }

    static size_t cost(const EditStep& step) {
        return sizeof(EditStep) + step.removed.capacity() + step.inserted.capacity();
    }

  private:
    void trim();

    size_t budget;
    size_t held = 0;
    std::deque<EditStep> undoSteps;
    std::vector<EditStep> redoSteps;
};
