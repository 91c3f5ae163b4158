#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The file the editor's script belongs to, once one was opened or saved, and
// its text as it was then. Files are read by the recorder's rule (see
// TextSource) and written as UTF-8, so a saved script reads back unchanged;
// a write replaces the file whole or not at all.
class ScriptFile {
  public:
    // The editor's bytes for the file's text, or nothing with `error` set.
    static std::optional<std::string> read(const QString& path, QString& error);
    // False, with `error` set and the file as it was, when it cannot be written.
    static bool write(const QString& path, std::string_view editorText, QString& error);

    bool isNamed() const { return !filePath.isEmpty(); }
    const QString& path() const { return filePath; }
    QString name() const;
    // The editor now holds `text` as the file at `path` has it.
    void matched(const QString& path, std::string_view text);
    // Whether closing should offer to save: a file is named and `text`
    // differs from it.
    bool differsFrom(std::string_view text) const { return isNamed() && text != savedText; }
    // "Ombrelay", or "show.txt — Ombrelay" once a file is named.
    QString windowTitle(const QString& applicationTitle) const;

  private:
    QString filePath;
    std::string savedText;
};
