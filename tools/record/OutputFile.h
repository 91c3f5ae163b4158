#pragma once

#include <QBuffer>
#include <QSaveFile>
#include <QString>

// An output written whole or not at all: a file goes to a temporary file
// beside it that replaces the target only on commit; "-" collects in memory
// and goes to standard output on commit. Without a commit nothing is left.
class OutputFile {
  public:
    explicit OutputFile(const QString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False, with `error` set, when the target cannot be written.
    bool open(QString& error);
    QIODevice& device();
    bool commit(QString& error);
    void cancel();
    const QString& path() const { return target; }

  private:
    QString target;
    QSaveFile file;
    QBuffer memory;
    bool toStandardOutput;
};
