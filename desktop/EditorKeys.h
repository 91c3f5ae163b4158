#pragma once

#include "platform/EditorModel.h"

#include <QString>

class QKeyEvent;

// What a key press asks of the editor, decided apart from doing it so that a
// shortcut of the window never takes a key the editor wants.
struct EditorCommand {
    enum class Kind {
        None, // not the editor's key: it goes on to the window
        Type,
        LineBreak,
        Backspace,
        DeleteForward,
        Move,
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        SelectAll,
    };
    Kind kind = Kind::None;
    EditorModel::Move move = EditorModel::Move::Left;
    bool extend = false; // Shift held while moving
    QString text;        // what Type types
};

EditorCommand editorCommandFor(const QKeyEvent& event);
