/*
 * Converts script text between Windows-1252 bytes and Qt's UTF-16: one unit per byte going in, one
 * byte per code point coming back.
 */
#include "desktop/QtText.h"

#include "platform/Cp1252.h"

#include <QList>

QChar cp1252ToUnicode(unsigned char byte) {
    // Every Windows-1252 code point lies in the basic plane.
    return QChar(static_cast<char16_t>(cp1252ToCodePoint(byte)));
}

QString cp1252ToUnicode(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes)
        *out++ = cp1252ToUnicode(static_cast<unsigned char>(c));
    return text;
}

std::string unicodeToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so an emoji becomes one "?" and not two.
    for (char32_t codePoint : text.toUcs4()) {
        const std::optional<unsigned char> byte = codePointToCp1252(codePoint);
        bytes += byte ? static_cast<char>(*byte) : '?';
    }
    return bytes;
}
