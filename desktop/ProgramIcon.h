#pragma once

#include <QIcon>

// The window's icon from the embedded art: the master drawn for 16 pixels, the
// 32-pixel icon, and that one magnified by whole pixels for the larger sizes,
// so a title bar or task bar picks a crisp picture at every size.
QIcon programIcon();
