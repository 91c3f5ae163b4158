#pragma once

#include "RecordedShow.h"

#include <QJsonObject>

// The stage's state as the record shows it: clocks, tempo bar, dispatch
// target, phase, wobble count, the editor's text, the four actors and the
// failures so far (the listed ones and a count of the rest). Script texts
// are converted from Windows-1252.
QJsonObject stageState(const RecordedShow& show, int64_t timeMs);
