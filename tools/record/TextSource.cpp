#include "TextSource.h"

#include "desktop/QtText.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>

namespace {

// Reads up to one byte past the limit, which tells a file at the limit from
// one over it without reading further. False on a read error.
bool readUpToLimit(QIODevice& device, QByteArray& bytes) {
    constexpr qint64 chunkBytes = 64 * 1024;
    bytes.clear();
    while (bytes.size() <= maxScriptBytes) {
        const qsizetype start = bytes.size();
        const qint64 wanted = std::min(chunkBytes, maxScriptBytes + 1 - start);
        bytes.resize(start + wanted);
        const qint64 got = device.read(bytes.data() + start, wanted);
        bytes.resize(start + std::max<qint64>(got, 0));
        if (got <= 0) return got == 0;
    }
    return true;
}

} // namespace

TextSource::TextSource(bool cp1252, QIODevice* standardInput)
    : cp1252(cp1252), standardInput(standardInput) {}

QString TextSource::decode(const QByteArray& bytes, bool cp1252) {
    if (cp1252) return cp1252ToUnicode(bytes);
    constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
    const QByteArray body = bytes.startsWith(byteOrderMark) ? bytes.mid(3) : bytes;
    // Stateless: a sequence cut off at the end is an error, not left waiting.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                    QStringConverter::Flag::Stateless);
    const QString text = utf8(body);
    // Text that is not UTF-8 came from an older editor, which wrote Windows-1252.
    return utf8.hasError() ? cp1252ToUnicode(bytes) : text;
}

std::optional<QString> TextSource::read(const QString& path, QString& error) {
    if (auto known = texts.constFind(path); known != texts.constEnd()) return *known;
    QByteArray bytes;
    const QString name = path == "-" ? QString("standard input") : path;
    QFile file;
    QIODevice* device = standardInput;
    if (path != "-") {
        if (QFileInfo(path).isDir()) {
            error = "cannot read " + path + ": it is a folder";
            return std::nullopt;
        }
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot read " + path + ": " + file.errorString();
            return std::nullopt;
        }
        device = &file;
    } else if (!device) {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            error = "cannot read standard input: " + file.errorString();
            return std::nullopt;
        }
        device = &file;
    }
    if (!readUpToLimit(*device, bytes)) {
        error = "cannot read " + name + ": " + device->errorString();
        return std::nullopt;
    }
    if (bytes.size() > maxScriptBytes) {
        error = "refused " + name + ": a script may hold at most " +
                QString::number(maxScriptBytes) + " bytes (" +
                QString::number(maxScriptBytes / (1024 * 1024)) + " MiB)";
        return std::nullopt;
    }
    const QString text = decode(bytes, cp1252);
    texts.insert(path, text);
    return text;
}
