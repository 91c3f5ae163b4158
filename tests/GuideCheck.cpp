/*
 * Walks a guide line by line, remembering the latest code block, fenced or indented, until a
 * picture uses it. Each picture link is then checked for its file and, where an example of the
 * same base name can be opened, for the script above it. Problems are gathered rather than ending
 * the walk, except when the guide cannot be read.
 */
#include "GuideCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

QStringList guideProblems(const QString& guidePath, const QString& examples,
                          const QString& pictures, QStringList& shown) {
    const QString guide = QFileInfo(guidePath).fileName();
    QFile file(guidePath);
    if (!file.open(QIODevice::ReadOnly)) return {guide + ": cannot be read"};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');

    // Captures the bare file name: from a link to docs/pictures/wave.gif it takes wave.gif. A name
    // containing a slash does not match.
    static const QRegularExpression picture(R"(\]\((?:docs/)?pictures/([^)/]+\.gif)\))");
    QStringList problems;
    std::optional<QStringList> block; // the last code block since the last picture
    QStringList fenced;
    bool inFence = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith("```")) {
            // A block counts only once its closing fence is met; the opening one just starts an
            // empty list.
            if (inFence) block = fenced;
            fenced.clear();
            inFence = !inFence;
            continue;
        }
        if (inFence) {
            fenced << line;
            continue;
        }
        if (line.startsWith("    ")) {
            // An indented block runs on over the indented lines below it.
            QStringList indented;
            for (; i < lines.size() && lines[i].startsWith("    "); ++i)
                indented << lines[i].mid(4);
            block = indented;
            --i;
            continue;
        }
        for (const QRegularExpressionMatch& match : picture.globalMatch(line)) {
            const QString name = match.captured(1);
            shown << name;
            const QString where = guide + ": pictures/" + name + ": ";
            if (!QFile::exists(QDir(pictures).filePath(name))) {
                problems << where + "no such picture";
                continue;
            }
            QFile example(QDir(examples).filePath(QFileInfo(name).completeBaseName() + ".txt"));
            if (example.open(QIODevice::ReadOnly)) {
                const QString script = QString::fromUtf8(example.readAll());
                // Joining the lines loses the last line feed, so one is added back; the example
                // must end in exactly that.
                if (!block)
                    problems << where + "no script above it";
                else if (block->join('\n') + '\n' != script)
                    problems << where + "the script above it is not examples/" +
                                    example.fileName().section('/', -1);
            }
            // The script is used up, so a later picture with an example needs a block of its own.
            block.reset();
        }
    }
    if (inFence) problems << guide + ": a code block is not closed";
    return problems;
}
