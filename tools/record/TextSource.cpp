#include "TextSource.h"

#include "desktop/QtText.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

TextSource::TextSource(bool cp1252, QIODevice* standardInput)
    : cp1252(cp1252), standardInput(standardInput) {}

QString TextSource::decode(const QByteArray& bytes, bool cp1252) {
    if (cp1252) return cp1252ToUnicode(bytes);
    constexpr char byteOrderMark[] = "\xEF\xBB\xBF";
    if (bytes.startsWith(byteOrderMark)) return QString::fromUtf8(bytes.mid(3));
    return QString::fromUtf8(bytes);
}

std::optional<QString> TextSource::read(const QString& path, QString& error) {
    if (auto known = texts.constFind(path); known != texts.constEnd()) return *known;
    QByteArray bytes;
    if (path == "-") {
        QFile standardStream;
        QIODevice* device = standardInput;
        if (!device) {
            if (!standardStream.open(stdin, QIODevice::ReadOnly)) {
                error = "cannot read standard input: " + standardStream.errorString();
                return std::nullopt;
            }
            device = &standardStream;
        }
        bytes = device->readAll();
    } else {
        if (QFileInfo(path).isDir()) {
            error = "cannot read " + path + ": it is a folder";
            return std::nullopt;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot read " + path + ": " + file.errorString();
            return std::nullopt;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            error = "cannot read " + path + ": " + file.errorString();
            return std::nullopt;
        }
    }
    const QString text = decode(bytes, cp1252);
    texts.insert(path, text);
    return text;
}
