#pragma once

#include <QString>
#include <QStringList>

// Checks a guide in Markdown against the pictures and their scripts: each
// picture it shows, pictures/NAME.gif, must exist in `pictures`, and when
// `examples` holds NAME.txt, the code block just above the picture must be
// that script, line for line. Returns one line per problem, naming the guide
// and the picture; `shown` collects the pictures' file names.
QStringList guideProblems(const QString& guidePath, const QString& examples,
                          const QString& pictures, QStringList& shown);
