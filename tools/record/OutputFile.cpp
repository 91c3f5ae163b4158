/*
 * Puts one interface over two kinds of output: callers open it, write to device(), then commit or
 * cancel. A file is handled by QSaveFile, while "-" fills a memory buffer that commit copies to
 * standard output.
 */
#include "OutputFile.h"

#include <QFile>

#include <cstdio>

OutputFile::OutputFile(const QString& path)
    : target(path), file(path), toStandardOutput(path == "-") {
    // Opening fails when no temporary file can be made, rather than writing straight into the
    // target.
    file.setDirectWriteFallback(false);
}

bool OutputFile::open(QString& error) {
    if (toStandardOutput) return memory.open(QIODevice::WriteOnly);
    if (file.open(QIODevice::WriteOnly)) return true;
    error = "cannot write: " + file.errorString();
    return false;
}

QIODevice& OutputFile::device() {
    if (toStandardOutput) return memory;
    return file;
}

bool OutputFile::commit(QString& error) {
    if (!toStandardOutput) {
        if (file.commit()) return true;
        error = "cannot write: " + file.errorString();
        return false;
    }
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly) ||
        standardOutput.write(memory.data()) != memory.size() || !standardOutput.flush()) {
        error = "cannot write to standard output: " + standardOutput.errorString();
        return false;
    }
    return true;
}

void OutputFile::cancel() {
    if (!toStandardOutput && file.isOpen()) file.cancelWriting();
    memory.close();
}
