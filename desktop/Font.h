#pragma once

#include <QFont>

// "MS Sans Serif" at its 13-pixel strike, from the program's own resources,
// drawn without antialiasing. Needs a QGuiApplication.
QFont stageFont();
