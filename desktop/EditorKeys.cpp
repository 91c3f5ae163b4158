/*
 * Turns a key press into one EditorCommand without touching the editor. Keys are tried in order:
 * editing keys without Alt or Meta, then Control shortcuts, then typed text, and a press nobody
 * claims comes out as Kind::None. EditorView asks once for the shortcut override and again for the
 * press itself, so the answer must depend on the event alone.
 */
#include "desktop/EditorKeys.h"

#include <QKeyEvent>

namespace {

using Kind = EditorCommand::Kind;
using Move = EditorModel::Move;

EditorCommand command(Kind kind) {
    EditorCommand result;
    result.kind = kind;
    return result;
}

EditorCommand moving(Move how, bool extend) {
    EditorCommand result = command(Kind::Move);
    result.move = how;
    result.extend = extend;
    return result;
}

// Text a key types: printable characters only, so Ctrl+letters, Escape and
// the like type nothing.
bool typesText(const QString& text) {
    // The loop below would pass an empty text as printable, so keys that carry no text have to be
    // turned away first.
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

} // namespace

EditorCommand editorCommandFor(const QKeyEvent& event) {
    // The mask drops other flags such as the keypad's, which would otherwise break the exact
    // comparisons with Control further down.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    // Shift and Control alone may join the editing keys; Alt and Meta belong
    // to the window's menus and the desktop.
    const bool editingModifiers = !(modifiers & (Qt::AltModifier | Qt::MetaModifier));

    if (editingModifiers) {
        switch (event.key()) {
        case Qt::Key_Left:
            return moving(control ? Move::WordLeft : Move::Left, shift);
        case Qt::Key_Right:
            return moving(control ? Move::WordRight : Move::Right, shift);
        case Qt::Key_Up:
            return moving(Move::Up, shift);
        case Qt::Key_Down:
            return moving(Move::Down, shift);
        case Qt::Key_Home:
            return moving(control ? Move::TextStart : Move::RowStart, shift);
        case Qt::Key_End:
            return moving(control ? Move::TextEnd : Move::RowEnd, shift);
        case Qt::Key_PageUp:
            return moving(Move::PageUp, shift);
        case Qt::Key_PageDown:
            return moving(Move::PageDown, shift);
        case Qt::Key_Backspace:
            // Returning None here, instead of breaking out, keeps the press from reaching the
            // later tests.
            return command(control ? Kind::None : Kind::Backspace);
        case Qt::Key_Delete:
            if (control) return command(Kind::None);
            return command(shift ? Kind::Cut : Kind::DeleteForward);
        case Qt::Key_Insert:
            // Exactly one modifier must be held: Control copies, Shift pastes, both or neither do
            // nothing.
            if (control && !shift) return command(Kind::Copy);
            if (shift && !control) return command(Kind::Paste);
            return command(Kind::None);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return command(control ? Kind::None : Kind::LineBreak);
        default:
            break;
        }
    }
    // An exact match, so Control with Alt falls through to the typing test. Other Control keys end
    // here as None.
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        switch (event.key()) {
        case Qt::Key_A:
            return command(shift ? Kind::None : Kind::SelectAll);
        case Qt::Key_C:
            return command(shift ? Kind::None : Kind::Copy);
        case Qt::Key_X:
            return command(shift ? Kind::None : Kind::Cut);
        case Qt::Key_V:
            return command(shift ? Kind::None : Kind::Paste);
        case Qt::Key_Z:
            return command(shift ? Kind::Redo : Kind::Undo);
        case Qt::Key_Y:
            return command(shift ? Kind::None : Kind::Redo);
        default:
            return command(Kind::None);
        }
    }
    // Alt alone is for the window's mnemonics; AltGr arrives as Control
    // with Alt on some systems and types text.
    const bool alt = modifiers & Qt::AltModifier;
    // Control and Alt must be both up or both down. Control+Alt with the text "€" types it, while
    // Alt+F has only Alt down and gives None.
    const bool typingModifiers = !(modifiers & Qt::MetaModifier) && control == alt;
    if (typingModifiers && typesText(event.text())) {
        EditorCommand typing = command(Kind::Type);
        typing.text = event.text();
        return typing;
    }
    return command(Kind::None);
}
