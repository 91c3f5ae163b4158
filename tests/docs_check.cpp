// Compares the pictures in docs/pictures with the ones docs/make has just
// recorded: GIFs by their decoded frames and delays, since the bytes may
// change with the encoder while the pictures stay; any other file byte by
// byte. Names every picture that drifted. Given the examples and the guides,
// it also checks that every picture is shown in a guide, under its script.

#include "GifFrames.h"
#include "GuideCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 && arguments.size() < 5) {
        err << "usage: ombrelay-docs-check COMMITTED_FOLDER NEW_FOLDER [EXAMPLES_FOLDER "
               "GUIDE.md...]\n";
        return 2;
    }
    const QDir committed(arguments[1]), fresh(arguments[2]);
    const auto names = [](const QDir& folder) {
        const QStringList list = folder.entryList(QDir::Files, QDir::Name);
        return QSet<QString>(list.begin(), list.end());
    };
    const QSet<QString> before = names(committed), after = names(fresh);
    if (before.isEmpty()) {
        err << committed.path() << ": no pictures\n";
        return 1;
    }
    QStringList all = (before + after).values();
    all.sort();
    int drifted = 0;
    for (const QString& name : all) {
        QString difference;
        if (!after.contains(name))
            difference = "docs/make no longer makes it";
        else if (!before.contains(name))
            difference = "docs/make makes it, but it is not committed";
        else if (name.endsWith(".gif"))
            difference = gifDifference(readGifFrames(committed.filePath(name)),
                                       readGifFrames(fresh.filePath(name)));
        else if (contents(committed.filePath(name)) != contents(fresh.filePath(name)))
            difference = "its contents differ";
        if (difference.isEmpty()) continue;
        err << "docs/pictures/" << name << " drifted: " << difference << '\n';
        ++drifted;
    }
    int misplaced = 0;
    if (arguments.size() >= 5) {
        QStringList shown;
        for (const QString& guide : arguments.mid(4))
            for (const QString& problem :
                 guideProblems(guide, arguments[3], committed.path(), shown)) {
                err << problem << '\n';
                ++misplaced;
            }
        for (const QString& name : before)
            if (name.endsWith(".gif") && !shown.contains(name)) {
                err << "docs/pictures/" << name << " is shown in no guide\n";
                ++misplaced;
            }
    }
    if (drifted > 0)
        err << drifted << " of " << all.size()
            << " pictures drifted; run docs/make, look at them, and commit them\n";
    else
        QTextStream(stdout) << all.size() << " pictures match\n";
    return drifted > 0 || misplaced > 0 ? 1 : 0;
}
