/*
 * Reads and writes script files and remembers the file and text on which editor and disk last
 * agreed. Reading and writing are static and leave that memory alone; the caller reports success
 * through matched(), and the title and the check for unsaved changes go by it.
 */
#include "desktop/ScriptFile.h"

#include "OutputFile.h"
#include "TextSource.h"
#include "desktop/QtText.h"
#include "platform/Sanitize.h"

#include <QFileInfo>

namespace {

// The readers take "-" for standard input; a window only ever means a file.
QString absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

std::optional<std::string> ScriptFile::read(const QString& path, QString& error) {
    TextSource source(false);
    const std::optional<QString> text = source.read(absolute(path), error);
    if (!text) return std::nullopt;
    return sanitizeToCp1252(text->toStdU32String());
}

bool ScriptFile::write(const QString& path, std::string_view editorText, QString& error) {
    OutputFile file(absolute(path));
    if (!file.open(error)) return false;
    const QByteArray bytes = cp1252ToUnicode(editorText).toUtf8();
    // A write that takes fewer bytes than given is a failure too, and the output is then
    // cancelled, never committed.
    if (file.device().write(bytes) != bytes.size()) {
        error = "cannot write: " + file.device().errorString();
        file.cancel();
        return false;
    }
    if (file.commit(error)) return true;
    file.cancel();
    return false;
}

QString ScriptFile::name() const {
    return QFileInfo(filePath).fileName();
}

void ScriptFile::matched(const QString& path, std::string_view text) {
    // Kept absolute, so a later change of the working directory does not send a save elsewhere.
    filePath = absolute(path);
    savedText = text;
}

QString ScriptFile::windowTitle(const QString& applicationTitle) const {
    if (!isNamed()) return applicationTitle;
    QString shown = name();
    // File names may hold control characters; a line feed (0x0A), for one, would break the title.
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = '?';
    // "[*]" is Qt's mark for unsaved changes; doubled it shows as itself.
    shown.replace("[*]", "[*][*]");
    return shown + QString::fromUtf8(" — ") + applicationTitle;
}
