#pragma once

#include "RecordOptions.h"

class QTextStream;

// Plays the show that `options` describe and writes its outputs. Failures of
// the stage and problems with the outputs go to `messages`, one line each.
// Returns the exit status: 0 done, 1 an output could not be finished, 2 an
// output cannot be written at all (then nothing is run).
int record(const RecordOptions& options, QTextStream& messages, bool progressBar);
