#pragma once

#include <QHash>
#include <QIODevice>
#include <QString>

#include <optional>

// The most a script may hold, in bytes: far beyond any show, and small enough
// that a stream without end (a pipe, /dev/zero) is refused instead of read
// until memory runs out.
inline constexpr qint64 maxScriptBytes = 16 * 1024 * 1024;

// Reads script files: the recorder's script and text= files, and the
// window's opened files. Each
// file is read once and then served from memory, so "-" (standard input) can
// be named more than once and later changes to a file do not matter.
class TextSource {
  public:
    // `standardInput` is read for "-"; by default the process's own.
    explicit TextSource(bool cp1252, QIODevice* standardInput = nullptr);

    // The file's text, or nothing with `error` set to why it cannot be read
    // (a file over maxScriptBytes among them: no more than one byte past the
    // limit is read).
    std::optional<QString> read(const QString& path, QString& error);

    // The reading rule of every script file, here and in the window: with
    // `cp1252` the bytes are Windows-1252; otherwise valid UTF-8 is read as
    // UTF-8 (a leading byte-order mark dropped) and anything else as
    // Windows-1252. The editor then turns what Windows-1252 cannot write
    // into "?".
    static QString decode(const QByteArray& bytes, bool cp1252);

  private:
    bool cp1252;
    QIODevice* standardInput;
    QHash<QString, QString> texts;
};
