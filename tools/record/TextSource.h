#pragma once

#include <QHash>
#include <QIODevice>
#include <QString>

#include <optional>

// Reads the texts the recorder is given: the script and the text= files. Each
// file is read once and then served from memory, so "-" (standard input) can
// be named more than once and later changes to a file do not matter.
class TextSource {
  public:
    // `standardInput` is read for "-"; by default the process's own.
    explicit TextSource(bool cp1252, QIODevice* standardInput = nullptr);

    // The file's text, or nothing with `error` set to why it cannot be read.
    std::optional<QString> read(const QString& path, QString& error);

    // Decodes bytes as UTF-8 (a leading byte-order mark dropped) or as
    // Windows-1252.
    static QString decode(const QByteArray& bytes, bool cp1252);

  private:
    bool cp1252;
    QIODevice* standardInput;
    QHash<QString, QString> texts;
};
