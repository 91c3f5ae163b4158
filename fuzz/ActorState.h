/*
 * Copies a Tbob into the reference model and compares the two field by field. Both functions must
 * cover the same fields: one left out of sameState could differ unnoticed.
 */
#pragma once

#include "ReferenceActor.h"

#include "actors/vornUnit.h"

#include <string>

// Tbob and its reference model side by side.
inline reference::Actor modelOf(const Tbob& actor) {
    reference::Actor model;
    model.x = actor.x;
    model.y = actor.y;
    model.pict = actor.pict;
    model.text = actor.text;
    model.bubble = actor.bubble;
    model.script = actor.script.Lines();
    model.pc = actor.pc;
    return model;
}

inline bool sameState(const Tbob& actor, const reference::Actor& model) {
    return actor.x == model.x && actor.y == model.y && actor.pict == model.pict &&
           actor.text == model.text && actor.bubble == model.bubble && actor.pc == model.pc &&
           actor.script.Lines() == model.script;
}

// An empty script passes; one CR or LF inside a line is enough to fail.
inline bool noLineBreaks(const Tbob& actor) {
    for (const std::string& line : actor.script.Lines())
        if (line.find_first_of("\r\n") != std::string::npos) return false;
    return true;
}
