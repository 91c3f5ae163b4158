/*
 * Turns the command line into a RecordCommand: a run with checked options, a help or version text,
 * or a one-line error. Qt's parser splits the arguments, then each value is checked against the
 * limits in RecordOptions, and the first problem found ends the parsing with its message. The run
 * length is settled before the timed actions, which are checked against it, and the script and
 * text files are read only after the other options have passed. Last, the implicit parse is added
 * and the actions are put in time order.
 */
#include "RecordOptions.h"

#include "RecordedShow.h"
#include "TextSource.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Digits only: no sign, no spaces, no exponent.
std::optional<int64_t> wholeNumber(const QString& text, int64_t min, int64_t max) {
    // Eighteen digits stay below 10^18, which fits in 64 bits, so the conversion cannot overflow.
    // Leading zeros count as digits.
    if (text.isEmpty() || text.size() > 18) return std::nullopt;
    for (QChar c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int64_t value = text.toLongLong();
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The options keep their defaults; only the outcome and the message matter to the caller.
RecordCommand failure(const QString& message) {
    RecordCommand result;
    result.outcome = RecordCommand::Outcome::Error;
    result.message = message;
    return result;
}

// Splits at the first colon only, so a file name may hold more of them: 500:text=a:b.txt gives the
// time 500 and the action text=a:b.txt.
std::optional<StageAction> parseAction(const QString& argument, int64_t runMs, TextSource& texts,
                                       QString& error) {
    const QString where = "--at " + argument + ": ";
    const qsizetype colon = argument.indexOf(':');
    if (colon < 0) {
        error = where + "expected MS:ACTION, as in 500:parse";
        return std::nullopt;
    }
    const QString time = argument.left(colon);
    const QString action = argument.mid(colon + 1);
    // No upper limit here, so that a time past the end of the run gets its own message below.
    const auto ms = wholeNumber(time, 0, std::numeric_limits<int64_t>::max());
    if (!ms) {
        error = where + "the time \"" + time + "\" is not a whole number of milliseconds";
        return std::nullopt;
    }
    // The last instant still belongs to the run: with --ms 1000, an action at 1000 is accepted and
    // one at 1001 refused.
    if (*ms > runMs) {
        error = where + "the time " + time + " is after the end of the run (--ms " +
                QString::number(runMs) + ")";
        return std::nullopt;
    }
    StageAction result;
    result.ms = *ms;
    if (action == "parse") {
        result.kind = StageAction::Kind::Parse;
    } else if (action.startsWith("text=")) {
        const QString path = action.mid(5);
        if (path.isEmpty()) {
            error = where + "text= needs a file name";
            return std::nullopt;
        }
        QString readError;
        // The file is read now rather than at its moment in the show, so a failure here stops the
        // command before anything runs.
        const auto text = texts.read(path, readError);
        if (!text) {
            error = where + readError;
            return std::nullopt;
        }
        result.kind = StageAction::Kind::Text;
        result.text = *text;
    } else if (action.startsWith("tempo=")) {
        const QString position = action.mid(6);
        // The range is checked before the value is narrowed to int below.
        const auto tempo = wholeNumber(position, RecordOptions::minTempo, RecordOptions::maxTempo);
        if (!tempo) {
            error = where + "the tempo \"" + position + "\" is not a whole number from " +
                    QString::number(RecordOptions::minTempo) + " to " +
                    QString::number(RecordOptions::maxTempo);
            return std::nullopt;
        }
        result.kind = StageAction::Kind::Tempo;
        result.tempo = int(*tempo);
    } else {
        error = where + "unknown action \"" + action +
                "\" (the actions are parse, text=FILE and tempo=P)";
        return std::nullopt;
    }
    return result;
}

// X,Y,W,H in stage pixels: a box of at least one pixel, inside the stage.
std::optional<QRect> parseCrop(const QString& argument, QString& error) {
    const QString where = "--crop " + argument + ": ";
    const QStringList fields = argument.split(',');
    // Entries stay empty when the field count is wrong or a field is no whole number; a negative
    // such as -1 fails on its sign.
    std::optional<int64_t> numbers[4];
    if (fields.size() == 4)
        for (int i = 0; i < 4; ++i)
            numbers[i] = wholeNumber(fields[i], 0, std::numeric_limits<int64_t>::max());
    if (fields.size() != 4 || !numbers[0] || !numbers[1] || !numbers[2] || !numbers[3]) {
        error = where + "expected X,Y,W,H, four whole numbers of stage pixels, as in 80,250,100,90";
        return std::nullopt;
    }
    // At most 18 digits each: the sums below cannot overflow.
    const int64_t x = *numbers[0], y = *numbers[1], width = *numbers[2], height = *numbers[3];
    // wholeNumber admits 0, which is right for a position but not for a size.
    if (width == 0 || height == 0) {
        error = where + "the box is empty";
        return std::nullopt;
    }
    // The far edge may touch the stage's border but not pass it: 80,250,100,90 ends at 180 and 340
    // and is accepted, while 350,0,60,10 would end at 410 and is refused.
    if (x + width > RecordOptions::stageWidth || y + height > RecordOptions::stageHeight) {
        error = where + "the box reaches past the " + QString::number(RecordOptions::stageWidth) +
                "x" + QString::number(RecordOptions::stageHeight) + " stage";
        return std::nullopt;
    }
    // Having passed the check above, all four numbers are at most 400 and fit in int.
    return QRect(int(x), int(y), int(width), int(height));
}

QString scriptLimit() {
    return QString::number(maxScriptBytes / (1024 * 1024)) + " MiB";
}

// The limits are put together from the constants that set them, so the help follows when one
// changes.
QString helpEnding() {
    return "\nLimits:\n  SCRIPT and each text= file hold at most " +
           QString::number(maxScriptBytes) + " bytes (" + scriptLimit() + ").\n  The first " +
           QString::number(RecordedShow::maxListedFailures) +
           " failures of the stage are printed and kept in the JSON;\n"
           "  the rest are counted.\n"
           "\nExit status:\n"
           "  0  the show ran and every output was written; failures of the stage are\n"
           "     part of the show and do not change the status\n"
           "  1  an output could not be written\n"
           "  2  bad arguments, refused input, or an output that cannot be created;\n"
           "     then nothing is run or written\n";
}

} // namespace

// Never exits or prints by itself: each result, help and errors included, goes back to the caller
// in the RecordCommand.
RecordCommand parseRecordCommand(const QStringList& arguments, QIODevice* standardInput) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays a script on the Ombrelay stage without a window, on virtual time, and records "
        "what the stage shows.");
    // Qt's own help option would offer Qt's options, which the recorder
    // does not pass on.
    const QCommandLineOption helpOption({"h", "help"}, "Displays this help.");
    const QCommandLineOption versionOption({"v", "version"}, "Displays the version.");
    const QCommandLineOption atOption("at",
                                      "At virtual time MS do ACTION: parse, text=FILE (at most " +
                                          scriptLimit() + ") or tempo=P (1..1000). Repeatable.",
                                      "MS:ACTION");
    const QCommandLineOption noParseOption(
        "no-parse", "Do not press \"parse!\" at 0 when no --at ...:parse is given.");
    const QCommandLineOption cp1252Option("cp1252",
                                          "Read SCRIPT and the text= files as Windows-1252.");
    const QCommandLineOption msOption(
        "ms",
        "Virtual time to run: 0.." + QString::number(RecordOptions::maxRunMs) +
            " (one day), with --gif 0.." + QString::number(RecordOptions::maxGifRunMs) +
            " (one hour); default " + QString::number(RecordOptions::defaultRunMs) + ".",
        "N");
    const QCommandLineOption gifOption("gif", "Write an animated GIF (- for standard output).",
                                       "FILE");
    const QCommandLineOption pngOption(
        "png", "Write the last picture as a PNG (- for standard output).", "FILE");
    const QCommandLineOption stateOption(
        "state", "Write the stage's state at the end as JSON (- for standard output).", "FILE");
    const QCommandLineOption scaleOption("scale", "Magnify GIF and PNG K times (1..8, default 2).",
                                         "K");
    const QCommandLineOption cropOption(
        "crop", "Show only the box X,Y,W,H of the 400x400 stage in GIF and PNG (stage pixels).",
        "X,Y,W,H");
    parser.addOptions({helpOption, versionOption, atOption, noParseOption, cp1252Option, msOption,
                       gifOption, pngOption, stateOption, scaleOption, cropOption});
    parser.addPositionalArgument("SCRIPT",
                                 "Text that replaces the editor's built-in text at 0 (UTF-8 when "
                                 "valid, else Windows-1252; - for standard input; "
                                 "at most " +
                                     scriptLimit() + ").",
                                 "[SCRIPT]");

    // parse() reports an unknown option or a missing value by returning false, where process()
    // would end the program.
    if (!parser.parse(arguments)) return failure(parser.errorText());
    // Looked at before any value is checked, so --help works beside a bad --ms; it also wins over
    // --version.
    if (parser.isSet(helpOption)) {
        RecordCommand help;
        help.outcome = RecordCommand::Outcome::Help;
        // The help text names the program, which only the application knows.
        if (QCoreApplication::instance()) help.message = parser.helpText() + helpEnding();
        return help;
    }
    if (parser.isSet(versionOption)) {
        RecordCommand version;
        version.outcome = RecordCommand::Outcome::Version;
        version.message = QString("ombrelay-record ") + OMBRELAY_VERSION + "\n";
        return version;
    }

    // value() would return just the last of several values and drop the others unnoticed. --at is
    // missing from the list because it may be repeated.
    for (const QCommandLineOption* single :
         {&msOption, &gifOption, &pngOption, &stateOption, &scaleOption, &cropOption}) {
        if (parser.values(*single).size() > 1)
            return failure("--" + single->names().first() + " is given more than once");
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return failure("unexpected argument \"" + positional.at(1) + "\" (at most one SCRIPT)");

    RecordCommand result;
    result.outcome = RecordCommand::Outcome::Run;
    RecordOptions& options = result.options;
    if (parser.isSet(msOption)) {
        // Checks only the one-day limit; the shorter one for a GIF has to wait until the output
        // options are known.
        const auto ms = wholeNumber(parser.value(msOption), 0, RecordOptions::maxRunMs);
        if (!ms)
            return failure("--ms " + parser.value(msOption) +
                           ": not a whole number of milliseconds from 0 to " +
                           QString::number(RecordOptions::maxRunMs) + " (one day)");
        options.runMs = *ms;
    }
    if (parser.isSet(scaleOption)) {
        const auto scale = wholeNumber(parser.value(scaleOption), RecordOptions::minScale,
                                       RecordOptions::maxScale);
        if (!scale)
            return failure("--scale " + parser.value(scaleOption) + ": not a whole number from " +
                           QString::number(RecordOptions::minScale) + " to " +
                           QString::number(RecordOptions::maxScale));
        options.scale = int(*scale);
    }
    if (parser.isSet(cropOption)) {
        QString error;
        const auto crop = parseCrop(parser.value(cropOption), error);
        if (!crop) return failure(error);
        options.crop = *crop;
    }

    // Ties an option to the field that receives its path and to the name used in messages, so that
    // the three outputs share the checks below.
    struct Output {
        const char* name;
        QString* path;
        const QCommandLineOption& option;
    };
    const Output outputs[] = {{"--gif", &options.gifPath, gifOption},
                              {"--png", &options.pngPath, pngOption},
                              {"--state", &options.statePath, stateOption}};
    for (const Output& output : outputs) {
        if (!parser.isSet(output.option)) continue;
        *output.path = parser.value(output.option);
        // An empty path in the options means "not written", so --png "" would otherwise be ignored
        // in silence.
        if (output.path->isEmpty()) return failure(QString(output.name) + ": empty file name");
    }
    // Relies on the loop above having filled gifPath. The default of 10000 ms lies well within the
    // limit.
    if (!options.gifPath.isEmpty() && options.runMs > RecordOptions::maxGifRunMs)
        return failure("--ms " + QString::number(options.runMs) + ": a GIF shows at most " +
                       QString::number(RecordOptions::maxGifRunMs) + " ms (one hour)");
    // Compares each pair once: GIF with PNG, GIF with state, PNG with state. Two outputs under one
    // name would replace each other, or run together on standard output.
    for (size_t i = 0; i < std::size(outputs); ++i)
        for (size_t j = i + 1; j < std::size(outputs); ++j) {
            const QString& first = *outputs[i].path;
            if (first.isEmpty() || first != *outputs[j].path) continue;
            return failure(
                QString(outputs[i].name) + " and " + outputs[j].name +
                (first == "-" ? QString(" both name standard output") : " both name " + first));
        }

    // One reader serves SCRIPT and the text= files alike, so --cp1252 applies to both and they
    // draw on the same standard input.
    TextSource texts(parser.isSet(cp1252Option), standardInput);
    if (!positional.isEmpty()) {
        QString error;
        const auto script = texts.read(positional.first(), error);
        if (!script) return failure(error);
        // Without a SCRIPT the optional stays unset, which leaves the editor's built-in text in
        // place; an empty file, once read, is still a script.
        options.script = *script;
    }

    for (const QString& argument : parser.values(atOption)) {
        QString error;
        // runMs must be final by now, since each action's time is measured against it.
        const auto action = parseAction(argument, options.runMs, texts, error);
        if (!action) return failure(error);
        options.actions.push_back(*action);
    }
    // A parse at any time counts, not just at 0: --at 500:parse alone means that nothing is parsed
    // before 500.
    const bool parses =
        std::any_of(options.actions.begin(), options.actions.end(),
                    [](const StageAction& a) { return a.kind == StageAction::Kind::Parse; });
    if (!parses && !parser.isSet(noParseOption))
        options.actions.insert(options.actions.begin(), StageAction{});
    // RecordedShow::run walks the list once and needs it in time order. Stability keeps the given
    // order within an instant: 500:parse, 0:text=a, 500:tempo=9 becomes text, parse, tempo.
    std::stable_sort(options.actions.begin(), options.actions.end(),
                     [](const StageAction& a, const StageAction& b) { return a.ms < b.ms; });
    return result;
}
