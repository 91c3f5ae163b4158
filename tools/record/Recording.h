#pragma once

#include "RecordOptions.h"
#include "RecordedShow.h"

#include <QString>

class QTextStream;

// Plays the show that `options` describe and writes its outputs. Failures of
// the stage (the listed ones, then a count of the rest) and problems with the
// outputs go to `messages`, one line each. Returns the exit status: 0 done,
// 1 an output could not be finished, 2 an output cannot be written at all
// (then nothing is run). Failures of the stage are the show's content and do
// not change the status.
int record(const RecordOptions& options, QTextStream& messages, bool progressBar);

// A failure as `messages` shows it, without the program's name:
// "<ms> ms: <source>: <text>", or "<ms> ms: <text>" without a source.
QString failureLine(const StageFailure& failure);
