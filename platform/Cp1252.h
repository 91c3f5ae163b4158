#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// Script text is Windows-1252 bytes; the widgets and the font speak Unicode.
QString cp1252ToUnicode(std::string_view bytes);
inline QString cp1252ToUnicode(const QByteArray& bytes) {
    return cp1252ToUnicode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
QChar cp1252ToUnicode(unsigned char byte);

// Every character that Windows-1252 cannot write becomes "?", one per code
// point.
std::string unicodeToCp1252(const QString& text);

// True when the character has a Windows-1252 byte.
bool isCp1252(char32_t codePoint);
