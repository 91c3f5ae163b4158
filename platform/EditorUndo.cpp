/*
 * Keeps edits on two stacks and a running total of their cost. Undo and redo move a step across
 * without changing the total, while pushing and growing can drop the oldest undo steps.
 */
#include "platform/EditorUndo.h"

#include <algorithm>

void EditorUndo::push(EditStep step) {
    // Redo steps count towards the total too, so their cost comes off before they go.
    for (const EditStep& dropped : redoSteps)
        held -= cost(dropped);
    redoSteps.clear();
    held += cost(step);
    undoSteps.push_back(std::move(step));
    trim();
}

void EditorUndo::grew(size_t addedBytes) {
    held += addedBytes;
    trim();
}

void EditorUndo::trim() {
    while (held > budget && !undoSteps.empty()) {
        held -= cost(undoSteps.front());
        undoSteps.pop_front();
    }
}

const EditStep* EditorUndo::undo() {
    if (undoSteps.empty()) return nullptr;
    redoSteps.push_back(std::move(undoSteps.back()));
    undoSteps.pop_back();
    EditStep& step = redoSteps.back();
    // Done once: with the flag cleared, a later redo and undo find the bytes in text order.
    if (step.removedBackwards) {
        std::reverse(step.removed.begin(), step.removed.end());
        step.removedBackwards = false;
    }
    return &step;
}

const EditStep* EditorUndo::redo() {
    if (redoSteps.empty()) return nullptr;
    undoSteps.push_back(std::move(redoSteps.back()));
    redoSteps.pop_back();
    return &undoSteps.back();
}

void EditorUndo::clear() {
    undoSteps.clear();
    redoSteps.clear();
    held = 0;
}
