/*
 * Hooks into the application's exception callback and turns each failure into one stored record
 * that replaces the one before. The failing line is copied, so a later change of the script leaves
 * the record as it was.
 */
#include "desktop/LastFailure.h"

#include "platform/Application.h"
#include "stage/Unit1.h"

LastFailure::LastFailure(const TForm1& form) : form(form) {
    Application().OnException = [this](const Failure& failure) {
        ++failures;
        Seen next{failure.origin, failure.actor, -1, {}, failure.text};
        if (const Tbob* actor = actorNamed(failure.actor)) {
            next.lineIndex = actor->pc;
            // Outside the script the line stays empty, though the index is still kept.
            if (actor->pc >= 0 && actor->pc < actor->script.Count())
                next.line = actor->script.Get(actor->pc);
        }
        seen = std::move(next);
    };
}

LastFailure::~LastFailure() {
    Application().OnException = nullptr;
}

const Tbob* LastFailure::actorNamed(const std::string& name) const {
    if (name == "vorn") return form.bobvorn.get();
    if (name == "rollergirl") return form.bobgirl.get();
    if (name == "superman") return form.bobsuper.get();
    if (name == "oddball") return form.bobodd.get();
    return nullptr;
}
