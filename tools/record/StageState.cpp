/*
 * Builds the JSON object from a const view of the show, so taking the state changes nothing on the
 * stage. The form supplies the clocks, the editor and the actors, the show its failures, and the
 * time is whatever the caller passes. Strings go through one Windows-1252 conversion, as JSON text
 * is Unicode.
 */
#include "StageState.h"

#include "desktop/QtText.h"
#include "platform/Memo.h"

#include <QJsonArray>

namespace {

// Control characters are kept here, unlike in the recorder's messages, because the JSON writer
// escapes them.
QString text(const std::string& bytes) {
    return cp1252ToUnicode(bytes);
}

QJsonObject actorState(const Tbob& actor) {
    QJsonArray script;
    for (const std::string& line : actor.script.Lines())
        script.append(text(line));
    return {{"x", actor.x},           {"y", actor.y},
            {"pict", actor.pict},     {"text", text(actor.text)},
            {"bubble", actor.bubble}, {"pc", actor.pc},
            {"script", script}};
}

} // namespace

QJsonObject stageState(const RecordedShow& show, int64_t timeMs) {
    const TForm1& form = show.form();
    QJsonArray errors;
    // The qint64 casts pick one QJsonValue constructor where int64_t is long and would match
    // several equally well.
    for (const StageFailure& failure : show.failures())
        errors.append(QJsonObject{{"ms", qint64(failure.ms)},
                                  {"source", text(failure.source)},
                                  {"text", text(failure.text)}});
    // QJsonObject sorts its keys, so reordering these entries does not change the written file.
    // The four actor pointers are dereferenced and must be set.
    return {
        {"time_ms", qint64(timeMs)},
        {"beat",
         QJsonObject{{"enabled", form.beat.Enabled()}, {"period_ms", form.beat.Interval()}}},
        {"tempo_bar", form.ScrollBar1.Position()},
        {"selected", form.selected},
        {"phase", form.phase},
        {"ticks", form.ticks},
        {"editor", text(form.Memo1.text())},
        {"actors", QJsonObject{{"vorn", actorState(*form.bobvorn)},
                               {"rollergirl", actorState(*form.bobgirl)},
                               {"superman", actorState(*form.bobsuper)},
                               {"oddball", actorState(*form.bobodd)}}},
        {"errors", errors},
        {"errors_not_listed", qint64(show.failuresNotListed())},
    };
}
