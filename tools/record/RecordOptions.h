#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// One thing done to the stage at a moment of virtual time, as a user would.
struct StageAction {
    enum class Kind { Parse, Text, Tempo };
    int64_t ms = 0;
    Kind kind = Kind::Parse;
    QString text;  // Text: the editor's new text
    int tempo = 0; // Tempo: the bar's new position
};

struct RecordOptions {
    static constexpr int64_t defaultRunMs = 10000;
    // One day of virtual time: the run and its record stay a matter of
    // seconds and megabytes.
    static constexpr int64_t maxRunMs = 86'400'000;
    // One hour: a GIF grows with the show's length, frame by frame.
    static constexpr int64_t maxGifRunMs = 3'600'000;
    static constexpr int minScale = 1, maxScale = 8, defaultScale = 2;
    static constexpr int minTempo = 1, maxTempo = 1000;
    // The stage's drawing area, in which a crop must lie.
    static constexpr int stageWidth = 400, stageHeight = 400;

    int64_t runMs = defaultRunMs;
    std::optional<QString> script; // replaces the editor's built-in text
    // In time order; actions of one instant in the order given, the implicit
    // parse at 0 first.
    std::vector<StageAction> actions;
    QString gifPath, pngPath, statePath; // empty: not written; "-": standard output
    int scale = defaultScale;
    // The part of the stage that GIF and PNG show; empty: all of it.
    QRect crop;
};

struct RecordCommand {
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Error;
    RecordOptions options;
    QString message; // the help or version text, or a one-line error
};

// `arguments` includes the program name first. SCRIPT and every text= file
// are read here, so an unreadable file is an argument error; "-" reads
// `standardInput` (by default the process's own).
RecordCommand parseRecordCommand(const QStringList& arguments, QIODevice* standardInput = nullptr);
